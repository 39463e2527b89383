#pragma once
#include <jni.h>

#include <string>
#include <vector>

// The test process's Java VM: made on first use on the calling (engine) thread, with the stand-in
// host and the lookup variants on its class path and the game library loaded by System.load.
// A VM (like the bridges' singletons) lives as long as its process: ctest runs every test case in
// a process of its own.
namespace jvm {

JNIEnv* env();

// A new object of the class (default constructor) as a global reference, or its bound form:
// a stand-in that has called its own nativeInit.
jobject make(const char* className);
jobject makeBound(const char* className);

// Calls on an object or class; a Java exception fails the test.
void call(jobject object, const char* method, const char* signature, ...);
bool callBool(jobject object, const char* method, const char* signature, ...);

// Scripting the stand-ins' static fields.
void setStatic(const char* className, const char* field, bool value);
void setStatic(const char* className, const char* field, int value);
void setStatic(const char* className, const char* field, long long value);
void setStatic(const char* className, const char* field, const char* value);  // null for null
void setStaticBoxed(const char* className, const char* field, const char* boxedBool);  // "true"/"false"/null
void putStatic(const char* className, const char* mapField, const char* key, bool value);
void putStatic(const char* className, const char* mapField, const char* key, int value);

// The calls recorded by the stand-ins since the last take (and the threads they came from).
std::vector<std::string> takeCalls();
std::vector<std::string> callThreads();
// Waits for the simulated host's own threads.
void awaitHost();
// Makes the stand-ins' method "Owner.method" throw from now on (null: none throws).
void throwOn(const char* call);

// Stand-in class names.
inline constexpr const char* kAds = "com/kelvra/library/lumo/ads/KLAdsManager";
inline constexpr const char* kPrivacy = "com/kelvra/privacy/KLPrivacyManager";
inline constexpr const char* kSystem = "com/common/android/systemfunction/QVSystemFunction";
inline constexpr const char* kStore = "com/kelvra/library/lumo/KLLumo";
inline constexpr const char* kSocial = "com/common/android/social_network/SocialNetworkCenter";
inline constexpr const char* kAnalytics = "com/kelvra/library/analyticssdk/QVAnalytics";

}  // namespace jvm
