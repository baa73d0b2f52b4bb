/*
 * Edits one line of UTF-8 text kept as bytes, with the caret as a byte offset that moves by whole
 * characters. Text set by code and text typed by the user both pass through `Insert`, which
 * filters and limits them, while the editing keys change the text directly in `OnUpdateSelected`.
 * `Refresh` then copies the result to the text component, so the caret bar stays out of the stored
 * text. Selection opens an edit and claims the keyboard; `EndEdit` closes it, whether reached by
 * deselection, disabling or an ending key.
 */
#include "engine/ui/InputField.h"

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/input/KeyboardInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace engine::ui {
namespace {

// Counts the bytes that are not of the form 10xxxxxx, which UTF-8 keeps for continuation bytes:
// "é" takes two bytes and counts once.
std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

// Steps back over continuation bytes to the start of the character before `at`: in "aé" (three
// bytes) 3 gives 1, and 1 gives 0.
std::size_t PreviousBoundary(std::string_view text, std::size_t at) {
    if (at == 0) {
        return 0;
    }
    --at;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
        --at;
    }
    return at;
}

std::size_t NextBoundary(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return text.size();
    }
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
        ++at;
    }
    return at;
}

}  // namespace

// `at` is the byte offset where the character would go; only the minus sign depends on it.
bool InputField::Accepts(char32_t code, std::size_t at) const {
    if (code < 0x20) {
        return false;  // a one-line field takes no control characters or line breaks
    }
    switch (_contentType) {
        case ContentType::Standard:
            return true;
        case ContentType::IntegerNumber:
            return (code >= '0' && code <= '9') ||
                   (code == '-' && at == 0 && _text.find('-') == std::string::npos);
        case ContentType::DecimalNumber:
            return (code >= '0' && code <= '9') ||
                   (code == '-' && at == 0 && _text.find('-') == std::string::npos) ||
                   (code == '.' && _text.find('.') == std::string::npos);
    }
    return false;
}

// Empties the field and feeds the text in as if typed. In an integer field "12a-3" becomes "123":
// the letter is refused, and so is the minus, because the caret is no longer at 0.
void InputField::SetTextWithoutNotify(std::string text) {
    const std::string typed = std::move(text);
    _text.clear();
    _caret = 0;
    Insert(typed);
}

void InputField::SetText(std::string text) {
    const std::string before = _text;
    SetTextWithoutNotify(std::move(text));
    // Compared after filtering, so a text that filters down to the present one raises no event.
    if (_text != before) {
        _onValueChanged.Invoke(_text);
    }
}

void InputField::Insert(std::string_view typed) {
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t next = NextBoundary(typed, i);
        const std::string_view character = typed.substr(i, next - i);
        i = next;
        const auto lead = static_cast<unsigned char>(character[0]);
        const char32_t code = lead < 0x80 ? lead : 0x80;  // only ASCII matters to the filters
        if (!Accepts(code, _caret)) {
            continue;
        }
        // The limit counts characters, not bytes. A refused character is merely skipped, but a
        // full field drops all the remaining input.
        if (_characterLimit > 0 && CodePointCount(_text) >= static_cast<std::size_t>(_characterLimit)) {
            break;
        }
        _text.insert(_caret, character);
        _caret += character.size();
    }
    Refresh();
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = Ref<Text>(text);
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = Ref<Graphic>(placeholder);
    Refresh();
}

void InputField::Refresh() {
    if (Text* text = _textComponent.Get()) {
        std::string shown = _text;
        // The bar shows during the first half of each second counted by `_blink`.
        if (_focused && std::fmod(_blink, 1.0f) < 0.5f) {
            shown.insert(std::min(_caret, shown.size()), "|");
        }
        text->SetText(std::move(shown));
    }
    if (Graphic* placeholder = _placeholder.Get()) {
        placeholder->SetEnabled(_text.empty() && !_focused);
    }
}

void InputField::OnSelect() {
    if (!IsInteractable()) {
        return;
    }
    _focused = true;
    if (auto* keyboard = GetWorld().GetServices().keyboard) {
        keyboard->ClaimTextFocus(this);
    }
    _caret = _text.size();
    // Zero lies in the visible half of the blink, so the caret shows at once.
    _blink = 0.0f;
    Refresh();
}

void InputField::OnDeselect() {
    // A field that was not interactable when selected took no focus, so it raises no end event
    // here.
    if (_focused) {
        EndEdit();
    }
}

void InputField::OnDisable() {
    if (_focused) {
        EndEdit();
    }
    Selectable::OnDisable();
}

void InputField::EndEdit() {
    // Cleared first, so that `Refresh` draws no caret, listeners find the field unfocused, and a
    // later `OnDeselect` or `OnDisable` does not end the same edit twice.
    _focused = false;
    if (auto* keyboard = GetWorld().GetServices().keyboard) {
        keyboard->ReleaseTextFocus(this);
    }
    Refresh();
    _onEndEdit.Invoke(_text);
}

void InputField::OnUpdateSelected() {
    if (!_focused) {
        return;
    }
    const KeyboardInput* keyboard = GetWorld().GetServices().keyboard;
    if (keyboard == nullptr) {
        return;
    }
    // Kept so that a frame with several keys and typed text raises at most one change event, and
    // none if the text ends up as it was.
    const std::string before = _text;
    bool ended = false;
    for (const EditKey key : keyboard->FrameKeys()) {
        switch (key) {
            case EditKey::Backspace:
                if (_caret > 0) {
                    const std::size_t from = PreviousBoundary(_text, _caret);
                    _text.erase(from, _caret - from);
                    _caret = from;
                }
                break;
            case EditKey::Delete:
                if (_caret < _text.size()) {
                    _text.erase(_caret, NextBoundary(_text, _caret) - _caret);
                }
                break;
            case EditKey::Left:
                _caret = PreviousBoundary(_text, _caret);
                break;
            case EditKey::Right:
                _caret = NextBoundary(_text, _caret);
                break;
            case EditKey::Home:
                _caret = 0;
                break;
            case EditKey::End:
                _caret = _text.size();
                break;
            case EditKey::Return:
            case EditKey::Escape:
                // Only noted here: the frame's text still goes in, and its change event is raised,
                // before the edit ends.
                ended = true;
                break;
        }
    }
    if (!keyboard->FrameText().empty()) {
        Insert(keyboard->FrameText());
    }
    Refresh();
    if (_text != before) {
        _onValueChanged.Invoke(_text);
    }
    if (ended) {
        if (auto* system = GetWorld().GetServices().ui;
            system != nullptr && system->Selected() == &GetGameObject()) {
            system->SetSelected(nullptr);  // deselecting ends the edit
        } else {
            EndEdit();
        }
    }
}

void InputField::Update() {
    if (_focused) {
        const bool shownBefore = std::fmod(_blink, 1.0f) < 0.5f;
        _blink += GetWorld().GetTime().UnscaledDeltaTime();
        // Redraws only when the caret switches between shown and hidden, as when `_blink` goes
        // from 0.48 to 0.52.
        if ((std::fmod(_blink, 1.0f) < 0.5f) != shownBefore) {
            Refresh();
        }
    }
}

void InputField::ReadFields(FieldReader& reader) {
    Selectable::ReadFields(reader);
    reader.Read("text", _text);
    reader.Read("contentType", _contentType);
    reader.Read("characterLimit", _characterLimit);
    reader.Read("textComponent", _textComponent);
    reader.Read("placeholder", _placeholder);
}

void InputField::Start() {
    Refresh();
}

}  // namespace engine::ui
