#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/scene/SceneDocument.h"

namespace engine {

class GameObject;
class Resources;
class Scene;
class Transform;
class World;

/// Where the root objects of an instantiated document go.
struct InstantiateTarget {
    /// The scene of the roots when there is no parent; null: the world's active scene.
    Scene* scene = nullptr;
    /// The roots become its last children (in its scene), their poses local to it.
    Transform* parent = nullptr;
};

/// Makes live objects from a parsed scene or template document. Everything is made inside one
/// world batch: all objects and components first, then every component's fields (references
/// resolved to this instance's own objects), and only then Awake and OnEnable, in creation order.
/// Cost: one pass over the document; the document is not changed and may be instantiated again.
class SceneLoader {
public:
    /// Runs inside the batch, after all fields are read and before any Awake.
    using BeforeWake = std::function<void(std::span<GameObject* const> roots)>;

    /// `resources` serves {"resource": ...} fields; null makes them fail with an error line.
    SceneLoader(World& world, Resources* resources) : _world(world), _resources(resources) {}

    /// The new root objects in document order. A component of an unknown type is left out with an
    /// error line naming the file and object; a field that cannot be read keeps its default.
    std::vector<GameObject*> Instantiate(const SceneDocument& document, const InstantiateTarget& target = {},
                                         const BeforeWake& beforeWake = {});

private:
    World& _world;
    Resources* _resources;
};

}  // namespace engine
