#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Graphic;
class ToggleGroup;

/// An on/off control. A click flips it (within a group that does not allow all off, a click on the
/// one that is on leaves it on). Its `Graphic` (a check mark, a tab's highlight) shows while on.
/// `OnValueChanged` is called after every change of the value, with the new value.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    [[nodiscard]] bool IsOn() const { return _isOn; }
    /// Sets the value; a change turns the group's others off and calls `OnValueChanged`.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    [[nodiscard]] UIEvent<bool>& OnValueChanged() { return _onValueChanged; }
    [[nodiscard]] ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;
    void ReadFields(FieldReader& reader) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
    Ref<Graphic> _graphic;
    UIEvent<bool> _onValueChanged;
};

}  // namespace engine::ui
