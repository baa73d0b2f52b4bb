#pragma once

#include "engine/ui/EventTrigger.h"

#include <functional>

namespace game {

/// Pointer, selection and drag notifications of one interface object, handed to settable actions.
/// Each notification calls only its own fields, in the order listed; an unset field is skipped.
class EventTriggerListener final : public engine::ui::EventTrigger {
public:
    using VoidDelegate = std::function<void(engine::GameObject&)>;
    using DataDelegate = std::function<void(engine::GameObject&, engine::ui::PointerEventData&)>;

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;
    DataDelegate onDragStart;
    DataDelegate onDrag;
    DataDelegate onDragEnd;
    DataDelegate onPointDown;
    DataDelegate onPointUp;

    /// The listener of `go`, added first when it has none.
    static EventTriggerListener& Get(engine::GameObject& go);

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
    void OnPointerExit(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnSelect() override;
    void OnUpdateSelected() override;
    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;
};

}  // namespace game
