#pragma once
#include <memory>

#include "economy/ThemeLooks.h"

class GameObject;
class Material;

// Puts the theme applier and the three ambient effects on the camera: theme colours, the road
// material each theme gives its look to, the arrows' material and the backdrop it recolours.
void BuildThemeApplier(GameObject& camera, const std::shared_ptr<Material>& roadMaterial,
                       const std::shared_ptr<Material>& arrowMaterial);

// The look of the stored selection when it is owned, else theme 0's: what the loading screen wears,
// so a launch does not flash another theme before the game scene applies the stored one.
const ThemeLooks::ThemeLook& StoredThemeLook();
