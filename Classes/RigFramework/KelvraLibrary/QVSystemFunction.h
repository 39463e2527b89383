#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "CallbackToken.h"

namespace engine {
class Image;
}

enum NewsBlastMode : int {
    NEWS_BLAST_DEFAULT = 0,
};

// Stateless facade over the system-function bridge; game code builds one on the stack wherever
// it needs a system service.
class QVSystemFunction {
public:
    // Saves an image for the album and gives the callback the file path written (empty when
    // nothing was). Owns the image it saves: the writer is destroyed when the request ends.
    using ImageWriter = std::function<bool(const std::string& path)>;
    using SavedCallback = std::function<void(bool saved, const std::string& path)>;

    std::string getSDCardPath();

    virtual void sendEmail(const char* subject, const char* body);
    virtual void sendEmailAndFilePic(const char* subject, const char* body, const char* file);
    virtual void popAlertDialog(const char* title, const char* message);
    virtual bool checkNetworkAvailable();
    virtual bool isTablet();
    // Saves the image as a JPEG (no alpha) in the folder of the external storage once the album
    // permission is granted; the callback gets whether the file was written. Takes the image over.
    virtual void saveToAlbum(engine::Image* image, std::function<void(bool)> callback, std::string folder);
    virtual int listAssetFiles(const std::string& folder);
    virtual void showMoreGame();
    virtual void showPrivacy();
    virtual void showNewsBlast(NewsBlastMode mode);
    virtual void makeToast(const char* text);
    virtual void refreshDCIM(const std::string& path);
    virtual void rateUs();
    virtual void rating();
    // The rating answer may come after the asker is gone: an asker that can be destroyed first
    // passes its token (see CallbackToken), and the answer then reaches it only while it lives.
    virtual void go2MarketDetail(std::function<void()> callback);
    void go2MarketDetail(std::function<void()> callback, const CallbackToken& owner);
    virtual void contactUs();
    virtual float densityScale();
    virtual void setMultipleTouchEnabled(bool enabled);
    virtual bool isMultipleTouchEnabled();
    virtual std::string getAppVersionString();

    // The album flow behind saveToAlbum, for any image source. The file is named by the time of
    // day in milliseconds with ".jpg" (with _1, _2... after the milliseconds when that name is
    // taken), claimed exclusively before the writer runs, so that no other save gets it; its
    // path is kept under "ShareAndroid", and the gallery is told about it. A failed write leaves
    // no file. Refused when the permission is refused or the storage path is empty or not a
    // directory.
    void saveImageToAlbum(ImageWriter writer, SavedCallback callback, const std::string& folder);

    // Time of day in milliseconds, from the engine clock.
    static int64_t currentTimeMillis();

    ~QVSystemFunction() = default;
};
