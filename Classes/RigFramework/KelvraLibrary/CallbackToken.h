#pragma once
#include <memory>
#include <utility>

// The asker's hold on an answer that comes later (the rating result, the album permission). The
// asker keeps a token as a member and hands its callback through guard(): once the token is gone
// (with its owner) or cancelled, the guarded callback does nothing, so a late answer never reaches
// a destroyed owner. Tokens and guarded callbacks belong to the engine thread, where the answers
// are delivered.
class CallbackToken {
public:
    CallbackToken() : _alive(std::make_shared<char>(0)) {}
    CallbackToken(const CallbackToken&) = delete;
    CallbackToken& operator=(const CallbackToken&) = delete;

    // Callbacks guarded so far do nothing from now on; later ones are guarded afresh.
    void cancel() { _alive = std::make_shared<char>(0); }

    // The callback, run only while this token lives and has not been cancelled since.
    template <typename F>
    auto guard(F callback) const {
        return [alive = std::weak_ptr<char>(_alive), callback = std::move(callback)](auto&&... args) {
            if (!alive.expired()) callback(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<char> _alive;
};
