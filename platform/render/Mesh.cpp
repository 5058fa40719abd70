#include "platform/render/Mesh.h"

#include <cmath>

#include "platform/render/GpuResources.h"

Mesh::Mesh(const Mesh& other)
    : vertices_(other.vertices_), colors_(other.colors_), normals_(other.normals_), uv_(other.uv_),
      triangles_(other.triangles_), boundsMin_(other.boundsMin_), boundsMax_(other.boundsMax_) {
    Touch();
}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    vertices_ = other.vertices_;
    colors_ = other.colors_;
    normals_ = other.normals_;
    uv_ = other.uv_;
    triangles_ = other.triangles_;
    boundsMin_ = other.boundsMin_;
    boundsMax_ = other.boundsMax_;
    Touch();
    return *this;
}

Mesh::~Mesh() {
    GpuResources::Release(gpu_);
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    boundsMin_ = boundsMax_ = vertices_.empty() ? Vector3(0.0f) : vertices_.front();
    for (const Vector3& p : vertices_) {
        boundsMin_ = glm::min(boundsMin_, p);
        boundsMax_ = glm::max(boundsMax_, p);
    }
    Touch();
}
void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    Touch();
}
void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    Touch();
}
void Mesh::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Touch();
}
void Mesh::SetTriangles(std::vector<int> t) {
    triangles_ = std::move(t);
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3(0.0f));
    // An incomplete triangle at the end is ignored: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const auto a = static_cast<size_t>(triangles_[i]), b = static_cast<size_t>(triangles_[i + 1]),
                   c = static_cast<size_t>(triangles_[i + 2]);
        // A negative index turns into a huge size_t in the cast, so this test rejects it too.
        if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
        // Left unnormalised, the product is twice the triangle's area long, so larger faces weigh
        // more in a vertex's sum.
        const Vector3 f = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += f;
        n[b] += f;
        n[c] += f;
    }
    for (auto& v : n) {
        const float len = glm::length(v);
        // A vertex in no triangle, or whose faces cancel out, gets a zero normal instead of a
        // division by zero.
        v = len > 0.0f ? v / len : Vector3(0.0f);
    }
    SetNormals(std::move(n));
}

bool Mesh::IsValid() const {
    const size_t n = vertices_.size();
    if (triangles_.size() % 3 != 0) return false;
    if (!colors_.empty() && colors_.size() != n) return false;
    if (!normals_.empty() && normals_.size() != n) return false;
    if (!uv_.empty() && uv_.size() != n) return false;
    for (int i : triangles_)
        if (i < 0 || static_cast<size_t>(i) >= n) return false;
    return true;
}

namespace {
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;

    // A flat quad seen from outside along -normal: bl, tl, tr, br run clockwise.
    void Quad(const Vector3& bl, const Vector3& tl, const Vector3& tr, const Vector3& br,
              const Vector3& normal) {
        // Indices count from the vertices already added: the second quad has base 4 and the
        // triangles 4, 5, 6 and 4, 6, 7.
        const int base = static_cast<int>(v.size());
        v.insert(v.end(), {bl, tl, tr, br});
        n.insert(n.end(), 4, normal);
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    // A face of a box given its outward normal and its up direction as seen from outside.
    void BoxFace(const Vector3& normal, const Vector3& up, const Vector3& half) {
        const Vector3 right = glm::cross(normal, up); // screen right for a viewer looking along -normal
        // For the front face, normal (0, 0, -1) and up (0, 1, 0) give right (1, 0, 0), so the
        // first corner, c - u - w, is (-0.5, -0.5, -0.5).
        const Vector3 c = normal * half, u = right * half, w = up * half;
        Quad(c - u - w, c - u + w, c + u + w, c + u - w, normal);
    }

    // Moves the lists out, so a builder serves for one mesh.
    Mesh Build() {
        Mesh m;
        m.SetVertices(std::move(v));
        m.SetNormals(std::move(n));
        m.SetUV(std::move(uv));
        m.SetTriangles(std::move(t));
        return m;
    }
};
} // namespace

Mesh Mesh::CreateBox() {
    Builder b;
    const Vector3 half(0.5f);
    b.BoxFace({0, 1, 0}, {0, 0, 1}, half);   // top
    b.BoxFace({0, -1, 0}, {0, 0, -1}, half); // bottom
    b.BoxFace({0, 0, -1}, {0, 1, 0}, half);  // front (faces the camera)
    b.BoxFace({0, 0, 1}, {0, 1, 0}, half);   // back
    b.BoxFace({-1, 0, 0}, {0, 1, 0}, half);  // left
    b.BoxFace({1, 0, 0}, {0, 1, 0}, half);   // right
    return b.Build();
}

Mesh Mesh::CreateSphere(int longitudes, int latitudes) {
    // Fewer than 3 columns or 2 bands would enclose no volume.
    longitudes = longitudes < 3 ? 3 : longitudes;
    latitudes = latitudes < 2 ? 2 : latitudes;
    Builder b;
    const float pi = glm::pi<float>();
    // Both loops include their end value: the last column lies on the first but has u = 1 instead
    // of 0, and each pole gets a whole row of vertices. 32 by 20 makes 33 * 21 = 693 vertices.
    for (int i = 0; i <= latitudes; ++i) {
        const float theta = pi * static_cast<float>(i) / static_cast<float>(latitudes);
        for (int j = 0; j <= longitudes; ++j) {
            const float phi = 2.0f * pi * static_cast<float>(j) / static_cast<float>(longitudes);
            const Vector3 dir(std::sin(theta) * std::cos(phi), std::cos(theta),
                              std::sin(theta) * std::sin(phi));
            b.v.push_back(dir * 0.5f);
            b.n.push_back(dir);
            b.uv.emplace_back(static_cast<float>(j) / static_cast<float>(longitudes),
                              1.0f - static_cast<float>(i) / static_cast<float>(latitudes));
        }
    }
    // Seen from outside, ring i lies above ring i + 1 and column j + 1 to the right of column j.
    const int row = longitudes + 1;
    for (int i = 0; i < latitudes; ++i) {
        for (int j = 0; j < longitudes; ++j) {
            const int tl = i * row + j, tr = tl + 1, bl = tl + row, br = bl + 1;
            // In the top band tl and tr meet at the pole, in the bottom band bl and br do, so the
            // triangle that would have no area is left out. 32 by 20 gives 2 * 32 * 19 = 1216
            // triangles.
            if (i != 0) b.t.insert(b.t.end(), {bl, tl, tr});
            if (i != latitudes - 1) b.t.insert(b.t.end(), {bl, tr, br});
        }
    }
    return b.Build();
}

Mesh Mesh::CreateQuad() {
    Builder b;
    b.Quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    return b.Build();
}

Mesh Mesh::CreateArrowSign() {
    // The outline seen from above (+z up the page), clockwise from the tip.
    constexpr float shaft = 0.18f, neck = 0.05f, h = 0.1f;
    // The outline is concave at points 2 and 5, so the flat faces are split along the neck into
    // the triangle 0, 1, 6 and the rectangle 2, 3, 4, 5.
    const Vector2 outline[7] = {{0.0f, 0.5f},    {0.5f, neck},   {shaft, neck}, {shaft, -0.5f},
                                {-shaft, -0.5f}, {-shaft, neck}, {-0.5f, neck}};
    Builder b;
    auto top = [&](const Vector2& p) { return Vector3(p.x, h, p.y); };
    auto bottom = [&](const Vector2& p) { return Vector3(p.x, -h, p.y); };
    // Adds corners that share one normal and returns the index of the first; the caller adds the
    // triangles. The uv shifts the outline's -0.5 to 0.5 into 0 to 1.
    auto addFace = [&](std::initializer_list<Vector2> pts, float y, const Vector3& normal) {
        const int base = static_cast<int>(b.v.size());
        for (const Vector2& p : pts) {
            b.v.emplace_back(p.x, y, p.y);
            b.n.push_back(normal);
            b.uv.emplace_back(p.x + 0.5f, p.y + 0.5f);
        }
        return base;
    };
    // Top: the head and the shaft, clockwise seen from above.
    int base = addFace({outline[0], outline[1], outline[6]}, h, {0, 1, 0});
    b.t.insert(b.t.end(), {base, base + 1, base + 2});
    base = addFace({outline[4], outline[5], outline[2], outline[3]}, h, {0, 1, 0});
    b.t.insert(b.t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    // Bottom: the same outline, mirrored winding.
    base = addFace({outline[0], outline[6], outline[1]}, -h, {0, -1, 0});
    b.t.insert(b.t.end(), {base, base + 1, base + 2});
    base = addFace({outline[4], outline[3], outline[2], outline[5]}, -h, {0, -1, 0});
    b.t.insert(b.t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    // Sides: for an edge a -> b of the clockwise outline the outside is on its left, and seen
    // from there b is on the left.
    for (int i = 0; i < 7; ++i) {
        const Vector2 a = outline[i], c = outline[(i + 1) % 7];
        const Vector2 d = glm::normalize(c - a);
        // The edge direction turned a quarter to the left: from outline[4] to outline[5] d is (0,
        // 1), which gives the normal (-1, 0, 0).
        const Vector3 normal(-d.y, 0.0f, d.x);
        b.Quad(bottom(c), top(c), top(a), bottom(a), normal);
    }
    return b.Build();
}

Mesh Mesh::Create(std::vector<Vector3> vertices, std::vector<Color> colors, std::vector<int> triangles) {
    Mesh m;
    m.SetVertices(std::move(vertices));
    m.SetColors(std::move(colors));
    m.SetTriangles(std::move(triangles));
    // Comes last because it reads both the positions and the triangles.
    m.RecalculateNormals();
    return m;
}

namespace Meshes {
// Each lives for the whole process.
const std::shared_ptr<Mesh>& Box() {
    static const auto m = std::make_shared<Mesh>(Mesh::CreateBox());
    return m;
}
const std::shared_ptr<Mesh>& Sphere() {
    static const auto m = std::make_shared<Mesh>(Mesh::CreateSphere());
    return m;
}
const std::shared_ptr<Mesh>& Quad() {
    static const auto m = std::make_shared<Mesh>(Mesh::CreateQuad());
    return m;
}
const std::shared_ptr<Mesh>& ArrowSign() {
    static const auto m = std::make_shared<Mesh>(Mesh::CreateArrowSign());
    return m;
}
const std::shared_ptr<Mesh>& CornerConnector() {
    return Box();
}
} // namespace Meshes
