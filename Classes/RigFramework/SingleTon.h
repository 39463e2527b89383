#pragma once

// One instance of T, built on the first getInstance() call (thread-safe) and destroyed at exit.
template <typename T>
class SingleTon {
public:
    static T* getInstance() {
        static T instance;
        return &instance;
    }

protected:
    SingleTon() = default;
    ~SingleTon() = default;
    SingleTon(const SingleTon&) = delete;
    SingleTon& operator=(const SingleTon&) = delete;
};
