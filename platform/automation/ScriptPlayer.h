#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/InputScript.h"

// Feeds scripted input into the frame: call Apply after Input::BeginFrame and before the frame.
class ScriptPlayer {
  public:
    explicit ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
    // Clicks a UI control by its scene object's name; false when none is active.
    static inline std::function<bool(std::string_view)> clickByName;

    // Applies every event due at `now` (real time since start). False with a message when an
    // event cannot be carried out.
    bool Apply(double now, std::string* error);
    bool finished() const { return next_ >= events_.size() && releases_.empty(); }

  private:
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    struct Release {
        bool pointer;
        KeyCode key;
        float x, y;
    };
    std::vector<Release> releases_; // what goes up in the frame after it went down
};
