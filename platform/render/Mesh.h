#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"

// Geometry in an object's local frame (x right, y up, z forward; left-handed). A triangle's front
// face is the side from which its three corners run clockwise; back faces are culled. With the
// plain cross product, cross(b - a, c - a) of a front face points out of that face.
//
// Per-vertex arrays are optional except the positions; missing colours draw white, missing
// normals as (0, 0, 0), missing uv as (0, 0). Every setter bumps version(), which makes the
// renderer upload the mesh again before its next draw.
class Mesh {
  public:
    Mesh() = default;
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    ~Mesh();

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<int>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    // The corners of the box around the vertices (both zero without vertices).
    const Vector3& boundsMin() const { return boundsMin_; }
    const Vector3& boundsMax() const { return boundsMax_; }

    void SetVertices(std::vector<Vector3> v);
    void SetColors(std::vector<Color> c);
    void SetNormals(std::vector<Vector3> n);
    void SetUV(std::vector<Vector2> uv);
    // Three indices a triangle, in the winding given (see above).
    void SetTriangles(std::vector<int> t);
    // Smooth normals: each vertex gets the normalised sum of its triangles' face normals.
    void RecalculateNormals();
    // Every index names an existing vertex and the optional arrays match the vertex count.
    bool IsValid() const;

    uint64_t version() const { return version_; }

    // A unit box centred on the origin: 24 vertices (4 a face, so each face has its own normal).
    static Mesh CreateBox();
    // A sphere of diameter 1 centred on the origin.
    static Mesh CreateSphere(int longitudes = 32, int latitudes = 20);
    // A unit square in the x-y plane at z = 0, facing -z (drawn when seen from -z).
    static Mesh CreateQuad();
    // A flat arrow slab pointing along +z: 1 wide (x) and 1 long (z) centred on the origin,
    // 0.2 thick (y), with a head as wide as the sign and a shaft 0.36 wide.
    static Mesh CreateArrowSign();
    // The short piece of road that joins a corner to one of its ways on: a unit box.
    static Mesh CreateCornerConnector() { return CreateBox(); }
    // A mesh from given vertices, colours (empty or one per vertex) and triangles, kept in the
    // winding given.
    static Mesh Create(std::vector<Vector3> vertices, std::vector<Color> colors, std::vector<int> triangles);

    // GPU copy, owned by the renderer (see Renderer.cpp).
    struct Gpu {
        uint32_t vao = 0, vbo = 0, ibo = 0;
        uint64_t context = 0; // the GL context generation the names belong to
        uint64_t version = 0; // the mesh version uploaded
        int indexCount = 0;
    };
    Gpu& gpu() const { return gpu_; }

  private:
    void Touch() { version_ = ++nextVersion_; }
    std::vector<Vector3> vertices_;
    std::vector<Color> colors_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<int> triangles_;
    Vector3 boundsMin_{0.0f}, boundsMax_{0.0f};
    uint64_t version_ = 0;
    mutable Gpu gpu_;
    static inline uint64_t nextVersion_ = 0;
};

// Shared instances of the built-in meshes. Renderers that share a mesh and a shader are drawn
// together in one instanced call, so scene code should use these rather than fresh copies.
namespace Meshes {
const std::shared_ptr<Mesh>& Box();
const std::shared_ptr<Mesh>& Sphere();
const std::shared_ptr<Mesh>& Quad();
const std::shared_ptr<Mesh>& ArrowSign();
// The same mesh as Box(), so connectors batch with the road pieces.
const std::shared_ptr<Mesh>& CornerConnector();
} // namespace Meshes
