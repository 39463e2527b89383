/*
 * Carries the game's calls to a Java host object through JNI and brings the host's answers back to
 * the engine thread. nativeInit binds the host and the methods of kMethods to the single instance;
 * a call then works on a snapshot of that binding, or logs and falls back when there is none.
 * Rating and album answers enter through the native functions, which post to EngineThread, where
 * the waiting callbacks run. One mutex guards the instance pointer, another keeps binding and
 * deletion apart, and a generation count lets a late destroy spare a newer binding.
 */
#include "SystemFunctionManager.h"

#include <mutex>

#include "JNIHelper.h"
#include "JniLog.h"
#include "JniScope.h"
#include "engine/2d/Director.h"
#include "engine/base/EngineThread.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"

namespace {

// The values index kMethods, so a new method needs the same position in both lists. A row in the
// wrong place would call another Java method, perhaps with the wrong signature.
enum Method : size_t {
    kSendEmail,
    kPopAlertDialog,
    kMakeToast,
    kShowMoreGame,
    kShowPrivacy,
    kGo2MarketDetail,
    kRating,
    kContactUs,
    kSendEmailAndAssetPic,
    kSendEmailAndFilePic,
    kGetSdCardPath,
    kCheckNetworkAvailable,
    kIsTabletAvailable,
    kDensityScale,
    kRateUs,
    kNewsBlast,
    kRefreshDCIM,
    kListAssetFiles,
    kSetMultipleTouchEnabled,
    kCheckAlbumPermission,
    kIsMultipleTouchEnabled,
    kGetAppVersionString,
    kMethodCount
};

// Looked up in this order; the first missing one ends initialisation. The rate-us entry is the
// same Java method as rating.
const JniMethodInfo kMethods[kMethodCount] = {
    {"sendMailByIntent", "(Ljava/lang/String;Ljava/lang/String;)V", "get Method SendEmail id Failed!"},
    {"popAlertDialog", "(Ljava/lang/String;Ljava/lang/String;)V", "get Method popAlertDialog id Failed!"},
    {"makeToast", "(Ljava/lang/String;)V", "get Method makeToast id Failed!"},
    {"showMoreGame", "()V", "get Method ShowMoreGame id Failed!"},
    {"showPrivacy", "()V", "get Method showPrivacy id Failed!"},
    {"go2MarketDetail", "()V", "get MethodGo2MarketDetail id Failed!"},
    {"rating", "()V", "get MethodRating id Failed!"},
    {"contactUs", "()V", "get MethodContactUs id Failed!"},
    {"sendEmailAndAssetPic", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
     "get MethodSendEmailAndAssetPic id Failed!"},
    {"sendEmailAndFilePic", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
     "get MethodSendEmailAndFilePic id Failed!"},
    {"getSdCardPath", "()Ljava/lang/String;", "get MethodGetSdCardPath id Failed!"},
    {"checkNetworkAvailable", "()Z", "get MethodCheckNetworkAvailable id Failed!"},
    {"isTabletAvailable", "()Z", "get MethodIsTableAvailable id Failed!"},
    {"densityScale", "()F", "get MethodDensityScale id Failed!"},
    {"rating", "()V", "get MethodRateUs id Failed!"},
    {"newsBlast", "()V", "get MethodNewsBlast id Failed!"},
    {"refreshDCIM", "(Ljava/lang/String;)V", "get MethodRefreshDCIM id Failed!"},
    {"listAssetFiles", "(Ljava/lang/String;)I", "get MethodListAsset id Failed!"},
    {"setMultipleTouchEnabled", "(Z)V", "get MethodSetMultipleTouchEnabled id Failed!"},
    {"checkAlbumPermission", "()V", "get MethodCheckPermission id Failed!"},
    {"isMultipleTouchEnabled", "()Z", "get MethodIsMultipleTouchEnabled id Failed!"},
    {"getAppVersionString", "()Ljava/lang/String;", "get MethodGetAppVersionString id Failed!"},
};

// Guards the pointer alone and is held briefly. It is not recursive, so nothing that calls
// getInstance or current may run under it.
std::mutex g_instanceMutex;
SystemFunctionManager* g_instance = nullptr;
// Counts successful bindings. A destroy request remembers the value, and a different value later
// shows that a new host has been bound since.
std::atomic<unsigned> g_generation{0};
// Held by a nativeInit (Java thread) while it binds and by a destroy (engine thread) while it
// deletes, so that an instance is never deleted under an init still working on it.
std::mutex g_lifeMutex;

}  // namespace

// Creates the instance when there is none, so a call after a destroy gets a fresh, unbound one
// that answers with fallbacks. The lock ends with the return: the pointer is good until a destroy,
// which nativeDestroy runs on the engine thread.
SystemFunctionManager* SystemFunctionManager::getInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) g_instance = new SystemFunctionManager();
    return g_instance;
}

// Does not create an instance, unlike getInstance. Posted answers use it, so one that arrives
// after a destroy finds null and is dropped.
SystemFunctionManager* SystemFunctionManager::current() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    return g_instance;
}

void SystemFunctionManager::destroy() {
    std::lock_guard<std::mutex> life(g_lifeMutex);
    destroyLocked();
}

void SystemFunctionManager::destroyUnlessRebound(unsigned generation) {
    std::lock_guard<std::mutex> life(g_lifeMutex);
    // Compared under the life lock, so a nativeInit has either finished binding or not begun. If
    // the request saw generation 1 and a new host has raised it to 2, the instance stays.
    if (g_generation.load() == generation) destroyLocked();
}

// The caller must hold g_lifeMutex. The pointer is cleared under the instance lock but the object
// is deleted outside it, so another thread gets a new instance instead of one being torn down, and
// the destructor does not run under that lock.
void SystemFunctionManager::destroyLocked() {
    SystemFunctionManager* instance = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_instanceMutex);
        instance = g_instance;
        g_instance = nullptr;
    }
    delete instance;
}

unsigned SystemFunctionManager::bindGeneration() { return g_generation.load(); }

SystemFunctionManager::SystemFunctionManager() : _java(kMethods, kMethodCount) {}

SystemFunctionManager::~SystemFunctionManager() {
    // Requests still waiting for their answer will not get one from this instance.
    if (!_albumCallbacks.empty()) {
        // Moved into a local that the task copies, since the task may run when this object no
        // longer exists.
        auto waiting = std::move(_albumCallbacks);
        engine::EngineThread::post([waiting] {
            for (const auto& callback : waiting) callback(false);
        });
    }
}

bool SystemFunctionManager::init(JNIEnv* env, jobject object) {
    JNI_LOGE("bool SystemFunctionManager::init(JNIEnv*, jobject)");
    if (!_java.bind(env, object, {"get WNSystemFunction class Failed!", "Cache stSFJava Failed!"})) return false;
    // Raised only after a successful bind, so a failed init does not hold off a destroy that is
    // already waiting.
    g_generation.fetch_add(1);
    return true;
}

// One snapshot of the binding per call (SF_REQUIRE takes it, SF_CALL uses it): the object and
// the method come from the same binding, which stays alive until the call is over.
#define SF_REQUIRE(line, fallback)     \
    const auto java = _java.get();     \
    if (!java) {                       \
        JNI_LOGE("%s", line);          \
        return fallback;               \
    }

// Needs the local named java that SF_REQUIRE or the method itself declares. Returning the call's
// result also works in void methods, because a void expression may be returned there. __VA_OPT__
// drops the comma when the Java method takes no arguments.
#define SF_CALL(kind, which, ...)                                          \
    JniScope scope(kMethods[which].name);                                  \
    return scope.kind(java.object(), java.method(which) __VA_OPT__(, ) __VA_ARGS__)

// A call whose Java method threw (or that found no environment) answers as an unbound bridge.
#define SF_ANSWER_OR(kind, which, fallback, ...)                                                      \
    JniScope scope(kMethods[which].name);                                                             \
    const auto answer = scope.kind(java.object(), java.method(which) __VA_OPT__(, ) __VA_ARGS__);     \
    return scope && !scope.threw() ? answer : (fallback)

#define SF_TRACE() JNI_LOGE("%s %s", __FILE__, __func__)

void SystemFunctionManager::sendEmail(const char* subject, const char* body) {
    // The empty second argument turns the macro's early exit into a plain return, as a void method
    // needs.
    SF_REQUIRE("SystemFunctionManager::sendEmail() failed!", );
    SF_CALL(callVoid, kSendEmail, subject, body);
}

void SystemFunctionManager::popAlertDialog(const char* title, const char* message) {
    const auto java = _java.get();
    if (!java) {
        JNI_LOGE("SystemFunctionManager::popAlertDialog() failed!");
        JNI_LOGE("pop error!stSFJava is null");
        return;
    }
    // The method id is checked separately from the binding, so the log tells a missing host from a
    // missing method.
    if (!java.method(kPopAlertDialog)) {
        JNI_LOGE("pop error!MethodPopAlertDialog is null");
        return;
    }
    SF_CALL(callVoid, kPopAlertDialog, title, message);
}

void SystemFunctionManager::makeToast(const char* text) {
    SF_REQUIRE("SystemFunctionManager::makeToast() failed!", );
    SF_CALL(callVoid, kMakeToast, text);
}

void SystemFunctionManager::showMoreGame() {
    SF_REQUIRE("SystemFunctionManager::showMoreGame() failed!", );
    SF_CALL(callVoid, kShowMoreGame);
}

void SystemFunctionManager::showPrivacy() {
    SF_REQUIRE("SystemFunctionManager::showPrivacy() failed!", );
    SF_CALL(callVoid, kShowPrivacy);
}

// Both fields are also used by the task that OnRatingResult posts, without a lock, so this belongs
// on the engine thread. An empty callback keeps the earlier one. Two requests before an answer
// share it, and the callback given last is the one that runs.
void SystemFunctionManager::go2MarketDetail(std::function<void()> callback) {
    SF_REQUIRE("SystemFunctionManager::Go2MarketDetail() failed!", );
    if (callback) _ratingCallback = std::move(callback);
    // Raised before the Java call, because the host may report its result while that call is still
    // running.
    _ratingRequested = true;
    SF_CALL(callVoid, kGo2MarketDetail);
}

void SystemFunctionManager::rating() {
    SF_REQUIRE("SystemFunctionManager::rating() failed!", );
    SF_CALL(callVoid, kRating);
}

void SystemFunctionManager::rateUs() {
    SF_REQUIRE("SystemFunctionManager::rateUs() failed!", );
    SF_CALL(callVoid, kRateUs);
}

void SystemFunctionManager::contactUs() {
    SF_REQUIRE("SystemFunctionManager::ContactUs() failed!", );
    SF_CALL(callVoid, kContactUs);
}

void SystemFunctionManager::sendEmailAndAssetPic(const std::string& subject, const std::string& body,
                                                 const std::string& asset) {
    SF_REQUIRE("SystemFunctionManager::sendEmailAndAssetPic() failed!", );
    SF_CALL(callVoid, kSendEmailAndAssetPic, subject, body, asset);
}

void SystemFunctionManager::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                                const std::string& file) {
    SF_REQUIRE("SystemFunctionManager::sendEmailAndFilePic() failed!", );
    SF_CALL(callVoid, kSendEmailAndFilePic, subject, body, file);
}

std::string SystemFunctionManager::getSdCardPath() {
    // Without a host the path is empty, which saveImageToAlbum takes as a reason to refuse the
    // save.
    SF_REQUIRE("SystemFunctionManager::getSdCardPath() failed!", std::string());
    SF_CALL(callString, kGetSdCardPath);
}

bool SystemFunctionManager::checkNetworkAvailable() {
    SF_REQUIRE("SystemFunctionManager::checkNetworkAvailable() failed!", true);
    // A missing host and a failed call both answer true, so a broken bridge does not look like a
    // lost network.
    SF_ANSWER_OR(callBool, kCheckNetworkAvailable, true);
}

bool SystemFunctionManager::isTabletAvailable() {
    SF_REQUIRE("SystemFunctionManager::isTabletAvailable() failed!", true);
    SF_ANSWER_OR(callBool, kIsTabletAvailable, true);
}

float SystemFunctionManager::densityScale() {
    // The answer without a host is 0, not 1, so a caller that divides by the scale has to expect
    // zero.
    SF_REQUIRE("SystemFunctionManager::densityScale() failed!", 0.0f);
    SF_CALL(callFloat, kDensityScale);
}

void SystemFunctionManager::doNewsBlast() {
    SF_REQUIRE("SystemFunctionManager::doNewsBlast() failed!", );
    SF_TRACE();
    SF_CALL(callVoid, kNewsBlast);
}

void SystemFunctionManager::refreshDCIM(const std::string& path) {
    SF_REQUIRE("SystemFunctionManager::refreshDCIM() failed!", );
    SF_TRACE();
    SF_CALL(callVoid, kRefreshDCIM, path);
}

int SystemFunctionManager::listAssetFiles(const std::string& folder) {
    // Counts the files through the engine when the host cannot. The macro puts the fallback in a
    // conditional expression, so the count is made only after a failed call, not on each one.
    auto localCount = [&folder] { return static_cast<int>(engine::FileUtils::getInstance()->countFiles(folder)); };
    const auto java = _java.get();
    if (!java) {
        JNI_LOGE("SystemFunctionManager::%s() failed!", "listAssetFiles");
        return localCount();
    }
    SF_TRACE();
    SF_ANSWER_OR(callInt, kListAssetFiles, localCount(), folder);
}

// Without a host the switch goes to the director's view itself, as the host's would.
void SystemFunctionManager::setMultipleTouchEnabled(bool enabled) {
    const auto java = _java.get();
    if (!java) {
        JNI_LOGE("SystemFunctionManager::setMultipleTouchEnabled() failed!");
        // Before there is a view the switch is dropped; it is not remembered for a later one.
        if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) view->setMultipleTouchEnabled(enabled);
        return;
    }
    SF_TRACE();
    SF_CALL(callVoid, kSetMultipleTouchEnabled, enabled);
}

bool SystemFunctionManager::isMultipleTouchEnabled() {
    const auto java = _java.get();
    if (!java) {
        JNI_LOGE("SystemFunctionManager::isMultipleTouchEnabled() failed!");
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        return view && view->isMultipleTouchEnabled();
    }
    SF_CALL(callBool, kIsMultipleTouchEnabled);
}

std::string SystemFunctionManager::getAppVersionString() {
    SF_REQUIRE("SystemFunctionManager::getAppVersionString() failed!", std::string());
    SF_CALL(callString, kGetAppVersionString);
}

// Call on the engine thread: the list of waiting callbacks has no lock, and the posted answers
// change it there.
void SystemFunctionManager::checkAlbumPermission(std::function<void(bool)> callback) {
    const auto java = _java.get();
    if (!java) {
        JNI_LOGE("SystemFunctionManager::checkAlbumPermission() failed!");
        // The refusal is posted like a host's answer, so callers meet the same path with and
        // without a host.
        if (callback) engine::EngineThread::post([callback] { callback(false); });
        return;
    }
    if (!callback) return;
    // A request made while one waits joins it: one answer serves every request, so a save right
    // after a share does not cost the share its picture. Only the first asks the host.
    const bool asking = !_albumCallbacks.empty();
    // Whether a request is already waiting has to be read before this line, since the list is not
    // empty afterwards.
    _albumCallbacks.push_back(std::move(callback));
    if (asking) return;
    JniScope scope(kMethods[kCheckAlbumPermission].name);
    // Without an environment the host cannot be asked, so the waiting callbacks are refused at
    // once. Left in the list, they would make later requests join them, and the host would not be
    // asked again.
    if (!scope) {
        answerAlbum(false);
        return;
    }
    scope.env()->CallVoidMethod(java.object(), java.method(kCheckAlbumPermission));
    // A call that failed brings no answer from the host, so the refusal is given here for the same
    // reason.
    if (scope.failed()) answerAlbum(false);
}

// Posts the waiting requests' answer; they are over once they have one.
void SystemFunctionManager::answerAlbum(bool granted) {
    if (_albumCallbacks.empty()) return;
    auto waiting = std::move(_albumCallbacks);
    // A moved-from container is valid but its content is unspecified, so it is emptied explicitly.
    // The next request asks the host only if it finds the list empty.
    _albumCallbacks.clear();
    // The task takes the callbacks with it and does not touch the manager, which may be deleted
    // before it runs.
    engine::EngineThread::post([waiting, granted] {
        for (const auto& callback : waiting) callback(granted);
    });
}

// Comes from the host's side, so it only posts; the fields are read on the engine thread. The
// instance is looked up inside the task, because it may have been destroyed or replaced in
// between.
void SystemFunctionManager::OnRatingResult() {
    engine::EngineThread::post([] {
        SystemFunctionManager* manager = current();
        // rating and rateUs do not raise the flag, so a result without a go2MarketDetail request
        // behind it is dropped, as is a second result for the same request.
        if (!manager || !manager->_ratingRequested) return;
        // Lowered before the callback runs, so that a callback which asks again does not have its
        // new request wiped.
        manager->_ratingRequested = false;
        // A copy runs, because a callback that calls go2MarketDetail may replace the stored one
        // while it is still executing. The stored one stays for later requests that bring none.
        auto callback = manager->_ratingCallback;
        if (callback) callback();
    });
}

void SystemFunctionManager::checkAlbumPermissionResult(bool granted) {
    engine::EngineThread::post([granted] {
        SystemFunctionManager* manager = current();
        if (!manager || manager->_albumCallbacks.empty()) return;
        // The list is emptied before the callbacks run. One that asks for the permission again
        // then starts a new request to the host and does not change the list being walked. An
        // answer nobody waits for has already ended above.
        auto waiting = std::move(manager->_albumCallbacks);
        manager->_albumCallbacks.clear();
        for (const auto& callback : waiting) callback(granted);
    });
}

#undef SF_CALL
#undef SF_ANSWER_OR
#undef SF_REQUIRE
#undef SF_TRACE

// Native entries of com.common.android.systemfunction.QVSystemFunction.
extern "C" {

JNIEXPORT jboolean JNICALL Java_com_common_android_systemfunction_QVSystemFunction_nativeInit(JNIEnv* env,
                                                                                             jobject thiz) {
    JNI_LOGE("Java_com_common_android_systemfunction_QVSystemFunction_nativeInit");
    JNIHelper::getInstance()->init(env);
    // The life lock is taken first and the instance lock inside getInstance second, the same order
    // as in a destroy, so the two cannot deadlock. It is held until init is done.
    std::lock_guard<std::mutex> life(g_lifeMutex);
    return SystemFunctionManager::getInstance()->init(env, thiz) ? JNI_TRUE : JNI_FALSE;
}

// The engine thread may be using the bridge: the destroy waits for it there, and leaves alone a
// binding made after it was asked for (or being made while it runs).
JNIEXPORT void JNICALL Java_com_common_android_systemfunction_QVSystemFunction_nativeDestroy(JNIEnv*, jobject) {
    // Read now, on the calling thread. Read inside the task it would match whatever is bound by
    // then, and a newer host would lose its binding.
    unsigned generation = SystemFunctionManager::bindGeneration();
    engine::EngineThread::post([generation] { SystemFunctionManager::destroyUnlessRebound(generation); });
}

JNIEXPORT void JNICALL Java_com_common_android_systemfunction_QVSystemFunction_nativeOnRatingResult(JNIEnv*,
                                                                                                   jobject) {
    // Touches no field of the instance on this thread; the work is posted to the engine thread.
    SystemFunctionManager::getInstance()->OnRatingResult();
}

JNIEXPORT void JNICALL Java_com_common_android_systemfunction_QVSystemFunction_nativeOnCheckAlbumPermissionResult(
    JNIEnv*, jobject, jboolean granted) {
    SystemFunctionManager::getInstance()->checkAlbumPermissionResult(granted == JNI_TRUE);
}

}  // extern "C"
