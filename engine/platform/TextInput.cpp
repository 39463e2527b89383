/*
 * Holds one pair of handlers for the whole process and forwards typed text and deletions to it,
 * reporting false when the handler needed is empty.
 */
#include "engine/platform/TextInput.h"

namespace engine {
namespace {
struct Handlers {
    TextInput::TextHandler insert;
    TextInput::DeleteHandler erase;
};
Handlers& handlers() {
    static Handlers h;
    return h;
}
}  // namespace

void TextInput::setHandlers(TextHandler insertText, DeleteHandler deleteBackward) {
    // Replaces both handlers at once, so none of the previous pair remains.
    handlers() = {std::move(insertText), std::move(deleteBackward)};
}

void TextInput::clearHandlers() { handlers() = {}; }

bool TextInput::isActive() { return static_cast<bool>(handlers().insert); }

bool TextInput::insertText(const std::string& utf8) {
    // A copy: the handler may move the focus and replace itself.
    TextHandler h = handlers().insert;
    if (!h) return false;
    h(utf8);
    return true;
}

bool TextInput::deleteBackward() {
    // Copied as in insertText; it may be empty while isActive() is true.
    DeleteHandler h = handlers().erase;
    if (!h) return false;
    h();
    return true;
}

}  // namespace engine
