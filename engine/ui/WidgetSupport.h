#pragma once
// What the widgets share: pictures into sprites, labels, UTF-8 counting, the text focus.
#include <string>

#include "engine/text/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui::support {

// Makes the sprite show the picture: a file (or a texture cache key), or a sprite frame name.
// False, with the sprite unchanged, for an empty name or a picture that cannot be loaded (the
// cache logs the latter).
bool loadSpriteTexture(Sprite* sprite, const std::string& name, Widget::TextureResType type);
// The natural size of what the sprite shows (zero when it shows nothing).
Size spriteSize(const Sprite* sprite, bool loaded);
// Centres the sprite in a box of the given size and scales it to fill the box.
void fitSprite(Sprite* sprite, const Size& box, const Size& natural);

// A label in the named font: the file when one of that name exists, else the system font.
// Null when no font at all can be opened.
Label* makeLabel(const std::string& text, const std::string& fontName, float fontSize);

// Code points in UTF-8 text (malformed bytes count as the replacement characters they become).
size_t utf8Length(const std::string& text);
// The first n code points (malformed bytes come back as U+FFFD when the text is cut).
std::string utf8Prefix(const std::string& text, size_t n);
// Drops the last code point; false when the text is empty.
bool utf8PopBack(std::string& text);

}  // namespace engine::ui::support

namespace engine::ui::support {

// The one field that takes typed text (engine::TextInput delivers to it). Acquiring the focus
// takes it from the field that had it, which is told through focusLost.
class TextFocus {
public:
    class Client {
    public:
        virtual ~Client() = default;
        virtual void insertText(const std::string& utf8) = 0;
        virtual void deleteBackward() = 0;
        virtual void focusLost() = 0;
    };

    static void acquire(Client* client);
    // Only when the client has the focus; focusLost is not called.
    static void release(Client* client);
    static Client* current();
};

}  // namespace engine::ui::support
