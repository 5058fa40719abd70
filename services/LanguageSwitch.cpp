/*
 * Finds the current language in Localization's list and switches to the one after it, wrapping at
 * the end.
 */
#include "services/LanguageSwitch.h"

#include <cctype>

#include "services/Localization.h"

namespace {
// Ignores case because the list holds "EN" while the default code is "en".
bool SameCode(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
} // namespace

std::string LanguageSwitch::NextLanguage() {
    const Localization& l = Localization::Instance();
    const auto& list = l.languages;
    if (list.empty()) return l.CurrentLanguage();
    // With the eleven default languages, "TR" at index 10 gives (10 + 1) % 11 = 0, which is "EN".
    for (size_t i = 0; i < list.size(); ++i)
        if (SameCode(list[i].code, l.CurrentLanguage())) return list[(i + 1) % list.size()].code;
    return list.front().code;
}

void LanguageSwitch::Next() {
    Localization::Instance().SetLanguage(NextLanguage());
}
