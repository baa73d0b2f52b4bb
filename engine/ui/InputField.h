#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace engine::ui {

class Graphic;
class Text;

/// What a text field accepts: anything, whole numbers (digits, a leading minus), or decimal numbers
/// (digits, one point, a leading minus).
enum class ContentType { Standard = 0, IntegerNumber = 2, DecimalNumber = 3 };

/// A one-line text field. A press selects it and it takes the keyboard's text (`KeyboardInput`)
/// while selected: typed characters are inserted at the caret, backspace and delete remove one
/// character, left/right/home/end move the caret, return or escape ends the editing (and deselects).
/// `OnValueChanged` follows every change of the text; `OnEndEdit` comes when the editing ends.
/// The text shows in `TextComponent` with a caret while editing; `Placeholder` shows while empty.
class InputField final : public Selectable, public IUpdateSelectedHandler {
public:
    [[nodiscard]] const std::string& GetText() const { return _text; }
    /// Sets the text (filtered by the content type and cut to the limit) and calls `OnValueChanged`
    /// when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    [[nodiscard]] ContentType GetContentType() const { return _contentType; }
    void SetContentType(ContentType type) { _contentType = type; }
    /// Characters at most; 0: no limit.
    void SetCharacterLimit(int limit) { _characterLimit = limit; }
    void SetTextComponent(Text* text);
    void SetPlaceholder(Graphic* placeholder);
    [[nodiscard]] bool IsFocused() const { return _focused; }
    [[nodiscard]] UIEvent<const std::string&>& OnValueChanged() { return _onValueChanged; }
    [[nodiscard]] UIEvent<const std::string&>& OnEndEdit() { return _onEndEdit; }

    void OnSelect() override;
    void OnDisable() override;
    void OnDeselect() override;
    void OnUpdateSelected() override;
    void ReadFields(FieldReader& reader) override;
    void Start() override;
    void Update() override;

private:
    void Insert(std::string_view typed);
    void Refresh();
    void EndEdit();
    [[nodiscard]] bool Accepts(char32_t code, std::size_t at) const;

    std::string _text;
    ContentType _contentType = ContentType::Standard;
    int _characterLimit = 0;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    bool _focused = false;
    std::size_t _caret = 0;  // byte offset, on a character boundary
    float _blink = 0.0f;
    UIEvent<const std::string&> _onValueChanged;
    UIEvent<const std::string&> _onEndEdit;
};

}  // namespace engine::ui
