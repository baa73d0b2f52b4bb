/*
 * Forwards the engine's pointer, selection and drag callbacks to the actions set on the listener.
 * Each override passes its field and the owning object to one of the two Call overloads, which
 * skip an empty action, since calling an empty std::function throws. Click, enter, exit and
 * selection actions receive only the object, while drag actions also receive the event data.
 */
#include "game/ui/EventTriggerListener.h"

#include "engine/core/GameObject.h"

namespace game {
namespace {

// Copies: an action may rebind the field it was called through.
void Call(const EventTriggerListener::VoidDelegate& action, engine::GameObject& go) {
    if (action) {
        const auto copy = action;
        copy(go);
    }
}

void Call(const EventTriggerListener::DataDelegate& action, engine::GameObject& go,
          engine::ui::PointerEventData& eventData) {
    if (action) {
        const auto copy = action;
        copy(go, eventData);
    }
}

}  // namespace

EventTriggerListener& EventTriggerListener::Get(engine::GameObject& go) {
    // A second call for the same object finds the component added by the first, so callers share
    // one listener and setting a field replaces the action set there earlier.
    if (auto* listener = go.GetComponent<EventTriggerListener>()) {
        return *listener;
    }
    return go.AddComponent<EventTriggerListener>();
}

void EventTriggerListener::OnPointerClick(engine::ui::PointerEventData&) {
    Call(onClick, GetGameObject());
}

void EventTriggerListener::OnPointerDown(engine::ui::PointerEventData& eventData) {
    Call(onDown, GetGameObject());
    // This field is read only after onDown has run, so an action that onDown sets here is already
    // called for the same press.
    Call(onPointDown, GetGameObject(), eventData);
}

void EventTriggerListener::OnPointerEnter(engine::ui::PointerEventData&) {
    Call(onEnter, GetGameObject());
}

void EventTriggerListener::OnPointerExit(engine::ui::PointerEventData&) {
    Call(onExit, GetGameObject());
}

void EventTriggerListener::OnPointerUp(engine::ui::PointerEventData& eventData) {
    Call(onUp, GetGameObject());
    Call(onPointUp, GetGameObject(), eventData);
}

void EventTriggerListener::OnSelect() {
    Call(onSelect, GetGameObject());
}

void EventTriggerListener::OnUpdateSelected() {
    Call(onUpdateSelect, GetGameObject());
}

void EventTriggerListener::OnBeginDrag(engine::ui::PointerEventData& eventData) {
    Call(onDragStart, GetGameObject(), eventData);
}

void EventTriggerListener::OnDrag(engine::ui::PointerEventData& eventData) {
    Call(onDrag, GetGameObject(), eventData);
}

void EventTriggerListener::OnEndDrag(engine::ui::PointerEventData& eventData) {
    Call(onDragEnd, GetGameObject(), eventData);
}

}  // namespace game
