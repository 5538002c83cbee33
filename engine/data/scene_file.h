// Scene and template files: a JSON tree of objects.
//
//   { "objects": [ {
//       "id": 1, "name": "Door", "tag": "Interactive", "layer": "Default", "active": true,
//       "position": [x, y, z], "rotation": z or [x, y, z] (degrees), "scale": s or [x, y, z],
//       "components": [ { "type": "SpriteRenderer", "sprite": "sprites/door.svg" } ],
//       "children": [ ... ] },
//     { "template": "Prefabs/Tyre", "id": 2, "name": "Tyre1", "position": [3, 0],
//       "set": { "Child/Path": { "TypeName": { "field": value } } } } ] }
//
// References are ids of the same file (or "id:Child/Path"). Anything unknown or unresolved is an
// error naming the file, the object and the field; nothing of a failed file is kept.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/data/field_codec.h"

namespace engine {

namespace SceneFile {

struct Built {
    std::vector<std::unique_ptr<GameObject>> roots;  // detached: not yet in the runtime
    std::string error;                               // empty on success
    bool ok() const { return error.empty(); }
};

// Builds the objects of a document. `file` names it in error messages. Handles to objects
// outside the document are accepted only when `allowHandles` (copies made by Instantiate).
Built build(const Json& doc, const std::string& file, bool allowHandles = false);
// Writes a subtree in the same format (ids assigned inside it; outside references as handles).
Json write(const GameObject& root);
// Parses a file into JSON; false with the error text filled.
bool parseFile(const std::string& path, Json& out, std::string& error);

}  // namespace SceneFile

namespace Templates {
// Path of a template file for a resource path ("Prefabs/Tyre" -> <assets>/templates/Prefabs/Tyre.json).
std::string fileFor(const std::string& path);
bool exists(const std::string& path);
// The parsed template (cached), or null with a logged error.
const Json* get(const std::string& path);
void clearCache();
}  // namespace Templates

// Object creation from templates or copies; Awake and OnEnable run before these return.
// A missing or broken template returns null and logs the error.
GameObject* Instantiate(const std::string& templatePath, GameObject* parent = nullptr,
                        bool keepWorld = false);
GameObject* Instantiate(const TemplateRef& t, GameObject* parent = nullptr, bool keepWorld = false);
GameObject* Instantiate(const std::string& templatePath, Vec3 worldPos, Quat rot,
                        GameObject* parent = nullptr);
// Copy of a live object with its components and field values; references inside the copy are
// remapped to the copy, references outside are kept.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr, bool keepWorld = false);
GameObject* Instantiate(const GameObject& original, Vec3 worldPos, Quat rot, GameObject* parent = nullptr);

}  // namespace engine
