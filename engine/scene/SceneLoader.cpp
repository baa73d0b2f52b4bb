#include "engine/scene/SceneLoader.h"

#include <exception>
#include <unordered_map>

#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {
namespace {

/// Maps the file's ids to the objects and components of this one instance.
class InstanceResolver final : public ReferenceResolver {
public:
    GameObject* ResolveObject(std::int64_t id) override {
        const auto found = objects.find(id);
        return found == objects.end() ? nullptr : found->second;
    }
    Component* ResolveComponent(std::int64_t id) override {
        const auto found = components.find(id);
        return found == components.end() ? nullptr : found->second;
    }

    std::unordered_map<std::int64_t, GameObject*> objects;
    std::unordered_map<std::int64_t, Component*> components;
};

struct MadeComponent {
    Component* component;
    const ComponentEntry* entry;
};

/// Closes the batch however the load ends, so the world never stays in batch mode.
class BatchScope {
public:
    explicit BatchScope(World& world) : _world(world) { _world.BeginBatch(); }
    ~BatchScope() { _world.EndBatch(); }
    BatchScope(const BatchScope&) = delete;
    BatchScope& operator=(const BatchScope&) = delete;

private:
    World& _world;
};

GameObject& CreateTree(World& world, const ObjectEntry& entry, Transform* parent, Scene* scene,
                       InstanceResolver& resolver, std::vector<MadeComponent>& made) {
    GameObject& object = world.CreateObject(entry.name, parent, parent ? nullptr : scene);
    if (entry.tag) {
        object.SetTag(*entry.tag);
    }
    object.SetLayer(entry.layer);
    object.GetTransform().SetLocalPose(entry.position, entry.rotation, entry.scale);
    // Before the children exist, so that they are made inactive in the hierarchy from the start.
    object.SetActive(entry.active);
    if (entry.id) {
        resolver.objects[*entry.id] = &object;
    }
    for (const auto& componentEntry : entry.components) {
        if (TypeRegistry::Global().Find(componentEntry.type) == nullptr) {
            Log::Error("{}: no component type of that name is registered; the component is left out",
                       componentEntry.context);
            continue;
        }
        Component* component = object.AddComponent(componentEntry.type);
        if (component == nullptr) {
            continue;
        }
        component->SetEnabled(componentEntry.enabled);
        if (componentEntry.id) {
            resolver.components[*componentEntry.id] = component;
        }
        made.push_back({component, &componentEntry});
    }
    for (const auto& child : entry.children) {
        CreateTree(world, child, &object.GetTransform(), scene, resolver, made);
    }
    return object;
}

void ReadFields(const MadeComponent& made, InstanceResolver& resolver, Resources* resources) {
    FieldReader reader(made.entry->fields, &resolver, resources, made.entry->context);
    try {
        made.component->ReadFields(reader);
    } catch (const std::exception& error) {
        // A component's own reading code must not take the rest of the scene down with it.
        Log::Exception("{}: reading the fields failed: {}", made.entry->context, error.what());
    }
}

}  // namespace

std::vector<GameObject*> SceneLoader::Instantiate(const SceneDocument& document,
                                                  const InstantiateTarget& target,
                                                  const BeforeWake& beforeWake) {
    std::vector<GameObject*> roots;
    roots.reserve(document.Roots().size());
    BatchScope batch(_world);
    InstanceResolver resolver;
    std::vector<MadeComponent> made;
    for (const auto& entry : document.Roots()) {
        roots.push_back(&CreateTree(_world, entry, target.parent, target.scene, resolver, made));
    }
    // Fields only once everything exists: references may point forward in the file.
    for (const auto& component : made) {
        ReadFields(component, resolver, _resources);
    }
    if (beforeWake) {
        beforeWake(roots);
    }
    return roots;
}

}  // namespace engine
