#pragma once
#include <functional>

// Facade of the privacy pages: the privacy policy, the user agreement, their children's
// versions and the consent dialog.
class KLPrivacyManager {
public:
    static KLPrivacyManager* getInstance();
    virtual ~KLPrivacyManager() = default;

    // A non-empty callback replaces the stored acceptance callback (it runs once, on the engine
    // thread, when the user accepts). False without the Java side.
    bool showLoginPrivacyDialog(std::function<void()> onAccept);
    void showPrivacyDetail();
    void showUserProtocolDetail();
    void showKidsPrivacyDetail();
    void showKidsUserProtocolDetail();
    bool canPriacyPolicy() { return true; }

    static KLPrivacyManager* _pInstance;

private:
    KLPrivacyManager() = default;
};
