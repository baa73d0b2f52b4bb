#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

/// What the registry knows of one component class. Its fields are read by its `ReadFields`.
struct TypeInfo {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isInstance;
};

/// Maps component type names to factories, for scene files, templates and look-up by name.
/// Modules register their types once at start-up through a function of their own
/// (`RegisterEngineTypes`, `RegisterGameTypes`), so nothing depends on static initialisation order.
class TypeRegistry {
public:
    [[nodiscard]] static TypeRegistry& Global();

    /// Registering the same name twice keeps the first and reports an error line, unless it is the
    /// same class again (modules may register their types more than once).
    template <class T>
        requires std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>
    void Register(std::string name) {
        Add(TypeInfo{
            std::move(name), std::type_index(typeid(T)), [] { return std::make_unique<T>(); },
            [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; }});
    }

    [[nodiscard]] const TypeInfo* Find(std::string_view name) const;
    /// The entry for the exact class of `component`, or null.
    [[nodiscard]] const TypeInfo* FindFor(const Component& component) const;
    [[nodiscard]] std::vector<std::string> Names() const;

private:
    void Add(TypeInfo info);

    std::vector<TypeInfo> _types;
    std::unordered_map<std::string, std::size_t> _byName;
    std::unordered_map<std::type_index, std::size_t> _byType;
};

}  // namespace engine
