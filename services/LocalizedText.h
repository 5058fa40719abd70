#pragma once
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "services/TagReplacement.h"

class Text;

// Makes a UI label show the text of its tag in the language in force, and follow changes of
// the language while it is switched on. A blank tag leaves the label alone.
class LocalizedText : public Behaviour {
  public:
    std::string tag;
    // The values put into the tag's text ("{gems}" and "25") at every refresh, pair by pair in order.
    std::vector<TagReplacement> replacements;

    void Awake() override;
    void OnEnable() override;
    // Once more on the first frame: a tag given right after the component was added counts.
    void Start() override { Refresh(); }
    void OnDisable() override;

    // Sets the label's text from the tag (the untrimmed tag is looked up), with the replacements.
    void Refresh();

  private:
    Text* label_ = nullptr;
    int listener_ = 0;
};
