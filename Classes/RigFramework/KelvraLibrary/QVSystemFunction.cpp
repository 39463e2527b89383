/*
 * Hands the game's requests for system services to the process-wide SystemFunctionManager and adds
 * the album save flow on top. A save packs its writer and callback into one request and gives it
 * to checkAlbumPermission; when the answer comes, the request checks the storage, claims a file,
 * runs the writer, reports the result and tells the gallery. The facade has no state, so a request
 * builds its own instead of holding on to the caller's, which may be gone by then.
 */
#include "QVSystemFunction.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <memory>

#include "FileUtility.h"
#include "SystemFunctionManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/Image.h"

namespace {

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Claims a new file for a picture, named by the milliseconds with ".jpg", or with _1, _2... after
// the milliseconds when that name is taken. The name is created exclusively, so two saves (of this
// process or another) never get the same file, however close together; the picture is then
// written over the empty file.
bool reserveAlbumFile(const std::string& dir, int64_t millis, std::string* path) {
    // Large enough for the longest name: 20 characters for a 64-bit number with its sign, 4 for
    // "_999", 4 for ".jpg" and the terminator make 29.
    char name[48];
    for (int n = 0; n < 1000; ++n) {
        if (n == 0) {
            std::snprintf(name, sizeof(name), "%" PRId64 ".jpg", millis);
        } else {
            std::snprintf(name, sizeof(name), "%" PRId64 "_%d.jpg", millis, n);
        }
        const std::string candidate = dir + "/" + name;
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            *path = candidate;
            return true;
        }
        // Only a taken name is worth another try. Other errors, such as a missing permission,
        // would meet the next name too, so the search ends at once.
        if (errno != EEXIST) break;
    }
    ENGINE_LOGE("QVSystemFunction: no free file name for %" PRId64 " in %s", millis, dir.c_str());
    return false;
}

}  // namespace

std::string QVSystemFunction::getSDCardPath() { return SystemFunctionManager::getInstance()->getSdCardPath(); }

void QVSystemFunction::sendEmail(const char* subject, const char* body) {
    SystemFunctionManager::getInstance()->sendEmail(subject, body);
}

void QVSystemFunction::sendEmailAndFilePic(const char* subject, const char* body, const char* file) {
    // The manager takes std::string here, and building one from a null pointer is undefined, so
    // null becomes empty text first.
    SystemFunctionManager::getInstance()->sendEmailAndFilePic(subject ? subject : "", body ? body : "",
                                                              file ? file : "");
}

void QVSystemFunction::popAlertDialog(const char* title, const char* message) {
    SystemFunctionManager::getInstance()->popAlertDialog(title, message);
}

bool QVSystemFunction::checkNetworkAvailable() { return SystemFunctionManager::getInstance()->checkNetworkAvailable(); }

bool QVSystemFunction::isTablet() { return SystemFunctionManager::getInstance()->isTabletAvailable(); }

// The caller's reference passes to this call without a retain, so the caller must not release the
// image afterwards. A shared_ptr carries it because std::function needs a copyable target; the
// last copy of the writer to go releases the image. With a null image the writer returns false and
// the save is reported as failed.
void QVSystemFunction::saveToAlbum(engine::Image* image, std::function<void(bool)> callback, std::string folder) {
    // The request owns the image until it ends, whichever way.
    std::shared_ptr<engine::Image> owned(image, [](engine::Image* img) {
        // A shared_ptr built from a null pointer with its own deleter still calls that deleter, so
        // null has to be checked here.
        if (img) img->release();
    });
    ImageWriter writer = [owned](const std::string& path) { return owned && owned->saveToFile(path, true); };
    saveImageToAlbum(std::move(writer),
                     [callback](bool saved, const std::string&) {
                         if (callback) callback(saved);
                     },
                     folder);
}

int QVSystemFunction::listAssetFiles(const std::string& folder) {
    return SystemFunctionManager::getInstance()->listAssetFiles(folder);
}

void QVSystemFunction::showMoreGame() { SystemFunctionManager::getInstance()->showMoreGame(); }

void QVSystemFunction::showPrivacy() { SystemFunctionManager::getInstance()->showPrivacy(); }

void QVSystemFunction::showNewsBlast(NewsBlastMode mode) {
    ENGINE_LOGD("%s", __PRETTY_FUNCTION__);
    SystemFunctionManager::getInstance()->doNewsBlast();
}

// Toasts are not shown by this game.
void QVSystemFunction::makeToast(const char* text) {}

void QVSystemFunction::refreshDCIM(const std::string& path) {
    ENGINE_LOGD("%s", __PRETTY_FUNCTION__);
    SystemFunctionManager::getInstance()->refreshDCIM(path);
}

void QVSystemFunction::rateUs() { SystemFunctionManager::getInstance()->rateUs(); }

void QVSystemFunction::rating() { SystemFunctionManager::getInstance()->rating(); }

void QVSystemFunction::go2MarketDetail(std::function<void()> callback) {
    SystemFunctionManager::getInstance()->go2MarketDetail(std::move(callback));
}

void QVSystemFunction::go2MarketDetail(std::function<void()> callback, const CallbackToken& owner) {
    // An empty callback is passed on as empty, not wrapped: the manager then keeps the callback it
    // already has, while a wrapped one would replace it.
    go2MarketDetail(callback ? std::function<void()>(owner.guard(std::move(callback))) : nullptr);
}

void QVSystemFunction::contactUs() { SystemFunctionManager::getInstance()->contactUs(); }

float QVSystemFunction::densityScale() { return SystemFunctionManager::getInstance()->densityScale(); }

void QVSystemFunction::setMultipleTouchEnabled(bool enabled) {
    SystemFunctionManager::getInstance()->setMultipleTouchEnabled(enabled);
}

bool QVSystemFunction::isMultipleTouchEnabled() { return SystemFunctionManager::getInstance()->isMultipleTouchEnabled(); }

std::string QVSystemFunction::getAppVersionString() {
    return SystemFunctionManager::getInstance()->getAppVersionString();
}

void QVSystemFunction::saveImageToAlbum(ImageWriter writer, SavedCallback callback, const std::string& folder) {
    // Runs once the permission is answered, possibly long after this call returned, so it owns the
    // writer, the callback and the folder and captures nothing of the facade.
    auto request = [writer = std::move(writer), callback = std::move(callback), folder](bool granted) {
        auto finish = [&callback](bool saved, const std::string& path) {
            if (callback) callback(saved, path);
        };
        if (!granted) return finish(false, std::string());
        QVSystemFunction system;
        const std::string root = system.getSDCardPath();
        // Never write at the filesystem root because the storage path is unknown.
        if (root.empty() || !isDirectory(root)) return finish(false, std::string());
        const std::string dir = root + "/" + folder;
        // The folder is checked again after creation, so a plain file standing under its name ends
        // the save here and not inside the writer.
        if (!FileUtility::createDirectory(dir.c_str()) || !isDirectory(dir)) return finish(false, std::string());
        std::string path;
        if (!reserveAlbumFile(dir, currentTimeMillis(), &path)) return finish(false, std::string());
        // Stored before the writer runs, so the key names this path even when the write then fails
        // and the file is removed.
        engine::UserDefault::getInstance()->setStringForKey("ShareAndroid", path);
        // A missing writer counts as a failed write, and the claimed empty file is removed again
        // below.
        const bool saved = writer && writer(path);
        // No empty or half-written picture stays in the album.
        if (!saved) ::unlink(path.c_str());
        finish(saved, saved ? path : std::string());
        // The callback has already run at this point. The gallery is told after a failed write as
        // well, with the path of the removed file; refusals before the claim do not get this far.
        system.refreshDCIM(path);
        ENGINE_LOGD("151515  QVSystemFunction");
    };
    SystemFunctionManager::getInstance()->checkAlbumPermission(std::move(request));
}

int64_t QVSystemFunction::currentTimeMillis() {
    // Whole microseconds first, as the time of day gives them, then milliseconds.
    const double wall = engine::Clock::get()->wallSeconds();
    // Rounding to microseconds first absorbs the error of the double. 1.001 seconds is held as
    // slightly less, and cutting it straight to milliseconds would give 1000; rounded it is
    // 1001000 microseconds, which divides to 1001.
    const auto micros = static_cast<int64_t>(std::floor(wall * 1e6 + 0.5));
    return micros / 1000;
}
