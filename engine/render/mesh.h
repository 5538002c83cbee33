// Triangle meshes: vertices, triangles (three vertex indices each), and per-vertex UVs and
// colours; normals and tangents are kept as data for code that reads them back. Meshes are
// either built at run time or loaded by name from assets/meshes/<name>.json:
//   {"vertices": [[x, y, z], ...], "triangles": [0, 1, 2, ...], "uv": [[u, v], ...],
//    "colors": [[r, g, b, a], ...], "normals": [[x, y, z], ...], "tangents": [[x, y, z, w], ...]}
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/data/field_codec.h"

namespace engine {

// Mesh asset names ("WaterMesh"), checked at load against assets/meshes/.
struct MeshKind {
    static constexpr const char* kind = "mesh";
};
using MeshRef = AssetRef<MeshKind>;

struct Mesh {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    std::vector<Vec2> uv;        // empty or one per vertex
    std::vector<Color> colors;   // empty or one per vertex
    std::vector<Vec3> normals;   // data only
    std::vector<Vec4> tangents;  // data only

    void clear();
    // Empty when the mesh can be drawn; else what is wrong with it (an index outside the
    // vertices, a triangle list not in threes, UVs or colours not one per vertex).
    std::string problem() const;
    // Rectangle around the vertices in the mesh's own space (x, y).
    Rect bounds() const;
    // Four vertices around the origin with UVs 0..1 and two triangles.
    static Mesh quad(Vec2 size);
};

namespace Meshes {
std::string fileFor(const std::string& name);
bool exists(const std::string& name);
// The mesh of that name, loaded once; null (and one logged error) when missing or malformed.
std::shared_ptr<const Mesh> get(const std::string& name);
// Reads a mesh document; false with `error` filled.
bool parse(const Json& doc, Mesh& out, std::string& error);
void clear();
}  // namespace Meshes

}  // namespace engine
