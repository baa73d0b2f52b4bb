#pragma once

namespace engine {
class Resources;
}

namespace engine::ui {

/// Registers the interface's component types by their class names ("RectTransform", "Image", ...).
void RegisterUITypes();
/// Registers `Sprite` (".png") and `UIFont` (".font", ".ttf", ".otf", ".ttc") with `resources`.
void RegisterUIAssetKinds(Resources& resources);

}  // namespace engine::ui
