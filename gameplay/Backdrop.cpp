/*
 * Draws a colour gradient on a unit quad and stretches it over the view. QuadCenterColor turns its
 * colours and split positions into a mesh, BackdropFit sets the scale from the main camera each
 * frame, and Backdrop only switches its object's active state.
 */
#include "gameplay/Backdrop.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

// Vertices 0 to 7 run clockwise round the rim from the top left, and 8 to 11 go down the split
// line. An edge of 0.4 puts that line at x = 0.2; colour i belongs to vertex i.
Mesh QuadCenterColor::BuildMesh(const std::array<Color, 12>& c, float edge, float f) {
    const float e = edge / 2.0f;
    return Mesh::Create({{-0.5f, 0.5f, 0.0f},
                         {0.5f, 0.5f, 0.0f},
                         {0.5f, f, 0.0f},
                         {0.5f, -f, 0.0f},
                         {0.5f, -0.5f, 0.0f},
                         {-0.5f, -0.5f, 0.0f},
                         {-0.5f, -f, 0.0f},
                         {-0.5f, f, 0.0f},
                         {e, 0.5f, 0.0f},
                         {e, f, 0.0f},
                         {e, -f, 0.0f},
                         {e, -0.5f, 0.0f}},
                        std::vector<Color>(c.begin(), c.end()),
                        {0, 8, 7, 7, 8, 9, 7, 9, 6,  6,  9, 10, 6,  10, 5,  5,  10, 11,
                         8, 1, 9, 9, 1, 2, 9, 2, 10, 10, 2, 3,  10, 3,  11, 11, 3,  4});
}

void QuadCenterColor::Start() {
    GameObject& o = gameObject();
    auto& filter =
        o.GetComponent<MeshFilter>() ? *o.GetComponent<MeshFilter>() : o.AddComponent<MeshFilter>();
    auto& renderer =
        o.GetComponent<MeshRenderer>() ? *o.GetComponent<MeshRenderer>() : o.AddComponent<MeshRenderer>();
    if (bgMat) renderer.SetSharedMaterial(bgMat);
    filter.mesh = std::make_shared<Mesh>(BuildMesh(colors, edge, f));
}

// Before Start has built a mesh this only stores the colours, and Start picks them up. A later
// change of edge or f shows only after a rebuild such as this one.
void QuadCenterColor::SetColors(const std::array<Color, 12>& newColors) {
    colors = newColors;
    if (MeshFilter* filter = gameObject().GetComponent<MeshFilter>(); filter && filter->mesh)
        filter->mesh = std::make_shared<Mesh>(BuildMesh(colors, edge, f));
}

std::array<Color, 12> QuadCenterColor::Gradient(const Color& top, const Color& middle, const Color& bottom) {
    // Follows the vertex order: 0, 1 and 8 are the top row, 4, 5 and 11 the bottom, and the rest
    // bound the middle band, which is therefore one flat colour.
    return {top, top, middle, middle, bottom, bottom, middle, middle, top, middle, middle, bottom};
}

void BackdropFit::Fit() {
    const Camera* cam = Camera::main();
    if (!cam) return;
    // The view's real extent: a window wider or narrower than the field extends the view.
    const Vector3 s{2.0f * cam->viewHalfWidth(), 2.0f * cam->viewHalfHeight(), 1.0f};
    // Written only on a change, so a steady view leaves the transform untouched.
    if (s != transform().localScale()) transform().SetLocalScale(s);
}

void Backdrop::Reset(bool isActive) {
    gameObject().SetActive(isActive);
}
void Backdrop::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}
