/*
 * Shares an image in two steps: the album code saves it through a writer function, then its
 * completion callback passes the resulting path to the Java bridge.
 */
#include "QVSocialNetwork.h"

#include <memory>

#include "QVSocialNetworkJNI.h"
#include "QVSystemFunction.h"
#include "engine/renderer/Image.h"

QVSocialNetwork* QVSocialNetwork::m_pInstance = nullptr;

QVSocialNetwork* QVSocialNetwork::getInstance() {
    static QVSocialNetwork* instance = m_pInstance = new QVSocialNetwork();
    return instance;
}

void QVSocialNetwork::shareWithImage(engine::Image* image) {
    // The shared pointer releases the image when the last copy of the writer is destroyed, even if
    // it never ran. The deleter is also called for a null image, hence its check.
    std::shared_ptr<engine::Image> owned(image, [](engine::Image* img) {
        if (img) img->release();
    });
    // A null image makes the writer report failure.
    shareWithWriter([owned](const std::string& path) { return owned && owned->saveToFile(path, true); });
}

void QVSocialNetwork::shareWithWriter(std::function<bool(const std::string& path)> writer) {
    QVSystemFunction system;
    system.saveImageToAlbum(std::move(writer),
                            [](bool saved, const std::string& path) {
                                // The file just written, not whatever "ShareAndroid" holds by now.
                                if (saved && !path.empty()) QVSocialNetworkJNI::getInstance()->shareWithImage(path);
                            },
                            "share");
}
