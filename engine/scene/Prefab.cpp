/*
 * Loads templates from text or files and makes copies of them in a world. Loading passes through
 * `FromDocument` and copying through `InstantiateWith`, and both apply the same one-root test,
 * which writes the error line itself.
 */
#include "engine/scene/Prefab.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
namespace {

bool HasOneRoot(const SceneDocument& document) {
    if (document.Roots().size() == 1) {
        return true;
    }
    Log::Error("{}: a template must have exactly one root object, this one has {}", document.Source(),
               document.Roots().size());
    return false;
}

std::shared_ptr<Prefab> FromDocument(std::optional<SceneDocument> document) {
    // A missing document was already reported by its parser. Faults counted inside a document do
    // not matter here as long as one root is left.
    if (!document || !HasOneRoot(*document)) {
        return nullptr;
    }
    return std::make_shared<Prefab>(std::move(*document));
}

GameObject* InstantiateWith(const Prefab& prefab, World& world, Transform* parent,
                            const SceneLoader::BeforeWake& place) {
    // Tested again because the public `Prefab` constructor takes a document with any number of
    // roots, and `front()` below needs one.
    if (!HasOneRoot(prefab.Document())) {
        return nullptr;
    }
    const auto roots =
        SceneLoader(world, world.GetServices().resources)
            .Instantiate(prefab.Document(), {.parent = parent}, [&](std::span<GameObject* const> made) {
                // Runs before the copy wakes, so its components already see the final name and
                // pose in Awake.
                made.front()->SetName(made.front()->Name() + std::string(CloneSuffix));
                // Empty when no pose was given, which leaves the template's local pose in place.
                if (place) {
                    place(made);
                }
            });
    return roots.front();
}

}  // namespace

std::shared_ptr<Prefab> Prefab::Parse(std::string_view text, std::string source) {
    return FromDocument(SceneDocument::Parse(text, std::move(source)));
}

std::shared_ptr<Prefab> Prefab::ReadFile(const std::filesystem::path& file, std::string source) {
    return FromDocument(SceneDocument::ReadFile(file, std::move(source)));
}

GameObject* Instantiate(const Prefab& prefab, World& world, Transform* parent) {
    return InstantiateWith(prefab, world, parent, {});
}

GameObject* Instantiate(const Prefab& prefab, World& world, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
    return InstantiateWith(prefab, world, parent, [&](std::span<GameObject* const> roots) {
        roots.front()->GetTransform().SetPositionAndRotation(position, rotation);
    });
}

void RegisterSceneAssetKinds(Resources& resources) {
    resources.RegisterKind<Prefab>(
        {".prefab"}, [&resources](const std::filesystem::path& file) -> std::shared_ptr<Asset> {
            // Error lines name the file by its place in the resources, as callers know it.
            std::error_code error;
            // For root "assets", "assets/Enemies/Orc.prefab" is reported as "Enemies/Orc.prefab";
            // if no relative path can be formed, the full one is used.
            auto relative = std::filesystem::relative(file, resources.Root(), error);
            return Prefab::ReadFile(file, error ? file.string() : relative.generic_string());
        });
}

}  // namespace engine
