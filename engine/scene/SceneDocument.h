#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Scene and template files (engine/scene/FORMAT.md). One JSON object:
//
//   {"objects": [ object, ... ]}                          the root objects, in order
//
//   object     = {"id": 1, "name": "Crowd", "tag": "Player", "layer": 0, "active": true,
//                 "position": [x, y, z], "rotation": [ex, ey, ez] | {"x", "y", "z", "w"},
//                 "scale": [x, y, z], "components": [ component, ... ], "children": [ object, ... ]}
//   component  = {"type": "RegisteredTypeName", "id": 101, "enabled": true, "fields": { ... }}
//
// Only "name" (of an object) and "type" (of a component) are required. Poses are local to the
// parent; "rotation" as an array is Euler degrees in the order of Transform::SetLocalEulerAngles.
// "id"s are whole numbers, unique among all objects and components of one file; fields refer to them
// as {"object": id} and {"component": id}, and to packaged assets as {"resource": "path"}
// (engine/core/FieldReader.h). The defaults: tag "Untagged", layer 0, active, enabled, identity pose.
//
// Invalid JSON, a root that is not an object, or "objects" that is not an array make the whole file
// unusable. Anything else that is wrong (a value of the wrong shape, a repeated id, an unknown key) is
// reported with the file and the object's path and leaves that value at its default.

/// One component of an object in a scene file.
struct ComponentEntry {
    std::string type;
    /// None when the file gave none, or gave one that an earlier entry already holds.
    std::optional<std::int64_t> id;
    bool enabled = true;
    /// The component's "fields", an object (empty when absent), read by its `ReadFields`.
    nlohmann::json fields = nlohmann::json::object();
    /// "file: object 'Root/Child', component 'Type'": the prefix of error lines about it.
    std::string context;
};

/// One object of a scene file, with its subtree.
struct ObjectEntry {
    std::optional<std::int64_t> id;
    std::string name;
    /// None: the object keeps the engine's default tag.
    std::optional<std::string> tag;
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::vector<ComponentEntry> components;
    std::vector<ObjectEntry> children;
    /// "file: object 'Root/Child'": the prefix of error lines about it.
    std::string context;
};

/// A scene or template file, parsed and checked, ready to be instantiated any number of times
/// (SceneLoader). Parsing creates no objects, so a file that cannot be used leaves nothing behind.
class SceneDocument {
public:
    /// Objects nested deeper than this are reported and left out, with their subtrees.
    static constexpr int MaxDepth = 128;

    /// None (after an error line naming `source`) when the text is unusable as a whole; otherwise the
    /// document, with an error line for each smaller fault.
    [[nodiscard]] static std::optional<SceneDocument> Parse(std::string_view text, std::string source);
    /// As `Parse`, for the contents of `file`; `source` names it in error lines.
    [[nodiscard]] static std::optional<SceneDocument> ReadFile(const std::filesystem::path& file,
                                                               std::string source);

    /// The name used in error lines: the file, relative to its root.
    [[nodiscard]] const std::string& Source() const { return _source; }
    [[nodiscard]] const std::vector<ObjectEntry>& Roots() const { return _roots; }
    /// Objects in the whole tree.
    [[nodiscard]] std::size_t ObjectCount() const { return _objectCount; }
    /// Faults reported while parsing; the document is usable regardless.
    [[nodiscard]] int ErrorCount() const { return _errors; }

private:
    friend class SceneDocumentParser;

    std::string _source;
    std::vector<ObjectEntry> _roots;
    std::size_t _objectCount = 0;
    int _errors = 0;
};

}  // namespace engine
