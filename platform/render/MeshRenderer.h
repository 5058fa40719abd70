#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

class MeshFilter;

// Draws its object's MeshFilter mesh with a material, while enabled and its object is active in
// the hierarchy.
//
// Material semantics: sharedMaterial() is the material the renderer draws with, possibly shared
// with others. The first call of material() replaces it with the renderer's own copy and returns
// that copy from then on, so changing it changes this renderer only.
class MeshRenderer final : public Component {
  public:
    MeshRenderer();
    explicit MeshRenderer(std::shared_ptr<Material> sharedMaterial);
    ~MeshRenderer() override;

    bool enabled = true;

    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    // Draws with m from now on (a renderer's own copy made earlier is let go).
    void SetSharedMaterial(std::shared_ptr<Material> m);
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }
    // This renderer's own material; made on first use as a copy of the shared one (a copy of
    // an Unlit white material when there is none).
    const std::shared_ptr<Material>& material();
    bool hasOwnMaterial() const { return ownsMaterial_; }

    // The renderers the next frame draws (registration order); for the renderer.
    static const std::vector<MeshRenderer*>& All();
    // The filter on the same object.
    MeshFilter* filter() const;

  private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    size_t index_ = 0;
};
