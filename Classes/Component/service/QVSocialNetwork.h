#pragma once
#include <functional>
#include <string>

namespace engine {
class Image;
}

// Facade of image sharing: the image is saved for sharing, then its file is handed to the Java
// social-network centre.
class QVSocialNetwork {
public:
    static QVSocialNetwork* getInstance();
    virtual ~QVSocialNetwork() = default;

    // The Java side's result code, on the engine thread. Set by the photo layer before sharing.
    std::function<void(int)> shareResultCallback;

    // Takes the image over; saves it in the folder "share" once the album permission is granted
    // and shares the file just written.
    void shareWithImage(engine::Image* image);
    // The same for any image source: writer saves the image to the path it is given.
    void shareWithWriter(std::function<bool(const std::string& path)> writer);

    static QVSocialNetwork* m_pInstance;

private:
    QVSocialNetwork() = default;
};
