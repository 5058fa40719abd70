/*
 * Puts localised texts on labels, either lasting or once. SetTag stores the tag and its values in
 * the label's LocalizedText, which writes the text again at each language change, while
 * SetTextForTag writes it a single time. Replace fills in the placeholders for both ways.
 * TextForTag goes through the Localization instance, whereas TextOr uses one only if it already
 * exists and otherwise takes the caller's fallback.
 */
#include "services/LocalizedLabels.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "services/Localization.h"
#include "services/LocalizedText.h"

namespace LocalizedLabels {
void SetTag(Text& label, const std::string& tag) {
    // The empty list also clears the values left by an earlier tag.
    SetTag(label, tag, {});
}

void SetTag(Text& label, const std::string& tag, std::span<const TagReplacement> replacements) {
    if (LocalizedText* l = label.gameObject().GetComponent<LocalizedText>()) {
        l->tag = tag;
        // Copied into the component because the span only refers to the caller's values, which may
        // be gone by a later refresh.
        l->replacements.assign(replacements.begin(), replacements.end());
        l->Refresh();
    }
}

void ShowTag(Text& label, const std::string& tag, const std::string& fallback,
             std::span<const TagReplacement> replacements) {
    if (label.gameObject().GetComponent<LocalizedText>())
        SetTag(label, tag, replacements);
    else
        label.text = TextOr(tag, fallback, replacements);
}

void SetTag(GameObject& object, const std::string& tag) {
    if (Text* t = object.GetComponent<Text>()) SetTag(*t, tag);
}

void SetTextForTag(Text& label, const std::string& tag) {
    // An unknown tag gives "", which blanks the label; TextOr is the one that takes a fallback.
    label.text = Localization::Instance().TextFor(tag);
}

void SetTextForTag(GameObject& object, const std::string& tag) {
    if (Text* t = object.GetComponent<Text>()) SetTextForTag(*t, tag);
}

void SetTextForTag(Text& label, const std::string& tag, std::span<const TagReplacement> replacements) {
    label.text = TextForTag(tag, replacements);
}

void SetTextForTag(GameObject& object, const std::string& tag, std::span<const TagReplacement> replacements) {
    if (Text* t = object.GetComponent<Text>()) SetTextForTag(*t, tag, replacements);
}

void SetText(Text& label, const std::string& text) {
    label.text = text;
}

std::string TextForTag(const std::string& tag, std::span<const TagReplacement> replacements) {
    return Replace(Localization::Instance().TextFor(tag), replacements);
}

// Each replacement is one pass that copies the text once, however often its tag occurs.
std::string Replace(std::string text, std::span<const TagReplacement> replacements) {
    for (const TagReplacement& r : replacements) {
        if (r.tag.empty()) continue; // would match everywhere
        size_t at = text.find(r.tag);
        if (at == std::string::npos) continue;
        std::string out;
        out.reserve(text.size());
        size_t from = 0;
        // For "{n}/{n}" with 20, the first match at 0 moves from to 3 and the second at 4 copies
        // the "/" and moves it to 7, giving "20/20". The search stays in the source text, so a
        // value containing its own tag is not expanded again.
        for (; at != std::string::npos; at = text.find(r.tag, from)) {
            out.append(text, from, at - from).append(r.value);
            from = at + r.tag.size();
        }
        out.append(text, from, std::string::npos);
        // The next pair works on this result, so a value that contains a later pair's tag is
        // replaced in its turn.
        text = std::move(out);
    }
    return text;
}
std::string TextOr(const std::string& tag, const std::string& fallback,
                   std::span<const TagReplacement> replacements) {
    const Localization* l = Localization::Existing();
    // The fallback gets the replacements too, so it can carry the same placeholders as the
    // translated text.
    return Replace(l && l->HasText(tag) ? l->TextFor(tag) : fallback, replacements);
}
} // namespace LocalizedLabels
