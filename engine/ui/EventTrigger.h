/*
 * Answers ten event interfaces with empty methods, so a derived class overrides just the ones it
 * needs. Implementing an interface is what makes an object the receiver, so an object with this
 * component takes these events even where the method is left empty, and they do not travel on to
 * its ancestors.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

/// Receives every pointer, drag and selection event of its object; each does nothing here.
/// Derive from it to act on the ones you need.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public ISelectHandler,
                     public IUpdateSelectedHandler {
public:
    void OnPointerDown(PointerEventData& eventData) override { (void)eventData; }
    void OnPointerUp(PointerEventData& eventData) override { (void)eventData; }
    // A click on a child without a click handler climbs to this object and ends here, even when a
    // parent further up has a button.
    void OnPointerClick(PointerEventData& eventData) override { (void)eventData; }
    void OnPointerEnter(PointerEventData& eventData) override { (void)eventData; }
    void OnPointerExit(PointerEventData& eventData) override { (void)eventData; }
    void OnBeginDrag(PointerEventData& eventData) override { (void)eventData; }
    void OnDrag(PointerEventData& eventData) override { (void)eventData; }
    void OnEndDrag(PointerEventData& eventData) override { (void)eventData; }
    void OnSelect() override {}
    void OnUpdateSelected() override {}
};

}  // namespace engine::ui
