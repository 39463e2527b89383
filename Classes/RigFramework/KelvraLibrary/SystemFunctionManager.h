#pragma once
#include <jni.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "JniBinding.h"

// Bridge to the Java system-function object (com.common.android.systemfunction.QVSystemFunction):
// alerts, store page and rating, network and tablet queries, storage path, asset counts, multi-touch,
// version text, album permission and gallery refresh. Without its Java object every call logs its
// failure line and answers as an online phone would (network and tablet true, the rest empty).
//
// Answers from the Java side (rating, album permission) arrive on Java threads and are posted to the
// engine thread, where the stored callbacks run.
class SystemFunctionManager {
public:
    static SystemFunctionManager* getInstance();
    // Deletes the instance; the next getInstance makes a fresh, unbound one. Waits for a
    // nativeInit under way.
    static void destroy();
    // The same, unless a binding was made since bindGeneration() gave generation (or is being
    // made now, in which case it waits for it and then leaves it alone).
    static void destroyUnlessRebound(unsigned generation);

    bool init(JNIEnv* env, jobject object);
    bool isBound() const { return _java.bound(); }

    void sendEmail(const char* subject, const char* body);
    void popAlertDialog(const char* title, const char* message);
    void makeToast(const char* text);
    void showMoreGame();
    void showPrivacy();
    // Opens the store page. A non-empty callback replaces the stored one; the next rating answer
    // runs the stored callback once.
    void go2MarketDetail(std::function<void()> callback);
    void rating();
    void rateUs();
    void contactUs();
    void sendEmailAndAssetPic(const std::string& subject, const std::string& body, const std::string& asset);
    void sendEmailAndFilePic(const std::string& subject, const std::string& body, const std::string& file);
    std::string getSdCardPath();
    bool checkNetworkAvailable();
    bool isTabletAvailable();
    float densityScale();
    void doNewsBlast();
    void refreshDCIM(const std::string& path);
    // Files in an asset folder; without the Java side, the regular files (hidden ones left out) of
    // the folder as the engine resolves it.
    int listAssetFiles(const std::string& folder);
    void setMultipleTouchEnabled(bool enabled);
    bool isMultipleTouchEnabled();
    std::string getAppVersionString();
    // Asks for the album permission; the callback gets the answer once, on the engine thread. A
    // request made while another waits joins it and gets the same answer; one that cannot be made
    // gets false (posted as well).
    void checkAlbumPermission(std::function<void(bool)> callback);

    // Answers from the Java side (any thread).
    void OnRatingResult();
    void checkAlbumPermissionResult(bool granted);

    // Number of successful inits so far; a destroy asked for by the Java side applies only to the
    // binding it was asked for.
    static unsigned bindGeneration();

private:
    SystemFunctionManager();
    ~SystemFunctionManager();
    static SystemFunctionManager* current();
    static void destroyLocked();
    void answerAlbum(bool granted);

    JniBinding _java;
    std::vector<std::function<void(bool)>> _albumCallbacks;
    std::function<void()> _ratingCallback;
    bool _ratingRequested = false;
};
