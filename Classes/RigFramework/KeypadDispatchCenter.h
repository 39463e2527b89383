#pragma once
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace engine {
class EventListenerKeyboard;
}

// The one owner of the engine's keyboard listener. A back-key release is offered to the
// registered delegates, the most recently registered first, until one answers true.
class KeypadDispatchCenter : public engine::Ref {
public:
    static constexpr int kListenerPriority = 1;

    // Made on the first call and kept for the whole run.
    static KeypadDispatchCenter* getInstance();

    // A delegate already in the list keeps its place: entering twice registers once.
    void addDelegate(engine::Ref* delegate);
    void removeDelegate(engine::Ref* delegate);
    bool hasDelegate(engine::Ref* delegate) const;
    size_t getDelegateCount() const { return _delegates.size(); }

    virtual void keyBackClicked();
    void keyMenuClicked() {}

    ~KeypadDispatchCenter() override;

private:
    KeypadDispatchCenter();
    // The listener is registered again when the engine's dispatcher has let it go.
    void listen();

    engine::Vector<engine::Ref*> _delegates;
    engine::EventListenerKeyboard* _listener = nullptr;
};
