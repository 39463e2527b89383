/*
 * Forwards requests for the privacy pages and the consent dialog to the JNI bridge, which also
 * holds the acceptance callback.
 */
#include "KLPrivacyManager.h"

#include "KLPrivacyManagerJNI.h"

KLPrivacyManager* KLPrivacyManager::_pInstance = nullptr;

KLPrivacyManager* KLPrivacyManager::getInstance() {
    static KLPrivacyManager* instance = _pInstance = new KLPrivacyManager();
    return instance;
}

bool KLPrivacyManager::showLoginPrivacyDialog(std::function<void()> onAccept) {
    // Stored before the dialog is requested, so it is in place when the user accepts. An empty
    // callback is not passed on, and one stored earlier stays.
    if (onAccept) KLPrivacyManagerJNI::getInstance()->setOnAcceptCallback(std::move(onAccept));
    return KLPrivacyManagerJNI::getInstance()->showLoginPrivacyDialog();
}

void KLPrivacyManager::showPrivacyDetail() { KLPrivacyManagerJNI::getInstance()->showPrivacyDetail(); }
void KLPrivacyManager::showUserProtocolDetail() { KLPrivacyManagerJNI::getInstance()->showUserProtocolDetail(); }
void KLPrivacyManager::showKidsPrivacyDetail() { KLPrivacyManagerJNI::getInstance()->showKidsPrivacyDetail(); }
void KLPrivacyManager::showKidsUserProtocolDetail() {
    KLPrivacyManagerJNI::getInstance()->showKidsUserProtocolDetail();
}
