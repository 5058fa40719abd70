/*
 * Keeps the gem balance in PlayerPrefs and copies it to the labels. Changes go through Sum into
 * the store, and UpdateGems then reads the result back, so totalGems is a copy and never the
 * source.
 */
#include "economy/GemPrefsCounter.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace {
constexpr const char* kKey = "TotalGems";

// The stored balance plus delta; held at the ends of the int range instead of wrapping round.
int Sum(int delta) {
    // Added in 64 bits: 2147483640 plus 10 would overflow an int, but here it is clamped to
    // 2147483647.
    const long long v = static_cast<long long>(PlayerPrefs::GetInt(kKey, 0)) + delta;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}
} // namespace

void GemPrefsCounter::Start() {
    Instance = this;
    if (!PlayerPrefs::HasKey(kKey)) PlayerPrefs::SetInt(kKey, 0);
    Invoke(&GemPrefsCounter::RepeatRefresh, 0.5f);
}

void GemPrefsCounter::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GemPrefsCounter::RepeatRefresh() {
    UpdateGems();
    // Schedules itself again, so a balance written by other code also reaches the labels.
    Invoke(&GemPrefsCounter::RepeatRefresh, 3.0f);
}

void GemPrefsCounter::AddGems(int Gems) {
    PlayerPrefs::SetInt(kKey, Sum(Gems));
    UpdateGems();
}

void GemPrefsCounter::deductGems(int Gems) {
    // INT_MIN has no positive counterpart in an int and negating it would overflow, so INT_MAX
    // stands in.
    PlayerPrefs::SetInt(kKey, Sum(Gems == INT_MIN ? INT_MAX : -Gems));
    UpdateGems();
}

void GemPrefsCounter::ClearGems() {
    PlayerPrefs::DeleteAll();
    UpdateGems();
}

void GemPrefsCounter::UpdateGems() {
    totalGems = PlayerPrefs::GetInt(kKey, 0);
    const std::string digits = std::to_string(totalGems);
    for (Text* t : Text_TotalGems)
        if (t) t->text = digits;
}
