/*
 * Parses scene JSON into a tree of object and component entries that can be used even when parts
 * of it are faulty. `ReadFile` hands the bytes to `Parse`, which refuses a file outright for
 * broken JSON, excessive nesting or a wrong top level. Past that point `SceneDocumentParser` walks
 * the objects depth first, logs and counts each error in the document, and leaves out or defaults
 * just the faulty part. A returned document may therefore contain errors, and its error count
 * tells.
 */
#include "engine/scene/SceneDocument.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <span>
#include <sstream>
#include <unordered_map>

#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// An object nests two JSON levels below its parent ("children" array, then the object), so this
// still allows object trees far deeper than any rig, while keeping the recursive walks below shallow.
constexpr int MaxJsonDepth = 256;

// A key the parser learns to read must be added here too, or files that use it get a warning.
constexpr std::array<std::string_view, 10> ObjectKeys = {
    "id", "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
constexpr std::array<std::string_view, 4> ComponentKeys = {"type", "id", "enabled", "fields"};

}  // namespace

/// Walks the JSON tree into entries, reporting each fault with the file and the object's path.
class SceneDocumentParser {
public:
    // Writes straight into `document`, which must outlive the parser. One parser serves one
    // document, since the ids it has seen build up in it.
    explicit SceneDocumentParser(SceneDocument& document) : _document(document) {}

    void ParseRoots(const nlohmann::json& objects) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // The index counts rejected elements as well, so "#2" in a message is the third
            // element of the array in the file.
            if (auto entry = ParseObject(objects[i], "", i)) {
                _document._roots.push_back(std::move(*entry));
            }
        }
    }

private:
    template <class... Args>
    void Error(fmt::format_string<Args...> format, Args&&... args) {
        // Warnings bypass this and so do not raise the document's error count.
        ++_document._errors;
        Log::Error(format, std::forward<Args>(args)...);
    }

    std::optional<ObjectEntry> ParseObject(const nlohmann::json& value, const std::string& parentPath,
                                           std::size_t index) {
        // Stands in for a missing name: "#2" for a top-level object, "Rig/#2" for the third child
        // of "Rig".
        const std::string unnamed =
            parentPath.empty() ? fmt::format("#{}", index) : fmt::format("{}/#{}", parentPath, index);
        if (!value.is_object()) {
            Error("{}: object '{}': expected an object {{\"name\": ...}}; it is left out", _document._source,
                  unnamed);
            return std::nullopt;
        }
        ObjectEntry entry;
        std::string path = unnamed;
        const auto name = value.find("name");
        if (name != value.end() && name->is_string()) {
            entry.name = name->get<std::string>();
            path = parentPath.empty() ? entry.name : parentPath + "/" + entry.name;
        }
        // Built before the name is checked so that the error below can say which object it means.
        // An object without a name is kept; only a value that is not an object is dropped.
        entry.context = fmt::format("{}: object '{}'", _document._source, path);
        if (name == value.end() || !name->is_string()) {
            Error("{}: \"name\" is required and must be a text", entry.context);
        }
        // Counts kept objects at every depth, parents before their children; components are not
        // included.
        ++_document._objectCount;

        WarnUnknownKeys(value, ObjectKeys, entry.context);
        // Taken before the components and children are parsed, so an object wins its id over
        // anything inside it.
        entry.id = ParseId(value, entry.context);
        FieldReader reader(value, nullptr, nullptr, entry.context);
        if (reader.Has("tag")) {
            std::string tag;
            // The tag is read into a local and stored only if the reader's error count did not
            // move, which leaves `entry.tag` as it was after a bad value.
            const int before = reader.ErrorCount();
            reader.Read("tag", tag);
            if (reader.ErrorCount() == before) {
                entry.tag = std::move(tag);
            }
        }
        // Read into a copy so that an out-of-range value, such as 32, is reported while the entry
        // keeps its default layer.
        int layer = entry.layer;
        reader.Read("layer", layer);
        if (layer < 0 || layer > 31) {
            Error("{}: layer {} is outside 0..31", entry.context, layer);
        } else {
            entry.layer = layer;
        }
        reader.Read("active", entry.active);
        reader.Read("position", entry.position);
        reader.Read("rotation", entry.rotation);
        reader.Read("scale", entry.scale);
        // The reader counts its own errors. Each object and component has its own reader and adds
        // its count once, so nothing is counted twice.
        _document._errors += reader.ErrorCount();

        if (const auto* components = ArrayMember(value, "components", entry.context)) {
            for (std::size_t i = 0; i < components->size(); ++i) {
                if (auto component = ParseComponent((*components)[i], entry, i)) {
                    entry.components.push_back(std::move(*component));
                }
            }
        }
        if (const auto* children = ArrayMember(value, "children", entry.context)) {
            for (std::size_t i = 0; i < children->size(); ++i) {
                // Passes the bare path rather than `entry.context`, which already carries the
                // source; the depth limit in `SceneDocument::Parse` bounds this recursion.
                if (auto child = ParseObject((*children)[i], path, i)) {
                    entry.children.push_back(std::move(*child));
                }
            }
        }
        return entry;
    }

    std::optional<ComponentEntry> ParseComponent(const nlohmann::json& value, const ObjectEntry& owner,
                                                 std::size_t index) {
        if (!value.is_object()) {
            Error("{}: component #{}: expected an object {{\"type\": ...}}; it is left out", owner.context,
                  index);
            return std::nullopt;
        }
        const auto type = value.find("type");
        // The order matters: `get_ref` throws on a value that is not a string, so the type is
        // tested first. Whether the name belongs to a real component type is not checked here.
        if (type == value.end() || !type->is_string() || type->get_ref<const std::string&>().empty()) {
            Error("{}: component #{}: \"type\" is required and must be a type name; it is left out",
                  owner.context, index);
            return std::nullopt;
        }
        ComponentEntry entry;
        entry.type = type->get<std::string>();
        entry.context = fmt::format("{}, component '{}'", owner.context, entry.type);
        WarnUnknownKeys(value, ComponentKeys, entry.context);
        entry.id = ParseId(value, entry.context);
        FieldReader reader(value, nullptr, nullptr, entry.context);
        reader.Read("enabled", entry.enabled);
        _document._errors += reader.ErrorCount();
        if (const auto fields = value.find("fields"); fields != value.end()) {
            if (fields->is_object()) {
                // Copied as raw JSON; the values are not interpreted at this stage.
                entry.fields = *fields;
            } else {
                Error("{}: \"fields\" must be an object; none are set", entry.context);
            }
        }
        return entry;
    }

    std::optional<std::int64_t> ParseId(const nlohmann::json& value, const std::string& context) {
        const auto id = value.find("id");
        // An id is optional, so its absence is no error.
        if (id == value.end()) {
            return std::nullopt;
        }
        // Tests how the number is written: 2.0 is a floating-point value in JSON terms and is
        // refused like 1.5.
        if (!id->is_number_integer()) {
            Error("{}: \"id\" must be a whole number; nothing can refer to it", context);
            return std::nullopt;
        }
        const auto number = id->get<std::int64_t>();
        // Objects and components share one id space across the file. `try_emplace` leaves the
        // first holder untouched: if two entries say 7, the first keeps it and the second ends up
        // without an id, with an error that names the first.
        const auto [holder, added] = _ids.try_emplace(number, context);
        if (!added) {
            Error("{}: id {} is already used ({}); references to it mean the first", context, number,
                  holder->second);
            return std::nullopt;
        }
        return number;
    }

    const nlohmann::json* ArrayMember(const nlohmann::json& value, const char* key,
                                      const std::string& context) {
        const auto member = value.find(key);
        if (member == value.end()) {
            return nullptr;
        }
        if (!member->is_array()) {
            Error("{}: \"{}\" must be an array; it is ignored", context, key);
            return nullptr;
        }
        // Points into the parsed JSON, so it is valid only while that tree lives. Null covers both
        // an absent key, which is silent, and a wrong type, which is reported.
        return &*member;
    }

    void WarnUnknownKeys(const nlohmann::json& value, std::span<const std::string_view> known,
                         const std::string& context) {
        for (const auto& item : value.items()) {
            if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
                Log::Warning("{}: unknown key '{}' is ignored", context, item.key());
            }
        }
    }

    SceneDocument& _document;
    std::unordered_map<std::int64_t, std::string> _ids;  // id -> the holder's context, for repeats
};

std::optional<SceneDocument> SceneDocument::Parse(std::string_view text, std::string source) {
    bool tooDeep = false;
    const auto limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        // The outermost object has depth 0, "objects" 1, a top-level object 2 and its child 4.
        // Depth 255 is the last one allowed.
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= MaxJsonDepth) {
            tooDeep = true;
            return false;  // drop the subtree; the whole file is refused below
        }
        return true;
    };
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text, limitDepth);
    } catch (const nlohmann::json::exception& error) {
        Log::Error("{}: invalid JSON: {}", source, error.what());
        return std::nullopt;
    }
    // Dropping a subtree is not a parse error, so without this flag the file would load with
    // pieces missing.
    if (tooDeep) {
        Log::Error("{}: nested deeper than {} levels; the file is refused", source, MaxJsonDepth);
        return std::nullopt;
    }
    if (!root.is_object()) {
        Log::Error("{}: the root must be an object {{\"objects\": [...]}}", source);
        return std::nullopt;
    }
    const auto objects = root.find("objects");
    if (objects == root.end() || !objects->is_array()) {
        Log::Error("{}: \"objects\" must be an array of objects", source);
        return std::nullopt;
    }
    SceneDocument document;
    // Set before the walk because each context string starts with it.
    document._source = std::move(source);
    // Has no result to test: faulty objects are recorded in the document, which is returned either
    // way.
    SceneDocumentParser(document).ParseRoots(*objects);
    return document;
}

// `file` is what gets opened; `source` is just the name used in messages, so the two may differ.
std::optional<SceneDocument> SceneDocument::ReadFile(const std::filesystem::path& file, std::string source) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("{}: cannot read the file", source);
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return Parse(bytes.str(), std::move(source));
}

}  // namespace engine
