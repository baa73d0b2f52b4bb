/*
 * Canvases are walked as trees, parents before children, to lay out, paint and hit-test them.
 * Painting and hit-testing share one order, so reversing the hits puts the topmost first. A node
 * state copied at each level carries opacity and clip down the tree. Each pointer event is
 * hit-tested, updates the hovered chain and then drives press, move or release, which share
 * `_pointer` and `_pressed`. Objects remembered between events are held by `Ref` and checked for
 * null when used, because handlers run in between.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Overlay2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPainter.h"

#include <algorithm>

namespace engine::ui {
namespace {

/// The nearest object from `from` upwards with an enabled component implementing `T`.
template <class T>
GameObject* FindHandler(GameObject* from) {
    for (Transform* node = from != nullptr ? &from->GetTransform() : nullptr; node != nullptr;
         node = node->Parent()) {
        GameObject& object = node->GetGameObject();
        for (const auto& component : object.Components()) {
            // The handler interfaces are found by a cast on the component, so one component can
            // serve several events. An object whose matching component is disabled is passed over
            // and the search goes on to its parent.
            if (component->Enabled() && dynamic_cast<T*>(component.get()) != nullptr) {
                return &object;
            }
        }
    }
    return nullptr;
}

/// Calls `call` on every enabled component of `object` implementing `T`; false when there was none.
template <class T, class Call>
bool Execute(GameObject* object, Call&& call) {
    // Null is accepted so that callers can pass a remembered object straight from its `Ref`. An
    // object switched off since it was found gets no event.
    if (object == nullptr || !object->ActiveInHierarchy()) {
        return false;
    }
    // By index: a handler may add components.
    bool any = false;
    // The size is read again on each pass, so a component added by a handler is called as well.
    // Enabled is tested just before the call, so one disabled by an earlier handler is left out.
    for (std::size_t i = 0; i < object->Components().size(); ++i) {
        Component* component = object->Components()[i].get();
        if (auto* handler = dynamic_cast<T*>(component); handler != nullptr && component->Enabled()) {
            any = true;
            call(*handler);
        }
    }
    return any;
}

// Passed by value down the tree, so what a group or mask adds reaches its descendants but not its
// siblings. No clip means unmasked, whereas an empty clip box hides all below it.
struct NodeState {
    float alpha = 1.0f;
    std::optional<UIRect> clip;
};

/// Folds the object's group and mask into `state`; false when the object is to be skipped
/// (for ray casts: a group that blocks nothing).
bool Enter(GameObject& object, NodeState& state, bool forRaycast) {
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) {
            continue;
        }
        if (auto* group = dynamic_cast<CanvasGroup*>(component.get())) {
            // Nested groups multiply: 0.5 inside 0.5 shows at 0.25.
            state.alpha *= group->Alpha();
            if (forRaycast && !group->BlocksRaycasts()) {
                // Callers stop at this object, so its children are skipped too, even those with a
                // group that does block.
                return false;
            }
        } else if (dynamic_cast<RectMask2D*>(component.get()) != nullptr) {
            if (auto* rect = object.GetComponent<RectTransform>()) {
                const UIRect box = rect->WorldRect();
                // An inner mask can only narrow the outer one.
                state.clip = state.clip ? state.clip->Intersect(box) : box;
            }
        }
    }
    return true;
}

// Each rect is refreshed before its children, which are placed from it. `node` itself is not
// refreshed: for the root, `Layout` calls `Fit` first. Objects without a rect are passed through,
// so rects below them are still laid out.
void LayoutTree(Transform& node) {
    for (auto* child : node.Children()) {
        GameObject& object = child->GetGameObject();
        if (!object.ActiveSelf()) {
            continue;
        }
        if (auto* rect = object.GetComponent<RectTransform>()) {
            rect->Refresh();
        }
        LayoutTree(*child);
    }
}

void PaintTree(GameObject& object, NodeState state, UIPainter& painter) {
    // An opacity of 0 stays 0 however it is multiplied further down, so the whole subtree can be
    // left out.
    if (!Enter(object, state, false) || state.alpha <= 0.0f) {
        return;
    }
    // Set anew for each object and not restored after the children, since the next object sets its
    // own before drawing.
    painter.SetAlpha(state.alpha);
    painter.SetClip(state.clip);
    for (const auto& component : object.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get());
            graphic != nullptr && graphic->Enabled()) {
            const auto* rect = object.GetComponent<RectTransform>();
            const float angle = rect != nullptr ? rect->WorldAngle() : 0.0f;
            painter.SetTurn(angle != 0.0f ? rect->UprightWorldRect().Center() : glm::vec2(0.0f), angle);
            graphic->Paint(painter);
            // Turn and light band belong to one graphic; left set, they would carry over to the
            // next one painted.
            painter.SetTurn({0.0f, 0.0f}, 0.0f);
            painter.SetLightBand({}, 0.0f, 0.0f, 0.0f);
        }
    }
    // Children come after the object's own graphics and so cover them, and later siblings cover
    // earlier ones.
    for (auto* child : object.GetTransform().Children()) {
        if (child->GetGameObject().ActiveSelf()) {
            PaintTree(child->GetGameObject(), state, painter);
        }
    }
}

// Must visit objects in the order of `PaintTree`, because `RaycastAll` takes the last hit as the
// topmost. Opacity is not tested in this walk.
void RaycastTree(GameObject& object, NodeState state, glm::vec2 point, std::vector<RaycastResult>& hits) {
    if (!Enter(object, state, true)) {
        return;
    }
    if (state.clip && !state.clip->Contains(point)) {
        return;  // nothing below a mask shows outside it
    }
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic != nullptr && graphic->Enabled() && graphic->RaycastTarget() &&
            graphic->Rect().ContainsScreenPoint(point)) {
            hits.push_back({&object, graphic});
            // One hit per object is enough, as events are addressed to objects.
            break;
        }
    }
    for (auto* child : object.GetTransform().Children()) {
        if (child->GetGameObject().ActiveSelf()) {
            RaycastTree(child->GetGameObject(), state, point, hits);
        }
    }
}

}  // namespace

UISystem::UISystem(World& world) : _world(world) {
}

UISystem::~UISystem() {
    // Cleared only when it still points here, so another system put in its place stays registered.
    if (_world.GetServices().ui == this) {
        _world.GetServices().ui = nullptr;
    }
}

void UISystem::AddCanvas(Canvas& canvas) {
    // Removing first prevents a double entry, and the fresh count puts a canvas that is added
    // again above others of equal sorting order.
    RemoveCanvas(canvas);
    _canvases.push_back({Ref<Canvas>(&canvas), ++_enableCount});
}

void UISystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(_canvases,
                  [&](const CanvasEntry& entry) { return !entry.canvas || entry.canvas.Get() == &canvas; });
}

void UISystem::SetScreenSize(int width, int height) {
    _screenSize = {std::max(width, 1), std::max(height, 1)};
}

glm::ivec2 UISystem::ScreenSize() const {
    const Services& services = _world.GetServices();
    if (services.screenWidth > 0 && services.screenHeight > 0) {
        return {services.screenWidth, services.screenHeight};
    }
    return _screenSize;
}

std::vector<Canvas*> UISystem::SortedCanvases() {
    // Entries whose canvas is gone must leave before the sort, which reads the sorting order
    // through each `Ref`.
    std::erase_if(_canvases, [](const CanvasEntry& entry) { return !entry.canvas; });
    std::stable_sort(_canvases.begin(), _canvases.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        const int orderA = a.canvas->SortingOrder();
        const int orderB = b.canvas->SortingOrder();
        // Sorting orders 0, 5, 0 added in that sequence come out as first, third, second, so the
        // second canvas is painted last.
        return orderA != orderB ? orderA < orderB : a.order < b.order;
    });
    std::vector<Canvas*> roots;
    for (const auto& entry : _canvases) {
        Canvas* canvas = entry.canvas.Get();
        // A canvas inside another is part of the outer tree.
        const Transform* parent = canvas->GetTransform().Parent();
        // The search starts at the parent, as the canvas's own object would otherwise count as an
        // outer canvas.
        if ((parent == nullptr || parent->GetGameObject().GetComponentInParent<Canvas>() == nullptr) &&
            canvas->GetGameObject().ActiveInHierarchy()) {
            roots.push_back(canvas);
        }
    }
    return roots;
}

void UISystem::Layout() {
    const glm::ivec2 screen = ScreenSize();
    for (Canvas* canvas : SortedCanvases()) {
        canvas->Fit(screen.x, screen.y);
        LayoutTree(canvas->GetTransform());
    }
}

void UISystem::RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    for (Canvas* canvas : SortedCanvases()) {
        RaycastTree(canvas->GetGameObject(), {}, screenPoint, results);
    }
    // Hits were gathered in paint order, back to front.
    std::reverse(results.begin(), results.end());
}

GameObject* UISystem::RaycastTop(glm::vec2 screenPoint) {
    RaycastAll(screenPoint, _scratchHits);
    return _scratchHits.empty() ? nullptr : _scratchHits.front().object;
}

bool UISystem::IsPointerOverUI() {
    const PointerInput* input = _world.GetServices().input;
    return input != nullptr && IsPointOverUI(input->Position());
}

void UISystem::SetSelected(GameObject* object) {
    if (_selected.Get() == object) {
        return;
    }
    GameObject* previous = _selected.Get();
    // Stored before the handlers run, so they already see the new selection, and a handler that
    // selects the same object again returns at once instead of recursing.
    _selected = Ref<GameObject>(object);
    Execute<IDeselectHandler>(previous, [](IDeselectHandler& handler) { handler.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& handler) { handler.OnSelect(); });
}

// Keeps the chain from the hit object up to its root and reports only the differences. Moving from
// button A to button B in the same panel sends exit to A and enter to B, and nothing to the panel.
// A null hit gives an empty chain, so all that was hovered is exited.
void UISystem::UpdateHover(GameObject* hit) {
    std::vector<Ref<GameObject>> chain;
    for (Transform* node = hit != nullptr ? &hit->GetTransform() : nullptr; node != nullptr;
         node = node->Parent()) {
        chain.emplace_back(&node->GetGameObject());
    }
    auto contains = [](const std::vector<Ref<GameObject>>& list, GameObject* object) {
        return std::any_of(list.begin(), list.end(),
                           [&](const Ref<GameObject>& entry) { return entry.Get() == object; });
    };
    const auto previous = _hovered;
    // Replaced before the calls, with the old list copied, so that a handler causing another hover
    // update starts from the new chain.
    _hovered = chain;
    for (const auto& old : previous) {
        if (GameObject* object = old.Get(); object != nullptr && !contains(chain, object)) {
            Execute<IPointerExitHandler>(
                object, [&](IPointerExitHandler& handler) { handler.OnPointerExit(_pointer); });
        }
    }
    // Enters run from the root down, while the exits above ran from the innermost object up.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (GameObject* object = it->Get(); object != nullptr && !contains(previous, object)) {
            Execute<IPointerEnterHandler>(
                object, [&](IPointerEnterHandler& handler) { handler.OnPointerEnter(_pointer); });
        }
    }
}

void UISystem::Press(GameObject* hit) {
    _pressed = true;
    _pointer.pressPosition = _pointer.position;
    _pointer.eligibleForClick = true;
    _pointer.dragging = false;
    _pointer.used = false;
    // Pressing elsewhere drops the selection, while pressing within the selected object keeps it.
    // The pressed object is not selected here.
    if (FindHandler<ISelectHandler>(hit) != _selected.Get()) {
        SetSelected(nullptr);
    }
    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    if (press != nullptr) {
        Execute<IPointerDownHandler>(press,
                                     [&](IPointerDownHandler& handler) { handler.OnPointerDown(_pointer); });
    } else {
        // Without a down handler the click handler is remembered, so `Release` has an object to
        // compare with.
        press = FindHandler<IPointerClickHandler>(hit);
    }
    _pointer.pointerPress = Ref<GameObject>(press);
    // Only a candidate: dragging starts in `Move`, once the pointer has gone far enough.
    _pointer.pointerDrag = Ref<GameObject>(FindHandler<IDragHandler>(hit));
}

void UISystem::Move() {
    GameObject* drag = _pointer.pointerDrag.Get();
    if (drag == nullptr) {
        return;
    }
    if (!_pointer.dragging) {
        const glm::vec2 moved = _pointer.position - _pointer.pressPosition;
        // Squared lengths spare a root. A move of (6, 7) gives 85, below 100, and does nothing
        // yet; (6, 8) gives exactly 100 and starts the drag.
        if (moved.x * moved.x + moved.y * moved.y < DragThreshold * DragThreshold) {
            return;
        }
        _pointer.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& handler) { handler.OnBeginDrag(_pointer); });
        // When a list takes the drag from a button pressed inside it, the button gets its up now
        // and the click is lost. If the same object has both roles, it keeps the press and can
        // still be clicked.
        if (GameObject* press = _pointer.pointerPress.Get(); press != nullptr && press != drag) {
            Execute<IPointerUpHandler>(press,
                                       [&](IPointerUpHandler& handler) { handler.OnPointerUp(_pointer); });
            _pointer.pointerPress = nullptr;
            _pointer.eligibleForClick = false;
        }
    }
    Execute<IDragHandler>(drag, [&](IDragHandler& handler) { handler.OnDrag(_pointer); });
}

void UISystem::Release(GameObject* hit) {
    _pressed = false;
    GameObject* press = _pointer.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& handler) { handler.OnPointerUp(_pointer); });
    // Looked up from what lies under the pointer now, so a release beside the pressed object finds
    // another handler or none and sends no click.
    GameObject* click = FindHandler<IPointerClickHandler>(hit);
    if (press != nullptr && click == press && _pointer.eligibleForClick) {
        Execute<IPointerClickHandler>(
            click, [&](IPointerClickHandler& handler) { handler.OnPointerClick(_pointer); });
    }
    // End of drag comes after up and click, and before the fields are cleared, so handlers still
    // see `dragging` set.
    if (_pointer.dragging) {
        Execute<IEndDragHandler>(_pointer.pointerDrag.Get(),
                                 [&](IEndDragHandler& handler) { handler.OnEndDrag(_pointer); });
    }
    _pointer.pointerPress = nullptr;
    _pointer.pointerDrag = nullptr;
    _pointer.dragging = false;
    _pointer.eligibleForClick = false;
}

void UISystem::HandlePointerEvent(const PointerEvent& event) {
    // The delta needs the old position, so it is taken before that is overwritten.
    _pointer.delta = event.position - _pointer.position;
    _pointer.position = event.position;
    GameObject* hit = RaycastTop(event.position);
    _pointer.pointerCurrentRaycast = Ref<GameObject>(hit);
    // Hover is updated before the switch, so an object receives enter before the down of the same
    // event.
    UpdateHover(hit);
    switch (event.kind) {
        case PointerEventKind::Down:
            // A second down during a press is ignored, as is an up without one, so `Press` and
            // `Release` alternate.
            if (!_pressed) {
                Press(hit);
            }
            break;
        case PointerEventKind::Move:
            if (_pressed) {
                Move();
            }
            break;
        case PointerEventKind::Up:
            if (_pressed) {
                Release(hit);
            }
            break;
    }
}

void UISystem::UpdateSelected() {
    Execute<IUpdateSelectedHandler>(_selected.Get(),
                                    [](IUpdateSelectedHandler& handler) { handler.OnUpdateSelected(); });
}

int UISystem::Paint(Overlay2D& overlay) {
    const glm::ivec2 screen = ScreenSize();
    UIPainter painter(overlay, static_cast<float>(screen.y));
    for (Canvas* canvas : SortedCanvases()) {
        PaintTree(canvas->GetGameObject(), {}, painter);
    }
    return painter.QuadCount();
}

void UISystem::BeginFrame(World& world) {
    (void)world;
    // Laid out before the events, so hits are tested against this frame's boxes.
    Layout();
    if (const PointerInput* input = _world.GetServices().input) {
        for (const PointerEvent& event : input->FrameEvents()) {
            HandlePointerEvent(event);
        }
    }
    // Sent once a frame, even when there is no pointer input.
    UpdateSelected();
}

void UISystem::Render(World& world) {
    (void)world;
    if (Overlay2D* overlay = _world.GetServices().overlay) {
        // Repeated because handlers and component updates may have moved things since
        // `BeginFrame`. Without an overlay this pass is skipped as well.
        Layout();
        Paint(*overlay);
    }
}

}  // namespace engine::ui
