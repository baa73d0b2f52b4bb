/*
 * Keeps a list of toggles and turns the rest off when one reports that it came on. The toggles
 * register themselves and call `NotifyToggleOn`; turning one off does not call back into the
 * group, so the exchange ends after one round.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/core/FieldReader.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine::ui {

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& toggle : _toggles) {
        if (toggle && toggle->IsOn()) {
            return toggle.Get();
        }
    }
    return nullptr;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::none_of(_toggles.begin(), _toggles.end(),
                     [&](const Ref<Toggle>& entry) { return entry.Get() == &toggle; })) {
        _toggles.emplace_back(&toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // References whose toggle is gone are swept out on the same pass.
    std::erase_if(_toggles, [&](const Ref<Toggle>& entry) { return !entry || entry.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // A copy: turning a toggle off calls listeners that may change the group.
    const auto toggles = _toggles;
    for (const auto& other : toggles) {
        // A listener may destroy a later toggle during the walk, so each reference is tested when
        // reached.
        if (other && other.Get() != &toggle) {
            other->SetIsOn(false);
        }
    }
}

void ToggleGroup::EnsureValidState() {
    if (!_allowSwitchOff && ActiveToggle() == nullptr) {
        for (const auto& toggle : _toggles) {
            if (toggle) {
                // The first living toggle in registration order is chosen, and its listeners are
                // called.
                toggle->SetIsOn(true);
                break;
            }
        }
    }
}

void ToggleGroup::ReadFields(FieldReader& reader) {
    reader.Read("allowSwitchOff", _allowSwitchOff);
}

}  // namespace engine::ui
