// The system-function facade over the stand-in: calls and answers, the rating request, the album
// permission and the album save (with a manual clock and a temporary storage folder), the destroy
// asked for by the Java side, and native threads attached to the VM.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "FileUtility.h"
#include "Jvm.h"
#include "QVSocialNetwork.h"
#include "QVSystemFunction.h"
#include "SystemFunctionManager.h"
#include "TempDir.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/Image.h"

namespace fs = std::filesystem;

namespace {

// The tests call the native system functions and check both ends: the Java calls recorded and the
// answers that come back. Requests for a rating or the album permission stay pending until the
// Java side fires a result, and their callbacks run when the engine thread's queue is drained. The
// usual order is therefore request, fire, check that nothing has run, drain, check the outcome.
// Album saves and shares build on the permission request and add the file name, the writer and the
// remembered path. Binding, queue, settings and clock are shared state that setup renews for each
// test.
class SystemFunctionTest : public ::testing::Test {
protected:
    void SetUp() override {
        java = jvm::makeBound(jvm::kSystem);
        // Cleared after binding, so nothing queued up to this point can run in the test's own
        // drains.
        engine::EngineThread::clear();
        engine::FileUtils::getInstance()->setWritablePath(store.path());
        engine::UserDefault::destroyInstance();
        engine::Clock::install(&clock);
        // Comes last, so calls made during setup do not appear in the lists the tests compare.
        jvm::takeCalls();
    }
    void TearDown() override {
        // The clock is uninstalled and the settings instance dropped while the members they rely
        // on, the clock and the temporary folder, still exist.
        engine::Clock::install(nullptr);
        engine::UserDefault::destroyInstance();
    }

    jobject java = nullptr;
    TempDir store;
    // The fraction is there to show in file names: a name built from whole seconds would end in
    // 000 and not in 123.
    engine::ManualClock clock{0.0, 1767225600.123};  // 1767225600123 ms
    QVSystemFunction system;
};

TEST_F(SystemFunctionTest, FacadeCallsReachJavaAndReturnItsAnswers) {
    // Answers false here because an unbound manager answers true. A true result would mean that
    // Java was not asked.
    jvm::setStatic(jvm::kSystem, "network", false);
    jvm::setStatic(jvm::kSystem, "tablet", true);
    jvm::setStatic(jvm::kSystem, "sdCardPath", "/storage/emulated/0");
    jvm::setStatic(jvm::kSystem, "versionText", "2.3.1");
    jvm::putStatic(jvm::kSystem, "assetCounts", "ui/makeup/icon", 14);
    // Turning each answer into text lets calls with different return types share one table.
    struct Case {
        std::function<std::string()> call;  // the answer as text
        std::string answer;
        std::vector<std::string> javaCalls;
    };
    // Wraps a call without a result so that it answers "-". It copies f, because the returned
    // function is run later, after none() has returned.
    auto none = [](std::function<void()> f) {
        return [f] {
            f();
            return std::string("-");
        };
    };
    // Booleans become "0" or "1" and the density becomes "2.000000" through std::to_string. A
    // folder without an entry in assetCounts counts 0 files. makeToast is expected to reach Java
    // not at all, and rateUs and rating end in the same Java call.
    const Case cases[] = {
        {none([&] { system.sendEmail("hi", "body"); }), "-", {"QVSystemFunction.sendMailByIntent(hi,body)"}},
        {none([&] { system.sendEmailAndFilePic("s", "b", "/f.jpg"); }), "-", {"QVSystemFunction.sendEmailAndFilePic(s,b,/f.jpg)"}},
        {none([&] { system.popAlertDialog("标题", "正文"); }), "-", {"QVSystemFunction.popAlertDialog(标题,正文)"}},
        {[&] { return std::to_string(system.checkNetworkAvailable()); }, "0", {"QVSystemFunction.checkNetworkAvailable()"}},
        {[&] { return std::to_string(system.isTablet()); }, "1", {"QVSystemFunction.isTabletAvailable()"}},
        {[&] { return std::to_string(system.listAssetFiles("ui/makeup/icon")); }, "14", {"QVSystemFunction.listAssetFiles(ui/makeup/icon)"}},
        {[&] { return std::to_string(FileUtility::getImgFileCount("ui/other")); }, "0", {"QVSystemFunction.listAssetFiles(ui/other)"}},
        {[&] { return FileUtility::getStoragePath(); }, "/storage/emulated/0", {"QVSystemFunction.getSdCardPath()"}},
        {none([&] { system.showMoreGame(); }), "-", {"QVSystemFunction.showMoreGame()"}},
        {none([&] { system.showPrivacy(); }), "-", {"QVSystemFunction.showPrivacy()"}},
        {none([&] { system.showNewsBlast(NEWS_BLAST_DEFAULT); }), "-", {"QVSystemFunction.newsBlast()"}},
        {none([&] { system.makeToast("never shown"); }), "-", {}},
        {none([&] { system.refreshDCIM("/a/b.jpg"); }), "-", {"QVSystemFunction.refreshDCIM(/a/b.jpg)"}},
        {none([&] { system.rateUs(); }), "-", {"QVSystemFunction.rating()"}},
        {none([&] { system.rating(); }), "-", {"QVSystemFunction.rating()"}},
        {none([&] { system.contactUs(); }), "-", {"QVSystemFunction.contactUs()"}},
        {[&] { return std::to_string(system.densityScale()); }, "2.000000", {"QVSystemFunction.densityScale()"}},
        {[&] {
             // Sets and reads in one row, so the order of the two Java calls is checked as well.
             system.setMultipleTouchEnabled(true);
             return std::to_string(system.isMultipleTouchEnabled());
         },
         "1", {"QVSystemFunction.setMultipleTouchEnabled(true)", "QVSystemFunction.isMultipleTouchEnabled()"}},
        {[&] { return system.getAppVersionString(); }, "2.3.1", {"QVSystemFunction.getAppVersionString()"}},
    };
    for (const Case& c : cases) {
        // The last Java call names the row. makeToast is the one row without any, so it is named
        // by hand.
        SCOPED_TRACE(c.javaCalls.empty() ? "makeToast" : c.javaCalls.back());
        EXPECT_EQ(c.call(), c.answer);
        EXPECT_EQ(jvm::takeCalls(), c.javaCalls);
    }
    // The cast gives the null pointer the text type, so it is passed as a missing string.
    jvm::setStatic(jvm::kSystem, "sdCardPath", static_cast<const char*>(nullptr));
    EXPECT_EQ(system.getSDCardPath(), "") << "a null path is empty text";
}

TEST_F(SystemFunctionTest, TheRatingCallbackRunsOnTheEngineThreadOncePerRequest) {
    int first = 0, second = 0;
    system.go2MarketDetail([&] { ++first; });
    EXPECT_EQ(jvm::takeCalls(), std::vector<std::string>{"QVSystemFunction.go2MarketDetail()"});
    // The argument is the number of answers fired, so two results are queued for one request.
    jvm::call(java, "fireRatingResult", "(I)V", 2);
    EXPECT_EQ(first, 0);
    engine::EngineThread::drain();
    EXPECT_EQ(first, 1) << "two answers to one request run it once";

    // The callback is still stored at this point, but no request is open, and an answer needs
    // both.
    jvm::call(java, "fireRatingResult", "(I)V", 1);
    engine::EngineThread::drain();
    EXPECT_EQ(first, 1) << "an answer without a request is ignored";

    // Opens a new request without replacing the callback, so the next answer raises the first
    // counter to 2.
    system.go2MarketDetail(nullptr);  // an empty callback keeps the stored one
    jvm::call(java, "fireRatingResult", "(I)V", 1);
    engine::EngineThread::drain();
    EXPECT_EQ(first, 2);

    // A non-empty callback replaces the stored one, so the answer goes to the second counter and
    // the first stays at 2.
    system.go2MarketDetail([&] { ++second; });
    jvm::call(java, "fireRatingResult", "(I)V", 1);
    engine::EngineThread::drain();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

TEST_F(SystemFunctionTest, ARatingAnswerThatComesAfterItsAskerIsGoneReachesNothing) {
    // The rate-us prompt of a scene: it may be destroyed before the store page reports back.
    struct Prompt {
        int answers = 0;
        // Ties the request to the prompt: the callback holds a bare this pointer, and once the
        // token is destroyed with the prompt the answer is dropped.
        CallbackToken token;
        void ask() {
            // The facade object is a temporary that is gone before the answer comes, so the
            // pending request cannot live in it.
            QVSystemFunction().go2MarketDetail([this] { ++answers; }, token);
        }
    };
    auto* gone = new Prompt();
    gone->ask();
    delete gone;
    jvm::call(java, "fireRatingResult", "(I)V", 1);
    engine::EngineThread::drain();  // would write into the deleted prompt

    Prompt alive, cancelled;
    alive.ask();
    jvm::call(java, "fireRatingResult", "(I)V", 1);
    engine::EngineThread::drain();
    EXPECT_EQ(alive.answers, 1) << "a living asker is answered";

    cancelled.ask();
    // Cancelling by hand has the same effect as destroying the prompt, though here the object
    // still exists.
    cancelled.token.cancel();
    jvm::call(java, "fireRatingResult", "(I)V", 1);
    engine::EngineThread::drain();
    EXPECT_EQ(cancelled.answers, 0);
    // The later ask() took over the single stored callback, so this prompt hears nothing more even
    // though its own token is still valid.
    EXPECT_EQ(alive.answers, 1) << "its request was replaced";
}

TEST_F(SystemFunctionTest, TheAlbumPermissionAnswersEachRequestOnceOnTheEngineThread) {
    std::vector<std::string> answers;
    // The name is copied into the callback, because the callback runs after request() has
    // returned.
    auto request = [&](const std::string& name) {
        SystemFunctionManager::getInstance()->checkAlbumPermission(
            [&answers, name](bool granted) { answers.push_back(name + "=" + std::to_string(granted)); });
    };
    jvm::takeCalls();
    request("first");
    request("second");  // a share, then a quick save: both wait for the one answer
    EXPECT_TRUE(answers.empty());
    const auto calls = jvm::takeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "QVSystemFunction.checkAlbumPermission()"), 1)
        << "the host is asked once";
    // Fires two grants. The first answers both waiting requests in the order they were made, and
    // the second finds none waiting, so the list ends with two entries.
    jvm::call(java, "fireAlbumResult", "(ZI)V", JNI_TRUE, 2);
    EXPECT_TRUE(answers.empty()) << "nothing runs on the Java thread";
    engine::EngineThread::drain();
    EXPECT_EQ(answers, (std::vector<std::string>{"first=1", "second=1"}));
    jvm::call(java, "fireAlbumResult", "(ZI)V", JNI_FALSE, 1);
    engine::EngineThread::drain();
    EXPECT_EQ(answers.size(), 2u) << "an answer with nothing asked is ignored";

    request("third");
    jvm::call(java, "fireAlbumResult", "(ZI)V", JNI_FALSE, 1);
    engine::EngineThread::drain();
    // The earlier grant is not remembered for later requests: this one gets the new answer, a
    // refusal.
    EXPECT_EQ(answers.back(), "third=0") << "a later request asks again";
}

TEST_F(SystemFunctionTest, AlbumSavesNameFilesByMillisecondsAndNeverOverwrite) {
    TempDir sd;
    const std::string folder = sd.path() + "/default";
    const std::string at = folder + "/1767225600123.jpg";
    // When the plain name is taken, the save adds _1 before the extension and leaves the existing
    // file alone.
    const std::string next = folder + "/1767225600123_1.jpg";
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* storage;  // "" for null; "sd" for the temporary folder
        bool granted;
        bool writerSucceeds;
        std::string written;  // empty: nothing
    };
    // The rows after the first two each break one step: the permission, the storage path, the
    // folder or the writer. They must end alike, with one callback that says false and has an
    // empty path.
    const Case cases[] = {
        {"granted", [] {}, "sd", true, true, at},
        {"a file of that name exists", [&] {
             fs::create_directory(folder);
             std::ofstream(at) << "kept";
         }, "sd", true, true, next},
        {"refused", [] {}, "sd", false, true, ""},
        {"no storage path", [] {}, "", true, true, ""},
        {"storage path missing", [] {}, "/nonexistent-storage", true, true, ""},
        {"a file holds the folder name", [&] { std::ofstream(folder) << "x"; }, "sd", true, true, ""},
        {"the image cannot be saved", [] {}, "sd", true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // Also removes the plain file that one row puts in place of the folder. The error-code
        // form reports a failure through ec instead of throwing.
        fs::remove_all(folder, ec);
        // Runs after the cleanup, or the files it prepares would be deleted again.
        c.arrange();
        const std::string storage = std::string(c.storage) == "sd" ? sd.path() : c.storage;
        jvm::setStatic(jvm::kSystem, "sdCardPath", storage.empty() ? nullptr : storage.c_str());
        // A known old value, so the path read inside the callback must have been written by this
        // save.
        engine::UserDefault::getInstance()->setStringForKey("ShareAndroid", "before");
        jvm::takeCalls();

        // The writer holds a copy of this pointer. Once the local one is reset, the weak pointer
        // stays valid just as long as the request keeps its writer.
        auto image = std::make_shared<int>(0);  // stands for the image the request owns
        std::weak_ptr<int> imageAlive = image;
        std::vector<std::string> results;
        std::string keyAtCallback;
        system.saveImageToAlbum(
            [image, ok = c.writerSucceeds](const std::string& path) {
                if (ok) std::ofstream(path) << "jpeg";
                return ok;
            },
            [&](bool saved, const std::string& path) {
                results.push_back(std::to_string(saved) + ":" + path);
                keyAtCallback = engine::UserDefault::getInstance()->getStringForKey("ShareAndroid");
            },
            "default");
        image.reset();
        EXPECT_FALSE(imageAlive.expired()) << "the request holds the image until it ends";
        // The save has done nothing visible yet: choosing a name and writing wait for this answer
        // and the drain.
        jvm::call(java, "fireAlbumResult", "(ZI)V", c.granted ? JNI_TRUE : JNI_FALSE, 1);
        engine::EngineThread::drain();
        // Holds for failed rows too: a request that ends in a refusal or an error must also drop
        // its writer.
        EXPECT_TRUE(imageAlive.expired()) << "and lets it go when it ends";

        if (c.written.empty()) {
            // "0:" is a false result followed by an empty path. Comparing the whole list also
            // proves that the callback ran once.
            EXPECT_EQ(results, std::vector<std::string>{"0:"});
            EXPECT_FALSE(FileUtility::isFile(at.c_str())) << "nothing written";
        } else {
            EXPECT_EQ(results, std::vector<std::string>{"1:" + c.written});
            EXPECT_EQ(keyAtCallback, c.written) << "ShareAndroid holds the path before the callback runs";
            std::ifstream in(c.written);
            std::string content;
            in >> content;
            EXPECT_EQ(content, "jpeg");
            const auto calls = jvm::takeCalls();
            // A written file is also reported to Java by its final path, including the numbered
            // one.
            EXPECT_NE(std::find(calls.begin(), calls.end(), "QVSystemFunction.refreshDCIM(" + c.written + ")"), calls.end());
        }
        if (std::string(c.what) == "a file of that name exists") {
            std::ifstream in(at);
            std::string content;
            in >> content;
            // The earlier file still has its old content, so the new picture really went to the _1
            // name.
            EXPECT_EQ(content, "kept");
        }
    }
}

TEST_F(SystemFunctionTest, SavesInTheSameMillisecondEachGetTheirOwnFileEvenWhenTheyOverlap) {
    TempDir sd;
    jvm::setStatic(jvm::kSystem, "sdCardPath", sd.path().c_str());
    // The clock does not move in this test, so the three saves start from the same name and differ
    // only in the suffix.
    const std::string stem = sd.path() + "/default/1767225600123";
    std::vector<std::string> saved;
    auto record = [&saved](bool ok, const std::string& path) { saved.push_back(ok ? path : "failed"); };
    auto write = [](const std::string& path, const char* text) {
        std::ofstream(path) << text;
        return true;
    };
    // The second save runs to its end while the first one's writer is still at work.
    system.saveImageToAlbum(
        [&](const std::string& path) {
            // This runs inside the first save's writer, within the outer drain, before the first
            // text is written. The second save still has to see the plain name as taken, so a name
            // must be claimed before its writer runs.
            system.saveImageToAlbum([&](const std::string& p) { return write(p, "second"); }, record, "default");
            jvm::call(java, "fireAlbumResult", "(ZI)V", JNI_TRUE, 1);
            // A drain within a drain: the inner one must finish the second save while the outer
            // one is still busy with the first.
            engine::EngineThread::drain();
            return write(path, "first");
        },
        record, "default");
    jvm::call(java, "fireAlbumResult", "(ZI)V", JNI_TRUE, 1);
    engine::EngineThread::drain();
    // A third, still in the same millisecond, takes the next number.
    system.saveImageToAlbum([&](const std::string& p) { return write(p, "third"); }, record, "default");
    jvm::call(java, "fireAlbumResult", "(ZI)V", JNI_TRUE, 1);
    engine::EngineThread::drain();

    // The order is that of completion. The nested save ends first with _1, then the outer one with
    // the plain name, and the third finds both taken and gets _2.
    EXPECT_EQ(saved, (std::vector<std::string>{stem + "_1.jpg", stem + ".jpg", stem + "_2.jpg"}));
    for (const auto& [path, text] : {std::pair<std::string, std::string>{stem + ".jpg", "first"},
                                     {stem + "_1.jpg", "second"},
                                     {stem + "_2.jpg", "third"}}) {
        std::ifstream in(path);
        std::string content;
        in >> content;
        // Reading each file back shows that no save wrote into another one's file.
        EXPECT_EQ(content, text) << path;
    }
}

// An image whose destruction the test sees.
struct WatchedImage : engine::Image {
    // Runs from the destructor, so what it captures must still exist when the last reference is
    // released.
    std::function<void()> onDestroyed;
    ~WatchedImage() override {
        if (onDestroyed) onDestroyed();
    }
};

TEST_F(SystemFunctionTest, SavedAndSharedImagesAreReleasedOnceAfterTheFileIsWritten) {
    TempDir sd;
    jvm::setStatic(jvm::kSystem, "sdCardPath", sd.path().c_str());
    jvm::makeBound(jvm::kSocial);
    struct Case {
        const char* entry;   // "album" or "share"
        const char* source;  // the file type the image was decoded from
        bool granted;
    };
    // Covers both entries with a PNG and a JPG source, and a refusal for each entry, since a
    // refused request must release its image as well.
    const Case cases[] = {
        {"album", "png", true}, {"album", "jpg", true}, {"share", "png", true},
        {"share", "jpg", true}, {"album", "png", false}, {"share", "jpg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + c.source + (c.granted ? " granted" : " refused"));
        const std::string folder = sd.path() + (std::string(c.entry) == "album" ? "/default" : "/share");
        const std::string expected = folder + "/1767225600123.jpg";
        std::error_code ec;
        // The clock stands still, so without this cleanup a later row would find its name taken
        // and get a numbered file.
        fs::remove_all(folder, ec);

        // A 16 x 16 orange picture read from a file of the source type.
        std::vector<uint8_t> px(16 * 16 * 4);
        // Four bytes per pixel: 16 x 16 x 4 gives 1024 bytes, and the alpha of 255 keeps the
        // picture opaque.
        for (size_t i = 0; i < px.size(); i += 4) px[i] = 240, px[i + 1] = 140, px[i + 2] = 20, px[i + 3] = 255;
        engine::RefPtr<engine::Image> original = engine::Image::create();
        ASSERT_TRUE(original->initWithRawData(px.data(), px.size(), 16, 16));
        const std::string sourceFile = store.path() + "/source." + c.source;
        ASSERT_TRUE(original->saveToFile(sourceFile));
        // The test must not release this image itself: the save or share takes over the reference,
        // and a second release would hit a deleted object.
        auto* image = new WatchedImage();  // the one reference, handed over below
        ASSERT_TRUE(image->initWithImageFile(sourceFile));
        int destroyed = 0;
        bool writtenBefore = false;
        image->onDestroyed = [&] {
            ++destroyed;
            // Looks at the file at the moment of destruction, which shows whether the image was
            // kept until the writing was done.
            writtenBefore = fs::exists(expected) && fs::file_size(expected) > 0;
        };

        std::vector<bool> results;
        jvm::takeCalls();
        if (std::string(c.entry) == "album") {
            system.saveToAlbum(image, [&](bool ok) { results.push_back(ok); }, "default");
        } else {
            QVSocialNetwork::getInstance()->shareWithImage(image);
        }
        EXPECT_EQ(destroyed, 0) << "kept while the permission is asked";
        jvm::call(java, "fireAlbumResult", "(ZI)V", c.granted ? JNI_TRUE : JNI_FALSE, 1);
        engine::EngineThread::drain();
        // A count of 0 would mean a leaked image. The handler refers to locals of this loop pass,
        // so the release must also happen within it.
        EXPECT_EQ(destroyed, 1);
        if (std::string(c.entry) == "album") {
            EXPECT_EQ(results, std::vector<bool>{c.granted});
        }
        const auto calls = jvm::takeCalls();
        const bool shared =
            std::find(calls.begin(), calls.end(), "SocialNetworkCenter.shareWithImage(" + expected + ")") != calls.end();
        EXPECT_EQ(shared, c.granted && std::string(c.entry) == "share");
        if (!c.granted) {
            // A refusal leaves no file, and the checks above have already shown that the image was
            // released all the same.
            EXPECT_FALSE(fs::exists(expected));
            continue;
        }
        EXPECT_TRUE(writtenBefore) << "released only once the picture was in place";
        engine::RefPtr<engine::Image> back = engine::Image::create();
        ASSERT_TRUE(back->initWithImageFile(expected));
        // The output is a JPG for PNG sources too, so the picture is encoded again and not copied
        // under a new name.
        EXPECT_EQ(back->getFileType(), engine::Image::Format::JPG);
        const engine::Color4B pixel = back->getPixel(8, 8);
        // JPEG loses some precision, so each channel may differ by up to 8. The picture has one
        // colour, which makes the centre pixel a fair sample.
        EXPECT_NEAR(pixel.r, 240, 8);
        EXPECT_NEAR(pixel.g, 140, 8);
        EXPECT_NEAR(pixel.b, 20, 8);
        EXPECT_EQ(fs::directory_iterator(folder)->path(), fs::path(expected)) << "and nothing else";
    }
    // This test runs no frames that would empty the pool, so it is cleared by hand.
    engine::AutoreleasePool::getInstance()->clear();
}

TEST_F(SystemFunctionTest, ARequestThatCannotBeMadeAnswersFalseOnALaterTurn) {
    std::vector<bool> answers;
    jvm::call(java, "fireDestroy", "()V");
    EXPECT_TRUE(SystemFunctionManager::getInstance()->isBound()) << "the destroy waits for the engine thread";
    engine::EngineThread::drain();
    // After the drain there is no Java object to ask, and the calls below have to manage with
    // native defaults.
    EXPECT_FALSE(SystemFunctionManager::getInstance()->isBound());
    EXPECT_TRUE(system.checkNetworkAvailable()) << "unbound: an online phone's answer";

    SystemFunctionManager::getInstance()->checkAlbumPermission([&](bool granted) { answers.push_back(granted); });
    // Even a request that fails at once does not call back from inside the call, so callers can
    // rely on the answer coming later.
    EXPECT_TRUE(answers.empty());
    engine::EngineThread::drain();
    EXPECT_EQ(answers, std::vector<bool>{false});

    // A destroy asked for before a new binding leaves that binding alone.
    java = jvm::makeBound(jvm::kSystem);
    // The destroy is queued for the binding made just before, and a newer one is made before the
    // drain. The queued work must notice that its target has been replaced, or it would unbind the
    // new object.
    jvm::call(java, "fireDestroy", "()V");
    jvm::makeBound(jvm::kSystem);
    engine::EngineThread::drain();
    EXPECT_TRUE(SystemFunctionManager::getInstance()->isBound());
}

TEST_F(SystemFunctionTest, NativeThreadsAreAttachedAsNativeThreadAndDetachedWhenTheyEnd) {
    // A JNIEnv belongs to its thread, so the worker below fetches its own instead of using this
    // one.
    JNIEnv* env = jvm::env();
    // Global references: the worker thread uses them too.
    auto recorder = static_cast<jclass>(env->NewGlobalRef(env->FindClass("com/bandstyle/host/Recorder")));
    // The method id can be used on both threads as long as the class stays loaded, which the
    // global reference ensures.
    jmethodID live = env->GetStaticMethodID(recorder, "liveThreads", "(Ljava/lang/String;)I");
    auto name = static_cast<jstring>(env->NewGlobalRef(env->NewStringUTF("NativeThread")));
    std::string seen;
    int liveDuring = 0;
    std::thread worker([&] {
        // Many calls with a string result each: the local frames keep the thread's references bounded.
        for (int i = 0; i < 200; ++i) seen = system.getAppVersionString();
        // Taken after the native calls, on a thread that this test did not attach itself.
        JNIEnv* workerEnv = jvm::env();
        liveDuring = workerEnv->CallStaticIntMethod(recorder, live, name);
        // A pending exception would spoil later JNI calls on this thread, so it is cleared before
        // the thread ends.
        if (workerEnv->ExceptionCheck()) workerEnv->ExceptionClear();
    });
    // The worker writes to locals of this test, so they may be read only after the join.
    worker.join();
    EXPECT_EQ(seen, "1.0.0");
    // One live thread of that name during the work and none after the join: the worker was
    // attached once and detached as it ended.
    EXPECT_EQ(liveDuring, 1);
    EXPECT_EQ(env->CallStaticIntMethod(recorder, live, name), 0);
    EXPECT_FALSE(env->ExceptionCheck());
    const auto threads = jvm::callThreads();
    ASSERT_FALSE(threads.empty());
    EXPECT_EQ(threads.front(), "NativeThread");
    // Global references are not freed when the native code returns, unlike local ones, so they are
    // deleted by hand.
    env->DeleteGlobalRef(name);
    env->DeleteGlobalRef(recorder);
}

}  // namespace
