#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Editing keys that text fields act on; printable characters arrive as text instead.
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Return, Escape };

/// Keyboard text for text fields: UTF-8 text typed and editing keys pressed during one frame. The
/// application (or a test) queues what arrives; `BeginFrame` makes the queue the frame's input and
/// starts a new queue. Main thread only.
class KeyboardInput {
public:
    /// Text as the window system composed it (already in the keyboard's layout, UTF-8).
    void QueueText(std::string_view utf8) { _queuedText += utf8; }
    void QueueKey(EditKey key) { _queuedKeys.push_back(key); }

    void BeginFrame();

    /// Text typed during this frame, in order; empty when none.
    [[nodiscard]] const std::string& FrameText() const { return _frameText; }
    /// Editing keys pressed during this frame, in order.
    [[nodiscard]] const std::vector<EditKey>& FrameKeys() const { return _frameKeys; }

    /// A text field that takes typing claims the keyboard, so that the keys that otherwise steer,
    /// tap and pause edit its text instead; it gives the claim back when editing ends. Not owned.
    void ClaimTextFocus(const void* owner) { _textFocus = owner; }
    void ReleaseTextFocus(const void* owner) {
        if (_textFocus == owner) {
            _textFocus = nullptr;
        }
    }
    [[nodiscard]] bool HasTextFocus() const { return _textFocus != nullptr; }

private:
    std::string _queuedText;
    std::vector<EditKey> _queuedKeys;
    std::string _frameText;
    std::vector<EditKey> _frameKeys;
    const void* _textFocus = nullptr;
};

}  // namespace engine
