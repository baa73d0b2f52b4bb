/*
 * Keeps the registered component types in one list, with look-up by name or exact class. The maps
 * hold positions, which survive growth of the list; the pointers handed out may not survive a
 * later Add.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Log.h"

namespace engine {

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(TypeInfo info) {
    if (auto found = _byName.find(info.name); found != _byName.end()) {
        if (_types[found->second].type != info.type) {
            Log::Error("TypeRegistry: the name '{}' is already taken by another class", info.name);
        }
        return;
    }
    _byName.emplace(info.name, _types.size());
    // A class added under a second name still maps to its first, since emplace does not overwrite.
    _byType.emplace(info.type, _types.size());
    _types.push_back(std::move(info));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto found = _byName.find(std::string(name));
    return found == _byName.end() ? nullptr : &_types[found->second];
}

const TypeInfo* TypeRegistry::FindFor(const Component& component) const {
    // Uses the run-time class, so a subclass does not match its base's entry.
    auto found = _byType.find(std::type_index(typeid(component)));
    return found == _byType.end() ? nullptr : &_types[found->second];
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(_types.size());
    for (const auto& type : _types) {
        names.push_back(type.name);
    }
    return names;
}

}  // namespace engine
