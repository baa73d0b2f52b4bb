#pragma once

namespace engine {
class GameObject;
}

namespace game {

/// Gives the sprites of a panel's images the slicing borders that their atlas's description text
/// names ("UI/Atlas/<atlas>/<atlas>.txt", fields 1 to 4 of a sprite's line). A sprite is a picture
/// file of its own and loads without them; they are set once on the shared sprite, so every image
/// that shows it slices alike. Sprites outside "UI/Atlas/", or that have borders, are left alone.
class AtlasBorders {
public:
    AtlasBorders() = delete;

    /// Every image of `root` and its descendants, inactive ones included.
    static void Apply(engine::GameObject& root);
    /// Forgets the descriptions read; for tests.
    static void Reset();
};

}  // namespace game
