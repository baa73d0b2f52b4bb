#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

/// A set of game objects loaded together and unloaded together. Owns its objects; the world owns
/// the scenes. Scene files and the build list live in engine/scene; this is the container only.
class Scene {
public:
    Scene(int handle, std::string name, int buildIndex)
        : _handle(handle), _name(std::move(name)), _buildIndex(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// Unique among all scenes ever made in this world.
    [[nodiscard]] int Handle() const { return _handle; }
    [[nodiscard]] const std::string& Name() const { return _name; }
    /// Index in the build list; -1 for scenes made at run time and for the persistent scene.
    [[nodiscard]] int BuildIndex() const { return _buildIndex; }
    [[nodiscard]] bool IsLoaded() const { return _loaded; }
    [[nodiscard]] const std::vector<Transform*>& Roots() const { return _roots; }
    [[nodiscard]] std::size_t ObjectCount() const { return _objects.size(); }

private:
    friend class World;
    friend class Transform;

    int _handle;
    std::string _name;
    int _buildIndex;
    bool _loaded = true;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Transform*> _roots;
};

}  // namespace engine
