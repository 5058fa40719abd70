#pragma once
#include <nlohmann/json.hpp>

// The dump's "economy" section: the balance, the themes selected and owned, the daily bonus's day
// counter and last claim, whether the bonus popups are out of the way, and the popups on screen.
nlohmann::ordered_json EconomySection();
