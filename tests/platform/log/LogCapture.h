/*
 * Listens to the log while in scope and stores each line, so that a test can count or search them
 * by level. The listener keeps a pointer to this object, so copying is forbidden and the
 * destructor has to remove it.
 */
#pragma once
#include "platform/log/Log.h"

#include <string>
#include <vector>

// Collects log lines for a test's lifetime and keeps them off stderr.
class LogCapture {
  public:
    struct Line {
        std::string level;
        std::string text;
    };

    LogCapture() {
        // Switched off before listening starts; the destructor undoes both in reverse order.
        Log::SetStderrEnabled(false);
        id_ = Log::AddListener([this](std::string_view level, std::string_view text) {
            lines_.push_back({std::string(level), std::string(text)});
        });
    }
    ~LogCapture() {
        Log::RemoveListener(id_);
        Log::SetStderrEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    int Count(const std::string& level) const {
        int n = 0;
        for (const Line& line : lines_)
            n += line.level == level;
        return n;
    }
    // The level has to match exactly and the part may stand anywhere, but both on the same line.
    bool Contains(const std::string& level, const std::string& part) const {
        for (const Line& line : lines_)
            if (line.level == level && line.text.find(part) != std::string::npos) return true;
        return false;
    }
    void Clear() { lines_.clear(); }

  private:
    int id_ = 0;
    std::vector<Line> lines_;
};
