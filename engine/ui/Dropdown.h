#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>
#include <vector>

namespace engine::ui {

class Text;

/// A drop-down list of text options. A click opens the list below it, on top of everything in its
/// canvas, with a full-screen blocker behind it; a click on an option chooses it (the caption shows
/// it, `OnValueChanged` is called with its position when the value changed) and a click elsewhere
/// closes the list. The list's rows use the caption's font and size.
class Dropdown final : public Selectable, public IPointerClickHandler {
public:
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);
    [[nodiscard]] const std::vector<std::string>& Options() const { return _options; }
    [[nodiscard]] int Value() const { return _value; }
    /// Kept within the options; calls `OnValueChanged` when it changed.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    /// Shows the chosen option's text in the caption.
    void RefreshShownValue();
    void SetCaptionText(Text* caption) { _captionText = Ref<Text>(caption); }
    [[nodiscard]] UIEvent<int>& OnValueChanged() { return _onValueChanged; }

    void Show();
    void Hide();
    [[nodiscard]] bool IsExpanded() const { return static_cast<bool>(_list); }
    /// The open list's option rows (each with a button), for tests and tools; empty when closed.
    [[nodiscard]] std::vector<GameObject*> ShownRows() const;

    void OnPointerClick(PointerEventData& eventData) override;
    void ReadFields(FieldReader& reader) override;
    void OnDisable() override;

private:
    std::vector<std::string> _options;
    int _value = 0;
    Ref<Text> _captionText;
    float _itemHeight = 60.0f;
    Color _listColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color _itemTextColor{0.1f, 0.1f, 0.1f, 1.0f};
    UIEvent<int> _onValueChanged;
    Ref<GameObject> _list;
    Ref<GameObject> _blocker;
};

}  // namespace engine::ui
