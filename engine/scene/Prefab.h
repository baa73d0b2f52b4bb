#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/scene/SceneDocument.h"

namespace engine {

class GameObject;
class Resources;
class Transform;
class World;

/// A template: a scene document (same format, engine/scene/FORMAT.md) with exactly one root
/// object, loaded from a ".prefab" file in the resources and copied by `Instantiate`.
/// Immutable once loaded, so one asset serves any number of copies.
class Prefab final : public Asset {
public:
    /// `document` should have exactly one root; `Instantiate` refuses it otherwise.
    explicit Prefab(SceneDocument document) : _document(std::move(document)) {}

    /// Null (after an error line naming `source`) unless the text is a usable document with
    /// exactly one root object.
    [[nodiscard]] static std::shared_ptr<Prefab> Parse(std::string_view text, std::string source);
    [[nodiscard]] static std::shared_ptr<Prefab> ReadFile(const std::filesystem::path& file,
                                                          std::string source);

    [[nodiscard]] const SceneDocument& Document() const { return _document; }

private:
    SceneDocument _document;
};

/// The suffix that copies of a template carry after the root object's name ("BlueSphere(Clone)"),
/// so that a copy can be told from one that was given the bare template name.
inline constexpr std::string_view CloneSuffix = "(Clone)";

/// A new, independent copy of `prefab`: its root is named after the template's root plus
/// `CloneSuffix`, placed under `parent` with the template's local pose (or at the root of the active
/// scene), and woken (Awake, OnEnable) before this returns. References inside the template point
/// at the copy's own objects; {"resource": ...} fields use `world`'s resources service.
/// Null, after an error line, when the template does not have exactly one root.
GameObject* Instantiate(const Prefab& prefab, World& world, Transform* parent = nullptr);
/// As above, with the root placed at this world position and rotation before it wakes.
GameObject* Instantiate(const Prefab& prefab, World& world, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);

/// Registers the asset kinds of this module with `resources`: `Prefab` from ".prefab" files.
void RegisterSceneAssetKinds(Resources& resources);

}  // namespace engine
