#pragma once

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

/// Turns the ids that a scene file or template uses for its own objects and components into the
/// live ones of this load.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    [[nodiscard]] virtual GameObject* ResolveObject(std::int64_t id) = 0;
    [[nodiscard]] virtual Component* ResolveComponent(std::int64_t id) = 0;
};

/// Reads the "fields" object of one component in a scene file. Each `Read` leaves the target at its
/// default when the field is absent, and also (after an error line naming the field) when the value
/// has the wrong shape. Values:
///   bool, numbers, text; vectors as [x, y(, z(, w))]; rotations as Euler degrees [x, y, z] or a
///   quaternion {"x","y","z","w"}; colours as [r, g, b(, a)] or "#RRGGBB(AA)"; enumerations as numbers;
///   {"object": id} for objects and transforms, {"component": id} for components,
///   {"resource": "path"} for assets; arrays of any of these.
class FieldReader {
public:
    FieldReader(const nlohmann::json& fields, ReferenceResolver* resolver, Resources* resources,
                std::string context);

    [[nodiscard]] bool Has(std::string_view name) const;
    [[nodiscard]] const nlohmann::json* Raw(std::string_view name) const;
    /// A reader of a record nested in one of this reader's fields, resolving references like this one.
    [[nodiscard]] FieldReader Nested(const nlohmann::json& fields, std::string context) const {
        return FieldReader(fields, _resolver, _resources, std::move(context));
    }
    FieldReader Nested(const nlohmann::json&& fields,
                       std::string context) const = delete;  // it keeps a reference
    /// Errors reported so far by this reader.
    [[nodiscard]] int ErrorCount() const { return _errors; }

    template <class T>
    void Read(std::string_view name, T& target) {
        if (const auto* value = Raw(name)) {
            ReadValue(*value, target, name);
        }
    }

private:
    void ReadValue(const nlohmann::json& value, bool& target, std::string_view name);
    void ReadValue(const nlohmann::json& value, int& target, std::string_view name);
    void ReadValue(const nlohmann::json& value, std::int64_t& target, std::string_view name);
    void ReadValue(const nlohmann::json& value, float& target, std::string_view name);
    void ReadValue(const nlohmann::json& value, double& target, std::string_view name);
    void ReadValue(const nlohmann::json& value, std::string& target, std::string_view name);
    void ReadValue(const nlohmann::json& value, glm::vec2& target, std::string_view name);
    void ReadValue(const nlohmann::json& value, glm::vec3& target, std::string_view name);
    void ReadValue(const nlohmann::json& value, glm::vec4& target, std::string_view name);
    void ReadValue(const nlohmann::json& value, glm::quat& target, std::string_view name);
    void ReadValue(const nlohmann::json& value, Color& target, std::string_view name);
    void ReadValue(const nlohmann::json& value, Ref<GameObject>& target, std::string_view name);
    void ReadValue(const nlohmann::json& value, Ref<Transform>& target, std::string_view name);

    template <class E>
        requires std::is_enum_v<E>
    void ReadValue(const nlohmann::json& value, E& target, std::string_view name) {
        std::int64_t raw = static_cast<std::int64_t>(target);
        ReadValue(value, raw, name);
        target = static_cast<E>(raw);
    }

    template <class C>
        requires std::is_base_of_v<Component, C>
    void ReadValue(const nlohmann::json& value, Ref<C>& target, std::string_view name) {
        Component* component = ResolveComponentField(value, name);
        if (component == nullptr) {
            return;
        }
        if (auto* typed = dynamic_cast<C*>(component)) {
            target = Ref<C>(typed);
        } else {
            Fail(name, "the referenced component has another type");
        }
    }

    template <class A>
        requires std::is_base_of_v<Asset, A>
    void ReadValue(const nlohmann::json& value, std::shared_ptr<A>& target, std::string_view name) {
        const std::string* path = ResourcePathField(value, name);
        if (path == nullptr) {
            return;
        }
        auto asset = _resources->Load<A>(*path);
        if (!asset) {
            Fail(name, "no such resource: " + *path);
            return;
        }
        target = std::move(asset);
    }

    template <class T>
    void ReadValue(const nlohmann::json& value, std::vector<T>& target, std::string_view name) {
        if (!value.is_array()) {
            Fail(name, "expected an array");
            return;
        }
        std::vector<T> items;
        items.reserve(value.size());
        for (const auto& element : value) {
            T item{};
            const int before = _errors;
            ReadValue(element, item, name);
            if (_errors == before) {
                items.push_back(std::move(item));
            }
        }
        target = std::move(items);
    }

    Component* ResolveComponentField(const nlohmann::json& value, std::string_view name);
    GameObject* ResolveObjectField(const nlohmann::json& value, std::string_view name);
    const std::string* ResourcePathField(const nlohmann::json& value, std::string_view name);
    void Fail(std::string_view name, std::string_view why);

    const nlohmann::json& _fields;
    ReferenceResolver* _resolver;
    Resources* _resources;
    std::string _context;
    int _errors = 0;
};

}  // namespace engine
