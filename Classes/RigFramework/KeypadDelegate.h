#pragma once

// Anything that wants the back key. Answer true when the key was handled: the search ends there.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual bool onBackKeyDown() { return false; }
};
