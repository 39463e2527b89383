#pragma once

// One instance of T, built on the first getInstance() call and destroyed at process exit.
// The function-local static makes two racing first calls safe: only one constructs.
// A class derives publicly from SingleTon<T> and befriends it when its constructor is private.
template <typename T>
class SingleTon {
public:
    virtual ~SingleTon() {}

    static T* getInstance() {
        static T instance;
        return &instance;
    }

protected:
    SingleTon() {}
    SingleTon(const SingleTon&) = delete;
    SingleTon& operator=(const SingleTon&) = delete;
};
