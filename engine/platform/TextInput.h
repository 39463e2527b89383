#pragma once
#include <functional>
#include <string>

namespace engine {

// Typed text from the platform (the desktop window's keyboard, a script's "text" line) to the
// edit field that has the focus. The field installs its handlers when it gains the focus and
// clears them when it loses it. Engine thread only.
class TextInput {
public:
    using TextHandler = std::function<void(const std::string& utf8)>;
    using DeleteHandler = std::function<void()>;

    static void setHandlers(TextHandler insertText, DeleteHandler deleteBackward = nullptr);
    static void clearHandlers();
    // True while a field listens (the desktop host then keeps Backspace for editing).
    static bool isActive();

    // False when no field listens.
    static bool insertText(const std::string& utf8);
    static bool deleteBackward();
};

}  // namespace engine
