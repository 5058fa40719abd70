#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {
// Every triangle is a front face seen from the side its vertex normals point to: with the plain
// cross product, cross(b - a, c - a) of a clockwise triangle points out of its front.
void ExpectFrontFacesOutwards(const Mesh& m, const char* what) {
    ASSERT_TRUE(m.IsValid()) << what;
    const auto& v = m.vertices();
    const auto& n = m.normals();
    const auto& t = m.triangles();
    ASSERT_EQ(n.size(), v.size()) << what;
    for (size_t i = 0; i < t.size(); i += 3) {
        const auto a = static_cast<size_t>(t[i]), b = static_cast<size_t>(t[i + 1]),
                   c = static_cast<size_t>(t[i + 2]);
        const Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        ASSERT_GT(glm::length(face), 1e-6f) << what << ": degenerate triangle " << i / 3;
        const Vector3 normal = n[a] + n[b] + n[c];
        EXPECT_GT(glm::dot(face, normal), 0.0f) << what << ": triangle " << i / 3 << " faces inwards";
    }
}

Vector3 Min(const Mesh& m) {
    Vector3 r(1e9f);
    for (const auto& p : m.vertices())
        r = glm::min(r, p);
    return r;
}
Vector3 Max(const Mesh& m) {
    Vector3 r(-1e9f);
    for (const auto& p : m.vertices())
        r = glm::max(r, p);
    return r;
}

TEST(Mesh, BoxIsAUnitCubeWithFourVerticesAFaceAllFacingOut) {
    const Mesh box = Mesh::CreateBox();
    EXPECT_EQ(box.vertexCount(), 24);
    EXPECT_EQ(box.triangles().size(), 36u);
    EXPECT_EQ(Min(box), Vector3(-0.5f));
    EXPECT_EQ(Max(box), Vector3(0.5f));
    ExpectFrontFacesOutwards(box, "box");
    // Each face's normal is its axis and every vertex of it lies on that side.
    for (int i = 0; i < box.vertexCount(); ++i) {
        const Vector3 n = box.normals()[static_cast<size_t>(i)];
        EXPECT_FLOAT_EQ(glm::dot(box.vertices()[static_cast<size_t>(i)], n), 0.5f);
    }
    EXPECT_EQ(Mesh::CreateCornerConnector().vertices(), box.vertices());
}

TEST(Mesh, SphereHasDiameterOneAndFacesOut) {
    const Mesh s = Mesh::CreateSphere(16, 10);
    ExpectFrontFacesOutwards(s, "sphere");
    for (const auto& p : s.vertices())
        EXPECT_NEAR(glm::length(p), 0.5f, 1e-5f);
    // The poles are closed by single triangles: 2 per cell, minus one at each pole cell.
    EXPECT_EQ(s.triangles().size(), static_cast<size_t>(3 * (2 * 16 * 10 - 2 * 16)));
}

TEST(Mesh, QuadFacesMinusZ) {
    const Mesh q = Mesh::CreateQuad();
    EXPECT_EQ(q.vertexCount(), 4);
    ExpectFrontFacesOutwards(q, "quad");
    for (const auto& n : q.normals())
        EXPECT_EQ(n, Vector3(0, 0, -1));
    for (const auto& p : q.vertices())
        EXPECT_EQ(p.z, 0.0f);
}

TEST(Mesh, ArrowSignPointsAlongPlusZAndIsASolidSlab) {
    const Mesh a = Mesh::CreateArrowSign();
    ExpectFrontFacesOutwards(a, "arrow");
    EXPECT_EQ(Min(a), Vector3(-0.5f, -0.1f, -0.5f));
    EXPECT_EQ(Max(a), Vector3(0.5f, 0.1f, 0.5f));
    // The tip is the only point at z = 0.5, in the middle.
    for (const auto& p : a.vertices())
        if (p.z == 0.5f) {
            EXPECT_EQ(p.x, 0.0f);
        }
    // The tail is narrower than the head.
    float tail = 0.0f;
    for (const auto& p : a.vertices())
        if (p.z == -0.5f) tail = std::max(tail, std::fabs(p.x));
    EXPECT_LT(tail, 0.25f);
    // The top outline covers the arrow's area: head 1 x 0.45 / 2, shaft 0.36 x 0.55.
    float area = 0.0f;
    const auto& v = a.vertices();
    for (size_t i = 0; i < a.triangles().size(); i += 3) {
        const Vector3 p = v[static_cast<size_t>(a.triangles()[i])],
                      q = v[static_cast<size_t>(a.triangles()[i + 1])],
                      r = v[static_cast<size_t>(a.triangles()[i + 2])];
        const Vector3 f = glm::cross(q - p, r - p);
        if (f.y > 0.0f && p.y > 0.0f) area += 0.5f * f.y;
    }
    EXPECT_NEAR(area, 0.5f * 0.45f + 0.36f * 0.55f, 1e-5f);
}

TEST(Mesh, CreateKeepsTheGivenVerticesColoursAndWinding) {
    // A backdrop-like strip drawn from the -z side: both triangles run clockwise seen from there.
    const std::vector<Vector3> v = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}};
    const std::vector<Color> c = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    const Mesh m = Mesh::Create(v, c, {0, 1, 2, 0, 2, 3});
    EXPECT_EQ(m.vertices(), v);
    EXPECT_EQ(m.colors(), c);
    EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    for (const auto& n : m.normals())
        EXPECT_EQ(n, Vector3(0, 0, -1));

    const Mesh reversed = Mesh::Create(v, c, {0, 2, 1, 0, 3, 2});
    for (const auto& n : reversed.normals())
        EXPECT_EQ(n, Vector3(0, 0, 1));
}

TEST(Mesh, IsValidRefusesBadIndicesAndMismatchedArrays) {
    const std::vector<Vector3> v = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    struct Case {
        const char* name;
        std::vector<Color> colors;
        std::vector<int> triangles;
        bool valid;
    };
    const Case cases[] = {
        {"good", {}, {0, 1, 2}, true},
        {"colours per vertex", {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}, {0, 1, 2}, true},
        {"index past the end", {}, {0, 1, 3}, false},
        {"negative index", {}, {0, -1, 2}, false},
        {"not a multiple of three", {}, {0, 1}, false},
        {"too few colours", {{1, 1, 1, 1}}, {0, 1, 2}, false},
    };
    for (const Case& c : cases) {
        Mesh m;
        m.SetVertices(v);
        m.SetColors(c.colors);
        m.SetTriangles(c.triangles);
        EXPECT_EQ(m.IsValid(), c.valid) << c.name;
    }
}

TEST(Mesh, EveryChangeMakesANewVersion) {
    Mesh m = Mesh::CreateQuad();
    const uint64_t v0 = m.version();
    m.SetColors(std::vector<Color>(4, Color(1.0f)));
    EXPECT_NE(m.version(), v0);
    const Mesh copy = m;
    EXPECT_NE(copy.version(), m.version());
    EXPECT_EQ(Meshes::Box().get(), Meshes::CornerConnector().get());
    EXPECT_EQ(Meshes::Sphere().get(), Meshes::Sphere().get());
}
} // namespace
