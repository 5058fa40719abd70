#pragma once

// Whether this version of the game is the one in the store.
struct UpdateCheck {
    // True when this version is up to date: dotted numbers compared as numbers, so only a newer
    // store version asks for an update; versions that do not parse must match exactly.
    static bool UpToDate();
};
