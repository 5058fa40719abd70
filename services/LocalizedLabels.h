#pragma once
#include <span>
#include <string>

#include "services/TagReplacement.h"

class GameObject;
class Text;

// Setting a label's tag or text from code, with the texts of the language in force.
namespace LocalizedLabels {
// Gives the label's LocalizedText (if it has one) this tag and refreshes it.
void SetTag(Text& label, const std::string& tag);
void SetTag(GameObject& object, const std::string& tag);
// The same with the values to put into the tag's text, at this refresh and every later one.
void SetTag(Text& label, const std::string& tag, std::span<const TagReplacement> replacements);
// The tag's text on the label from now on: a label with a LocalizedText follows the language (with
// the values); any other label is given TextOr's text once.
void ShowTag(Text& label, const std::string& tag, const std::string& fallback,
             std::span<const TagReplacement> replacements = {});
// Sets the label's text to the tag's text once (it does not follow language changes).
void SetTextForTag(Text& label, const std::string& tag);
void SetTextForTag(GameObject& object, const std::string& tag);
// The same after replacing, pair by pair in order, every occurrence of each placeholder.
void SetTextForTag(Text& label, const std::string& tag, std::span<const TagReplacement> replacements);
void SetTextForTag(GameObject& object, const std::string& tag, std::span<const TagReplacement> replacements);
void SetText(Text& label, const std::string& text);

// The tag's text with the replacements applied (toasts and other texts that are not labels).
std::string TextForTag(const std::string& tag, std::span<const TagReplacement> replacements = {});
std::string Replace(std::string text, std::span<const TagReplacement> replacements);
// The tag's text when a language is loaded and has it; otherwise `fallback` (the English text the
// code was written with). Never creates the localisation.
std::string TextOr(const std::string& tag, const std::string& fallback,
                   std::span<const TagReplacement> replacements = {});
} // namespace LocalizedLabels
