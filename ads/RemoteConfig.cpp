#include "ads/RemoteConfig.h"

std::string_view GameCategoryName(GameCategory category) {
    switch (category) {
    case GameCategory::Other:
        return "Other";
    case GameCategory::Simulation:
        return "Simulation";
    case GameCategory::Action:
        return "Action";
    case GameCategory::Match3:
        return "Match3";
    case GameCategory::Racing:
        return "Racing";
    case GameCategory::Word:
        return "Word";
    case GameCategory::Educational:
        return "Educational";
    case GameCategory::TapGame:
        return "TapGame";
    case GameCategory::Casual:
        return "Casual";
    }
    return "Other";
}
