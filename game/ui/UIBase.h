#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The arguments `UIManager::OpenPanel` hands to a panel's `OnOpen`.
using PanelArgs = std::vector<std::any>;

/// Base of every screen: the life-cycle calls of the panel manager (initialise once, open, close,
/// refresh texts, delete) and the bindings with which panels wire their template's objects.
/// Each binding replaces the handler that the same field of that object's listener had.
class UIBase : public engine::Component {
public:
    using GoAction = std::function<void(engine::GameObject&)>;
    using DragAction = std::function<void(engine::GameObject&, engine::ui::PointerEventData&)>;

    /// The panel's registry name, set by the panel manager before `OnInit`.
    std::string PanelName;

    /// Once, right after the template was loaded: find the child objects and bind handlers.
    virtual void OnInit() {}
    /// Shows the panel's own object.
    virtual void OnOpen(const PanelArgs& objs);
    /// Asks for the sound "1005", then hides the panel's own object.
    virtual void OnClose();
    /// After every open.
    virtual void OnUpdateText() {}
    /// Asks for the sound "1005", then has the panel manager delete this panel.
    virtual void OnDelete(bool openNew);
    /// No panel plays sounds by id: nothing.
    virtual void OnPlayAudio(std::string_view audioId) { (void)audioId; }
    virtual void OnStopAudio(std::string_view audioId) { (void)audioId; }
    /// A sub-template loaded by `InitPanel` has arrived.
    virtual void OnLoadSucess(std::string_view pName, engine::GameObject& go, const PanelArgs& objs) {
        (void)pName;
        (void)go;
        (void)objs;
    }

    /// On click of `go`: `clickCall(go)`, then `OnPlayAudio(audioId)`. With `isAni` a press scales the
    /// target (`go`, or its first child with `isChild`) to 0.9 of its scale at binding over 0.05 s and
    /// the release scales it back over 0.05 s (this replaces the object's down and up handlers).
    void AddClickEvent(engine::GameObject* go, GoAction clickCall, bool isAni = false, bool isChild = false,
                       std::string audioId = "1009");
    void AddPointDownEvent(engine::GameObject* go, GoAction enterCall);
    void AddPointUpEvent(engine::GameObject* go, GoAction exitCall);
    void AddPointEnterEvent(engine::GameObject* go, GoAction enterCall);
    void AddPointExitEvent(engine::GameObject* go, GoAction exitCall);
    void AddDragStartEvent(engine::GameObject* go, DragAction dragStartCall);
    void AddDragEvent(engine::GameObject* go, DragAction dragCall);
    void AddDragEndEvent(engine::GameObject* go, DragAction dragEndCall);
    /// The panel's sibling position within its layer container.
    void Setlayer(int layer);
    /// Starts the looping highlight on `btn` unless it has one already.
    void AddBtnFlowlightEffect(engine::GameObject* btn, bool isneedMask);
    /// Loads the template `path` + `panelName` through the asset loader; the copy, named `panelName`,
    /// goes under `tr` with an identity pose (and a reset rectangle), then `OnLoadSucess` is called.
    void InitPanel(std::string_view path, std::string_view panelName, engine::Transform* tr, PanelArgs objs);
    /// Hides the child "Mask" of `tr`; on a tall screen (height / width, in whole numbers, 2 or more)
    /// moves `tr` 40 units down and shows "Mask" again.
    void OnAdaptation(engine::Transform* tr);
};

}  // namespace game
