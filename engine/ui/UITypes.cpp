/*
 * Ties names and file extensions to the interface's classes, so that components can be looked up
 * by name and assets loaded by their ending. Component types go into the one global registry,
 * asset kinds into the `Resources` object given.
 */
#include "engine/ui/UITypes.h"

#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ListViewItem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIFont.h"

namespace engine::ui {

void RegisterUITypes() {
    // The strings are the lookup keys, independent of the C++ names: renaming a class leaves them
    // as they are, while changing a string breaks whatever looks the type up by it.
    auto& registry = TypeRegistry::Global();
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<RectMask2D>("RectMask2D");
    registry.Register<Image>("Image");
    registry.Register<RawImage>("RawImage");
    registry.Register<Text>("Text");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<ToggleGroup>("ToggleGroup");
    registry.Register<InputField>("InputField");
    registry.Register<Dropdown>("Dropdown");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<ListView>("ListView");
    registry.Register<ListViewItem>("ListViewItem");
    registry.Register<EventTrigger>("EventTrigger");
}

void RegisterUIAssetKinds(Resources& resources) {
    // The return type is spelled out so that the loaded pointer converts to the common `Asset`
    // base.
    resources.RegisterKind<Sprite>({".png"}, [](const std::filesystem::path& file) -> std::shared_ptr<Asset> {
        return Sprite::LoadFile(file);
    });
    // One loader serves the four endings, and a null from `LoadFile` is passed on unchanged.
    resources.RegisterKind<UIFont>(
        {".font", ".ttf", ".otf", ".ttc"},
        [](const std::filesystem::path& file) -> std::shared_ptr<Asset> { return UIFont::LoadFile(file); });
}

}  // namespace engine::ui
