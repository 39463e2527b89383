#pragma once
#include <jni.h>

#include "JniBinding.h"

// Bridge to the Java store-service object (com.kelvra.library.lumo.KLLumo): remote switches, the
// server clock, the rating entrance, the user centre and the outside store's more-games page.
class StoreServiceLumo {
public:
    static StoreServiceLumo* getInstance();

    bool init(JNIEnv* env, jobject object);
    bool isBound() const { return _java.bound(); }

    jlong getServerTime();
    bool showRatingntrance();
    void showUserCenter();
    void showOppoMoreGame();
    // True only when the Java side says the switch is on.
    bool getSwitchState(const char* name);

    static StoreServiceLumo* m_pInstance;

private:
    StoreServiceLumo();
    JniBinding _java;
};
