/*
 * Holds an on/off value and keeps its graphic, its group and its listeners in step with it. Clicks
 * and both public setters go through `Set`, which does nothing when the value stays the same.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn) {
        return;
    }
    // Stored before the group is told. The group then turns the others off through their own
    // `SetIsOn`, so their listeners run before this one's, even when `notify` is false.
    _isOn = on;
    if (on) {
        if (ToggleGroup* group = _group.Get()) {
            group->NotifyToggleOn(*this);
        }
    }
    ShowGraphic();
    if (notify) {
        _onValueChanged.Invoke(_isOn);
    }
}

void Toggle::ShowGraphic() {
    if (Graphic* graphic = _graphic.Get()) {
        graphic->SetEnabled(_isOn);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) {
        old->UnregisterToggle(*this);
    }
    _group = Ref<ToggleGroup>(group);
    if (group != nullptr) {
        group->RegisterToggle(*this);
        // A toggle that joins while on turns the group's others off, so the newcomer wins.
        if (_isOn) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = Ref<Graphic>(graphic);
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    if (!IsInteractable()) {
        return;
    }
    const ToggleGroup* group = _group.Get();
    if (_isOn && group != nullptr && !group->AllowSwitchOff()) {
        return;
    }
    SetIsOn(!_isOn);
}

void Toggle::ReadFields(FieldReader& reader) {
    Selectable::ReadFields(reader);
    reader.Read("isOn", _isOn);
    reader.Read("group", _group);
    reader.Read("graphic", _graphic);
}

void Toggle::Awake() {
    // `ReadFields` only fills in the reference; registration happens here.
    if (ToggleGroup* group = _group.Get()) {
        group->RegisterToggle(*this);
    }
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = _group.Get()) {
        group->UnregisterToggle(*this);
    }
}

}  // namespace engine::ui
