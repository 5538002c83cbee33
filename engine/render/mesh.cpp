/*
 * Builds, checks and loads triangle meshes. A named mesh goes from get() through the JSON reader
 * and parse(), which accepts it only if problem() finds nothing, into a cache shared by the
 * callers. Meshes handed out are const, so code that wants to edit one has to copy it.
 */
#include "engine/render/mesh.h"

#include <cmath>
#include <map>

#include "engine/core/log.h"
#include "engine/data/paths.h"
#include "engine/data/scene_file.h"

namespace engine {

void Mesh::clear() {
    vertices.clear();
    triangles.clear();
    uv.clear();
    colors.clear();
    normals.clear();
    tangents.clear();
}

// Reports the first fault found, in the order triangles, UVs, colours. Normals and tangents are
// not checked, so their counts may differ from the vertex count.
std::string Mesh::problem() const {
    if (triangles.size() % 3 != 0)
        return "the triangle list has " + std::to_string(triangles.size()) + " indices, not a multiple of 3";
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices.size())
            return "triangle index " + std::to_string(triangles[i]) + " (entry " + std::to_string(i) +
                   ") is outside the " + std::to_string(vertices.size()) + " vertices";
    if (!uv.empty() && uv.size() != vertices.size())
        return std::to_string(uv.size()) + " UVs for " + std::to_string(vertices.size()) + " vertices";
    if (!colors.empty() && colors.size() != vertices.size())
        return std::to_string(colors.size()) + " colours for " + std::to_string(vertices.size()) +
               " vertices";
    return {};
}

// Without the early return, an empty mesh would give a rectangle made of the starting infinities.
Rect Mesh::bounds() const {
    if (vertices.empty()) return {};
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const Vec3& v : vertices) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Size {2, 4} gives corners from (-1, -2) to (1, 2); both triangles share the diagonal from vertex
// 0 to vertex 2.
Mesh Mesh::quad(Vec2 size) {
    Mesh m;
    const float hx = size.x / 2, hy = size.y / 2;
    m.vertices = {{-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}};
    m.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m.triangles = {0, 1, 2, 0, 2, 3};
    m.normals.assign(4, Vec3{0, 0, -1});
    return m;
}

namespace Meshes {

namespace {
// A function-local static is built on first use, so the cache is ready even if it is called during
// static initialisation.
std::map<std::string, std::shared_ptr<const Mesh>>& cache() {
    static std::map<std::string, std::shared_ptr<const Mesh>> c;
    return c;
}

// Its constructor runs at program start and gives the catalog the existence check for mesh names.
const struct MeshKindRegistration {
    MeshKindRegistration() {
        AssetCatalog::registerKind(MeshKind::kind, [](const std::string& n) { return exists(n); });
    }
} meshKindRegistration;
}  // namespace

std::string fileFor(const std::string& name) { return Paths::assets() + "/meshes/" + name + ".json"; }

// A name containing ".." is refused because it could lead out of the meshes folder; get() applies
// the same rule.
bool exists(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && Paths::fileExists(fileFor(name));
}

bool parse(const Json& doc, Mesh& out, std::string& error) {
    if (!doc.is_object()) {
        error = "a mesh file holds an object";
        return false;
    }
    // Filled apart from `out`, so a failed parse leaves the caller's mesh as it was.
    Mesh m;
    LoadContext ctx;
    for (auto& [k, v] : doc.items()) {
        try {
            if (k == "vertices")
                FieldCodec<std::vector<Vec3>>::read(m.vertices, v, ctx);
            else if (k == "triangles")
                FieldCodec<std::vector<int>>::read(m.triangles, v, ctx);
            else if (k == "uv")
                FieldCodec<std::vector<Vec2>>::read(m.uv, v, ctx);
            else if (k == "colors")
                FieldCodec<std::vector<Color>>::read(m.colors, v, ctx);
            else if (k == "normals")
                FieldCodec<std::vector<Vec3>>::read(m.normals, v, ctx);
            else if (k == "tangents")
                FieldCodec<std::vector<Vec4>>::read(m.tangents, v, ctx);
            else if (k == "name")
                FieldCodec<std::string>::read(m.name, v, ctx);
            else
                throw FieldError("unknown entry");
        } catch (const FieldError& e) {
            error = k + ": " + e.what();
            return false;
        }
    }
    // Checked after the loop because entries may come in any order, and indices can only be judged
    // once the vertices are known.
    if (std::string p = m.problem(); !p.empty()) {
        error = p;
        return false;
    }
    out = std::move(m);
    return true;
}

std::shared_ptr<const Mesh> get(const std::string& name) {
    auto& c = cache();
    if (auto it = c.find(name); it != c.end()) return it->second;
    std::shared_ptr<const Mesh> result;
    Json doc;
    std::string error;
    if (name.empty() || name.find("..") != std::string::npos) {
        Log::error("mesh: bad mesh name '" + name + "'");
    } else if (!SceneFile::parseFile(fileFor(name), doc, error)) {
        Log::error("mesh '" + name + "': " + error);
    } else {
        auto m = std::make_shared<Mesh>();
        if (parse(doc, *m, error)) {
            // A name written in the file wins over the asset name.
            if (m->name.empty()) m->name = name;
            result = m;
        } else {
            Log::error("mesh '" + name + "' (" + fileFor(name) + "): " + error);
        }
    }
    // Failures are stored as null too, so a bad name is logged once and its file is not read again
    // until clear().
    c.emplace(name, result);
    return result;
}

// Meshes still held through a shared_ptr outlive this; the next get() reads the file again.
void clear() { cache().clear(); }

}  // namespace Meshes

}  // namespace engine
