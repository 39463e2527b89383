/*
 * Puts pictures into sprites by file, cache key or frame name, fits them to a box, makes labels,
 * cuts UTF-8 text by code point and routes typed text to one focused client. The sprite and text
 * helpers keep no state of their own. The focus is a single shared pointer: acquiring it installs
 * the input handlers, which look the pointer up at each delivery, and releasing it removes them.
 */
#include "engine/ui/WidgetSupport.h"

#include "engine/2d/SpriteFrameCache.h"
#include "engine/text/TextLayout.h"
#include "engine/base/Log.h"
#include "engine/renderer/TextureCache.h"

namespace engine::ui::support {

bool loadSpriteTexture(Sprite* sprite, const std::string& name, Widget::TextureResType type) {
    if (!sprite || name.empty()) return false;
    if (type == Widget::TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (!frame) {
            ENGINE_LOGW("ui: no sprite frame named %s", name.c_str());
            return false;
        }
        sprite->setSpriteFrame(frame);
        return true;
    }
    // A picture already in the cache under that key (one made at run time, say) is used as it is.
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* texture = cache->getTextureForKey(name);
    if (!texture) texture = cache->addImage(name);
    if (!texture) return false;
    sprite->setTexture(texture);
    sprite->setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    return true;
}

Size spriteSize(const Sprite* sprite, bool loaded) {
    return (sprite && loaded) ? sprite->getContentSize() : Size::ZERO;
}

void fitSprite(Sprite* sprite, const Size& box, const Size& natural) {
    if (!sprite) return;
    sprite->setPosition(box.width * 0.5f, box.height * 0.5f);
    // Each axis scales on its own, so proportions may change: a natural 100 x 50 in a 200 x 200
    // box gets scales 2 and 4. A zero natural side keeps scale 1 and avoids dividing by zero.
    const float sx = natural.width > 0.f ? box.width / natural.width : 1.f;
    const float sy = natural.height > 0.f ? box.height / natural.height : 1.f;
    sprite->setScale(sx, sy);
}

Label* makeLabel(const std::string& text, const std::string& fontName, float fontSize) {
    Label* label = Label::createWithSystemFont(text, fontName, fontSize > 0.f ? fontSize : 12.f);
    if (!label) ENGINE_LOGE("ui: no font for a label (asked for \"%s\")", fontName.c_str());
    return label;
}

size_t utf8Length(const std::string& text) { return engine::utf8Length(text); }

std::string utf8Prefix(const std::string& text, size_t n) {
    std::u32string cps;
    utf8ToUtf32(text, &cps);
    // Text that is short enough comes back byte for byte, without the round trip through UTF-32.
    if (cps.size() <= n) return text;
    cps.resize(n);
    return utf32ToUtf8(cps);
}

bool utf8PopBack(std::string& text) {
    if (text.empty()) return false;
    std::u32string cps;
    utf8ToUtf32(text, &cps);
    cps.pop_back();
    text = utf32ToUtf8(cps);
    return true;
}

}  // namespace engine::ui::support

#include "engine/platform/TextInput.h"

namespace engine::ui::support {

namespace {
TextFocus::Client*& focused() {
    static TextFocus::Client* client = nullptr;
    return client;
}
}  // namespace

void TextFocus::acquire(Client* client) {
    if (!client || focused() == client) return;
    Client* previous = focused();
    // The pointer moves before the previous client is told, so a release() from inside its
    // focusLost finds another holder and leaves the handlers in place.
    focused() = client;
    TextInput::setHandlers(
        [](const std::string& utf8) {
            if (Client* c = focused()) c->insertText(utf8);
        },
        [] {
            if (Client* c = focused()) c->deleteBackward();
        });
    if (previous) previous->focusLost();
}

// Only a raw pointer is kept, so a client that has the focus must release it before it is
// destroyed.
void TextFocus::release(Client* client) {
    if (!client || focused() != client) return;
    focused() = nullptr;
    TextInput::clearHandlers();
}

TextFocus::Client* TextFocus::current() { return focused(); }

}  // namespace engine::ui::support
