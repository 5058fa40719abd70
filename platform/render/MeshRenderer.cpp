/*
 * Keeps every living renderer in one list of plain, non-owning pointers and gives a renderer a
 * private material on demand. index_ is the renderer's slot in that list, so the destructor needs
 * no search.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/render/MeshFilter.h"

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> all;
    return all;
}
} // namespace

MeshRenderer::MeshRenderer() {
    index_ = Registry().size();
    Registry().push_back(this);
}

MeshRenderer::MeshRenderer(std::shared_ptr<Material> sharedMaterial) : MeshRenderer() {
    material_ = std::move(sharedMaterial);
}

MeshRenderer::~MeshRenderer() {
    auto& all = Registry();
    // Swap-remove keeps unregistering O(1); draw order does not depend on registration order.
    all[index_] = all.back();
    // The moved renderer must learn its new slot; when this one is itself the last, both
    // assignments change nothing.
    all[index_]->index_ = index_;
    all.pop_back();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    // Makes the next material() call copy m instead of handing out the shared object.
    ownsMaterial_ = false;
}

const std::shared_ptr<Material>& MeshRenderer::material() {
    if (!ownsMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        // A copy of an instance keeps a single suffix.
        if (!material_->name.empty() && !material_->name.ends_with(" (Instance)"))
            material_->name += " (Instance)";
        ownsMaterial_ = true;
    }
    return material_;
}

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return Registry();
}

MeshFilter* MeshRenderer::filter() const {
    return gameObject().GetComponent<MeshFilter>();
}
