#include "gameplay/GameHooks.h"

Color GameHooks::ThemeColor() {
    // White fog when nobody supplies a theme.
    return themeColor ? themeColor() : Color(1.0f);
}
