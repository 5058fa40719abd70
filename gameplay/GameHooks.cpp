#include "gameplay/GameHooks.h"

Color GameHooks::ThemeColor() {
    // Theme 0's backdrop colour until the themes are in.
    return themeColor ? themeColor() : Color(0.96f, 0.80f, 0.62f, 1.0f);
}
