#pragma once
#include <memory>

class GameObject;
class Material;

// Puts the theme applier and the three ambient effects on the camera: theme colours, the road
// material each theme gives its look to, the arrows' material and the backdrop it recolours.
void BuildThemeApplier(GameObject& camera, const std::shared_ptr<Material>& roadMaterial,
                       const std::shared_ptr<Material>& arrowMaterial);
