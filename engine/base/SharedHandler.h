#pragma once
#include <functional>
#include <memory>
#include <utility>

namespace engine::ui {

// A handler held so that a call keeps it alive while it runs: the handler may clear or
// replace itself from inside (the call in progress finishes on the old one), and a lambda's
// own state lasts from one call to the next.
template <typename... Args>
class SharedHandler {
public:
    using Function = std::function<void(Args...)>;

    SharedHandler() = default;
    SharedHandler& operator=(Function f) {
        _f = f ? std::make_shared<Function>(std::move(f)) : nullptr;
        return *this;
    }
    SharedHandler& operator=(std::nullptr_t) {
        _f.reset();
        return *this;
    }
    explicit operator bool() const { return _f != nullptr; }
    void operator()(Args... args) const {
        std::shared_ptr<Function> keep = _f;
        if (keep) (*keep)(args...);
    }

private:
    std::shared_ptr<Function> _f;
};

}  // namespace engine::ui
