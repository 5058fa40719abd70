#pragma once
#include <string>
#include <string_view>

// Which kind of game this is; its name picks the push-service app id in the main document
// (attribute "OneSignalId_" + the name).
enum class GameCategory : int {
    Other = 0,
    Simulation = 1,
    Action = 2,
    Match3 = 3,
    Racing = 4,
    Word = 5,
    Educational = 6,
    TapGame = 7,
    Casual = 8,
};
// The value name as the documents spell it ("Casual").
std::string_view GameCategoryName(GameCategory category);

// Picks the portrait or the landscape menu-ad pictures.
enum class GameOrientation : int { Landscape = 0, Portrait = 1 };

// What the start-up tells the configuration reader: the documents to read and the kind of game
// they are read for.
struct ConfigSetup {
    GameCategory gameCategory = GameCategory::Casual;
    GameOrientation gameOrientation = GameOrientation::Portrait;
    // Built-in copies (resource names; a trailing ".xml" is dropped before use) and server addresses
    // of the main and per-game documents. An empty address means "read the built-in copy at once".
    std::string mainDocumentName;
    std::string mainDocumentUrl;
    std::string gameDocumentName;
    std::string gameDocumentUrl;
};
