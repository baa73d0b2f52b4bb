/*
 * Converts JSON field values into C++ values and live references for one component or nested
 * record. Read looks the field up with Raw, and the type of the target picks a ReadValue overload,
 * which checks the value's shape before assigning. Failures go through Fail, which logs and raises
 * `_errors`; as the overloads return nothing, those that need the outcome of a nested call, such
 * as the int and vector ones, compare that count before and after it.
 */
#include "engine/core/FieldReader.h"

#include "engine/core/ColorJson.h"
#include "engine/core/Log.h"

#include <cfloat>
#include <cmath>

namespace engine {
namespace {

// Copies minCount to maxCount numbers into `out`, which must have room for maxCount. A bad element
// stops the copy with the earlier ones already written, so callers pass a scratch array and touch
// their target only on true.
bool ReadFloats(const nlohmann::json& value, float* out, std::size_t minCount, std::size_t maxCount) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
        return false;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Negated so that a NaN, for which `<=` is false, is refused as well. A value such as 1e39
        // fails too, since casting a double beyond FLT_MAX to float is undefined.
        if (!value[i].is_number() || !(std::abs(value[i].get<double>()) <= static_cast<double>(FLT_MAX))) {
            return false;
        }
        out[i] = static_cast<float>(value[i].get<double>());
    }
    return true;
}

}  // namespace

// `_fields` is a reference, so the JSON must outlive the reader.
FieldReader::FieldReader(const nlohmann::json& fields, ReferenceResolver* resolver, Resources* resources,
                         std::string context)
    : _fields(fields), _resolver(resolver), _resources(resources), _context(std::move(context)) {
}

bool FieldReader::Has(std::string_view name) const {
    return Raw(name) != nullptr;
}

// The pointer leads into the JSON itself. A field written as null still yields a pointer, so Has
// is true for it; a `_fields` that is not an object counts as having no fields.
const nlohmann::json* FieldReader::Raw(std::string_view name) const {
    if (!_fields.is_object()) {
        return nullptr;
    }
    auto found = _fields.find(name);
    return found == _fields.end() ? nullptr : &*found;
}

void FieldReader::Fail(std::string_view name, std::string_view why) {
    ++_errors;
    Log::Error("{}: field '{}': {}", _context, name, why);
}

void FieldReader::ReadValue(const nlohmann::json& value, bool& target, std::string_view name) {
    if (!value.is_boolean()) {
        return Fail(name, "expected true or false");
    }
    target = value.get<bool>();
}

void FieldReader::ReadValue(const nlohmann::json& value, int& target, std::string_view name) {
    std::int64_t wide = target;
    const int before = _errors;
    // Goes through the 64-bit overload so that 3000000000 arrives intact and is refused against
    // the limit 2147483647 rather than wrapped.
    ReadValue(value, wide, name);
    if (_errors != before) {
        return;
    }
    if (wide < INT32_MIN || wide > INT32_MAX) {
        return Fail(name, "the number is outside the 32-bit range");
    }
    target = static_cast<int>(wide);
}

void FieldReader::ReadValue(const nlohmann::json& value, std::int64_t& target, std::string_view name) {
    // Tests the JSON type, not the value: 2.0 is stored as a float and is refused.
    if (!value.is_number_integer()) {
        return Fail(name, "expected a whole number");
    }
    target = value.get<std::int64_t>();
}

void FieldReader::ReadValue(const nlohmann::json& value, float& target, std::string_view name) {
    if (!value.is_number()) {
        return Fail(name, "expected a number");
    }
    const double wide = value.get<double>();
    if (!(std::abs(wide) <= static_cast<double>(FLT_MAX))) {
        return Fail(name, "the number is outside the range of a float");
    }
    target = static_cast<float>(wide);
}

void FieldReader::ReadValue(const nlohmann::json& value, double& target, std::string_view name) {
    if (!value.is_number()) {
        return Fail(name, "expected a number");
    }
    target = value.get<double>();
}

void FieldReader::ReadValue(const nlohmann::json& value, std::string& target, std::string_view name) {
    if (!value.is_string()) {
        return Fail(name, "expected a text");
    }
    target = value.get<std::string>();
}

void FieldReader::ReadValue(const nlohmann::json& value, glm::vec2& target, std::string_view name) {
    float v[2];
    if (!ReadFloats(value, v, 2, 2)) {
        return Fail(name, "expected [x, y]");
    }
    target = {v[0], v[1]};
}

void FieldReader::ReadValue(const nlohmann::json& value, glm::vec3& target, std::string_view name) {
    float v[3];
    if (!ReadFloats(value, v, 3, 3)) {
        return Fail(name, "expected [x, y, z]");
    }
    target = {v[0], v[1], v[2]};
}

void FieldReader::ReadValue(const nlohmann::json& value, glm::vec4& target, std::string_view name) {
    float v[4];
    if (!ReadFloats(value, v, 4, 4)) {
        return Fail(name, "expected [x, y, z, w]");
    }
    target = {v[0], v[1], v[2], v[3]};
}

void FieldReader::ReadValue(const nlohmann::json& value, glm::quat& target, std::string_view name) {
    if (value.is_object()) {
        const char* keys[] = {"x", "y", "z", "w"};
        float q[4];
        for (int i = 0; i < 4; ++i) {
            auto found = value.find(keys[i]);
            // With each part at most 1e6, the squared length that normalize works with is at most
            // 4e12, well inside a float.
            if (found == value.end() || !found->is_number() || std::abs(found->get<double>()) > 1e6) {
                return Fail(name, "expected a quaternion {x, y, z, w}");
            }
            q[i] = static_cast<float>(found->get<double>());
        }
        // The glm constructor takes w first, while `q` was filled as x, y, z, w.
        target = glm::normalize(glm::quat(q[3], q[0], q[1], q[2]));
        return;
    }
    float e[3];
    if (!ReadFloats(value, e, 3, 3)) {
        return Fail(name, "expected Euler degrees [x, y, z]");
    }
    const glm::vec3 r = glm::radians(glm::vec3(e[0], e[1], e[2]));
    // Turns about Z first, then X, then Y, because the rightmost factor acts first. For [0, 90, 0]
    // only the Y factor differs from identity, and it takes +Z to +X.
    target = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
             glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

void FieldReader::ReadValue(const nlohmann::json& value, Color& target, std::string_view name) {
    if (auto color = ParseColor(value)) {
        target = *color;
        return;
    }
    Fail(name, value.is_string() ? "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""
                                 : "expected a colour [r, g, b(, a)]");
}

GameObject* FieldReader::ResolveObjectField(const nlohmann::json& value, std::string_view name) {
    // Null is a legal way to say no object: no error is counted and the target keeps its value,
    // while in an array it yields a default element.
    if (value.is_null()) {
        return nullptr;
    }
    auto id = value.is_object() ? value.find("object") : value.end();
    if (id == value.end() || !id->is_number_integer()) {
        Fail(name, "expected an object reference {\"object\": id}");
        return nullptr;
    }
    // Without a resolver every id ends up as unknown and is reported.
    GameObject* object = _resolver ? _resolver->ResolveObject(id->get<std::int64_t>()) : nullptr;
    if (object == nullptr) {
        Fail(name, "no object with id " + std::to_string(id->get<std::int64_t>()));
    }
    return object;
}

Component* FieldReader::ResolveComponentField(const nlohmann::json& value, std::string_view name) {
    if (value.is_null()) {
        return nullptr;
    }
    auto id = value.is_object() ? value.find("component") : value.end();
    if (id == value.end() || !id->is_number_integer()) {
        Fail(name, "expected a component reference {\"component\": id}");
        return nullptr;
    }
    Component* component = _resolver ? _resolver->ResolveComponent(id->get<std::int64_t>()) : nullptr;
    if (component == nullptr) {
        Fail(name, "no component with id " + std::to_string(id->get<std::int64_t>()));
    }
    return component;
}

const std::string* FieldReader::ResourcePathField(const nlohmann::json& value, std::string_view name) {
    if (value.is_null()) {
        return nullptr;
    }
    auto path = value.is_object() ? value.find("resource") : value.end();
    if (path == value.end() || !path->is_string()) {
        Fail(name, "expected a resource reference {\"resource\": \"path\"}");
        return nullptr;
    }
    if (_resources == nullptr) {
        Fail(name, "resources are not available here");
        return nullptr;
    }
    // The string stays owned by the JSON value. A non-null result also means `_resources` is set,
    // which the asset overload relies on when it calls Load.
    return path->get_ptr<const std::string*>();
}

void FieldReader::ReadValue(const nlohmann::json& value, Ref<GameObject>& target, std::string_view name) {
    if (auto* object = ResolveObjectField(value, name)) {
        target = Ref<GameObject>(object);
    }
}

void FieldReader::ReadValue(const nlohmann::json& value, Ref<Transform>& target, std::string_view name) {
    if (auto* object = ResolveObjectField(value, name)) {
        target = Ref<Transform>(&object->GetTransform());
    }
}

}  // namespace engine
