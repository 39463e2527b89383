// The ads facade over the stand-in ads manager: calls reach Java with their arguments, and ad
// events fired from a Java thread reach the listeners (in address order) and then the facade's
// callbacks on the engine thread, once the bridge is ready.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "Jvm.h"
#include "QVAdsManager.h"
#include "engine/base/EngineThread.h"

namespace {

// A listener that writes each event as text into a list shared with the other listeners and the
// callbacks, so that one comparison checks content and order together. The list pointer must be
// set before the first event.
struct Recording : KLAdsDelegate {
    std::vector<std::string>* out = nullptr;
    std::string name;
    std::function<void()> onEvent;  // runs inside the handler
    std::thread::id thread;

    // The event is written down before onEvent runs, so a handler that changes the listener list
    // still appears in the record. The thread kept is that of the latest event.
    void note(const std::string& event) {
        out->push_back(name + "." + event);
        thread = std::this_thread::get_id();
        if (onEvent) onEvent();
    }
    void onAdsLoaded(int type) override { note("loaded(" + std::to_string(type) + ")"); }
    void onAdsLoadFailed(int type, std::string error) override {
        note("failed(" + std::to_string(type) + "," + error + ")");
    }
    void onAdsClicked(int type) override { note("clicked(" + std::to_string(type) + ")"); }
    void onAdsExpanded(int type) override { note("expanded(" + std::to_string(type) + ")"); }
    void onAdsCollapsed(int type) override { note("collapsed(" + std::to_string(type) + ")"); }
    // The flag is written as a number, so true reads 1 and false reads 0 in the expected texts.
    void onAdsRewarded(int type, std::string placement, int value, bool skip) override {
        note("rewarded(" + std::to_string(type) + "," + placement + "," + std::to_string(value) + "," +
             std::to_string(skip) + ")");
    }
};

// Binds the Java ads class anew for each test and gives it three named listeners, L0 to L2. The
// manager is a singleton and outlives the fixture, so everything registered with it has to be
// undone at the end.
class AdsBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        java = jvm::makeBound(jvm::kAds);
        // Discards calls recorded so far, so a test sees only its own.
        jvm::takeCalls();
        // Work left in the queue by another test would otherwise run at the first drain.
        engine::EngineThread::clear();
        for (size_t i = 0; i < 3; ++i) {
            listeners[i].out = &events;
            listeners[i].name = "L" + std::to_string(i);
        }
    }
    void TearDown() override {
        auto* ads = QVAdsManager::getInstance();
        // The listeners are members of this fixture and the callbacks capture it; left registered,
        // they would dangle once the test ends.
        ads->clearDelegates();
        ads->adsLoadedCallback = nullptr;
        ads->adsLoadFailedCallback = nullptr;
        ads->adsClickedCallback = nullptr;
        ads->adsExpandedCallback = nullptr;
        ads->adsCollapsedCallback = nullptr;
        ads->adsRewardedCallback = nullptr;
        // Back to not ready, the state in which the test of dropped events has to begin.
        ads->setRigPrepared(false);
    }
    // Fills all six callbacks. They write to the listeners' list under the prefix "cb.", which
    // makes the order between listeners and callbacks visible. The reward callback gets no ad
    // type, so its text has none.
    void setCallbacks() {
        auto* ads = QVAdsManager::getInstance();
        ads->adsLoadedCallback = [this](int t) { events.push_back("cb.loaded(" + std::to_string(t) + ")"); };
        ads->adsLoadFailedCallback = [this](int t, std::string e) {
            events.push_back("cb.failed(" + std::to_string(t) + "," + e + ")");
        };
        ads->adsClickedCallback = [this](int t) { events.push_back("cb.clicked(" + std::to_string(t) + ")"); };
        ads->adsExpandedCallback = [this](int t) { events.push_back("cb.expanded(" + std::to_string(t) + ")"); };
        ads->adsCollapsedCallback = [this](int t) { events.push_back("cb.collapsed(" + std::to_string(t) + ")"); };
        ads->adsRewardedCallback = [this](std::string p, int v, bool s) {
            events.push_back("cb.rewarded(" + p + "," + std::to_string(v) + "," + std::to_string(s) + ")");
        };
    }
    // A null text stays a null Java string, which lets a test fire an event without an error
    // message.
    jstring jstr(const char* text) { return text ? jvm::env()->NewStringUTF(text) : nullptr; }

    jobject java = nullptr;
    // Array elements lie at rising addresses, so address order is the same as the order L0, L1,
    // L2.
    Recording listeners[3];  // ascending addresses
    std::vector<std::string> events;
};

// Each facade call must cause exactly one Java call. The table compares the whole recorded list,
// so an extra availability query before showing a video would fail as well.
TEST_F(AdsBridgeTest, FacadeCallsReachJavaWithTheirArguments) {
    // "free" is ready and has no start entry, so showing it succeeds; "freeDial" is told not to
    // start, and "freeShop" has no entry at all. Both of those must give false.
    jvm::putStatic(jvm::kAds, "ready", "freeElement", true);
    jvm::putStatic(jvm::kAds, "ready", "free", true);
    jvm::putStatic(jvm::kAds, "starts", "freeDial", false);
    // The two flags get opposite values, so mixing up their getters would show in the results.
    jvm::setStatic(jvm::kAds, "adsTips", true);
    jvm::setStatic(jvm::kAds, "adsVersionPack", false);
    auto* ads = QVAdsManager::getInstance();
    // Facade methods without a result are wrapped to return false, so that one table can hold both
    // sorts. Some expected texts hold arguments the caller did not give: "main" for the banner,
    // 600 and 640 for the native ad. A null placement arrives as an empty one.
    struct Case {
        std::function<bool()> call;
        std::string javaCall;
        bool result;
    };
    const Case cases[] = {
        {[&] { ads->preload(); return false; }, "KLAdsManager.preloadAllAds()", false},
        {[&] { ads->showBannerAds(); return false; }, "KLAdsManager.showBannerAds(main)", false},
        {[&] { ads->showFullAds("home"); return false; }, "KLAdsManager.showInterstitialAds(home)", false},
        {[&] { ads->showFullScreenVideoAd("back"); return false; }, "KLAdsManager.showFullScreenVideoAd(back)", false},
        {[&] { ads->showLoadingPageInterstitialAds(); return false; }, "KLAdsManager.showLoadingPageInterstitialAds()", false},
        {[&] { ads->showCrosspromoAds(); return false; }, "KLAdsManager.showCrosspromoAds()", false},
        {[&] { return ads->showRewardAds("free"); }, "KLAdsManager.showRewardedAds(free)", true},
        {[&] { return ads->showRewardAds("freeDial"); }, "KLAdsManager.showRewardedAds(freeDial)", false},
        {[&] { return ads->showRewardAds("freeShop"); }, "KLAdsManager.showRewardedAds(freeShop)", false},
        {[&] { return ads->isRewardAvailable("freeElement"); }, "KLAdsManager.isRewardAdsAvailable(freeElement)", true},
        {[&] { return ads->isRewardAvailable("freeFans"); }, "KLAdsManager.isRewardAdsAvailable(freeFans)", false},
        {[&] { ads->setBannerVisibility(false); return false; }, "KLAdsManager.setBannerAdsVisibility(false)", false},
        {[&] { ads->removeBannerAds(); return false; }, "KLAdsManager.removeBannerAds()", false},
        {[&] { ads->setLayout(167); return false; }, "KLAdsManager.setLayout(167)", false},
        {[&] { ads->setAdsActive(true); return false; }, "KLAdsManager.setAdsActive(true)", false},
        {[&] { ads->setDebugMode(true); return false; }, "KLAdsManager.setDebugMode(true)", false},
        {[&] { ads->showNativeAds(10, 20, "native"); return false; }, "KLAdsManager.showNative(10,20,600,640,native)", false},
        {[&] { ads->hideNativeAds(); return false; }, "KLAdsManager.hideNative()", false},
        {[&] { return ads->needShowAdsTips(); }, "KLAdsManager.needShowAdsTips()", true},
        {[&] { return ads->isAdsVersionPack(); }, "KLAdsManager.isAdsVersionPack()", false},
        {[&] { ads->showFullAds(nullptr); return false; }, "KLAdsManager.showInterstitialAds()", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.javaCall);
        EXPECT_EQ(c.call(), c.result);
        // takeCalls also empties the record, so each case starts from nothing.
        EXPECT_EQ(jvm::takeCalls(), std::vector<std::string>{c.javaCall});
    }
}

TEST_F(AdsBridgeTest, EventsBeforeReadyAreDroppedAndLaterOnesReachListenersInAddressOrderThenTheCallback) {
    auto* ads = QVAdsManager::getInstance();
    // Added out of order and with L0 twice: delivery must follow addresses and reach each listener
    // once, whatever the registration did.
    ads->addDelegate(&listeners[2]);
    ads->addDelegate(&listeners[0]);
    ads->addDelegate(&listeners[1]);
    ads->addDelegate(&listeners[0]);
    setCallbacks();

    // The last argument is the number of times the event is fired.
    jvm::call(java, "fireLoaded", "(II)V", 3571, 1);
    jvm::call(java, "fireRewarded", "(Ljava/lang/String;IZI)V", jstr("free"), 1, JNI_FALSE, 1);
    EXPECT_EQ(engine::EngineThread::pending(), 0u) << "dropped, not queued";
    // Becoming ready must not bring back the two earlier events, so the drain that follows
    // delivers nothing.
    ads->setRigPrepared(true);
    engine::EngineThread::drain();
    EXPECT_TRUE(events.empty());

    jvm::call(java, "fireClicked", "(II)V", 3568, 1);
    EXPECT_TRUE(events.empty()) << "nothing runs on the Java thread";
    engine::EngineThread::drain();
    EXPECT_EQ(events, (std::vector<std::string>{"L0.clicked(3568)", "L1.clicked(3568)", "L2.clicked(3568)",
                                                "cb.clicked(3568)"}));
    // The id is stored inside the handler, so this also fails for a listener that was never
    // called: its id would still be the default one.
    for (const auto& l : listeners) EXPECT_EQ(l.thread, std::this_thread::get_id());
}

// Fires each kind of event 0, 1 and 2 times. Nothing may arrive before the drain, and afterwards
// the listener and the callback must have seen each firing once.
TEST_F(AdsBridgeTest, EachEventArrivesOnTheEngineThreadAsOftenAsItWasFired) {
    auto* ads = QVAdsManager::getInstance();
    ads->setRigPrepared(true);
    ads->addDelegate(&listeners[0]);
    setCallbacks();
    struct Case {
        std::function<void(int times)> fire;
        // Listener first, then callback. The failure case with a null message expects the text
        // "error" in its place.
        std::vector<std::string> delivered;  // per firing
    };
    const Case cases[] = {
        {[&](int n) { jvm::call(java, "fireLoaded", "(II)V", 3568, n); }, {"L0.loaded(3568)", "cb.loaded(3568)"}},
        {[&](int n) { jvm::call(java, "fireFailed", "(ILjava/lang/String;I)V", 3569, jstr("no fill"), n); },
         {"L0.failed(3569,no fill)", "cb.failed(3569,no fill)"}},
        {[&](int n) { jvm::call(java, "fireFailed", "(ILjava/lang/String;I)V", 3569, nullptr, n); },
         {"L0.failed(3569,error)", "cb.failed(3569,error)"}},
        {[&](int n) { jvm::call(java, "fireClicked", "(II)V", 3570, n); }, {"L0.clicked(3570)", "cb.clicked(3570)"}},
        {[&](int n) { jvm::call(java, "fireExpanded", "(II)V", 3571, n); }, {"L0.expanded(3571)", "cb.expanded(3571)"}},
        {[&](int n) { jvm::call(java, "fireCollapsed", "(II)V", 3569, n); }, {"L0.collapsed(3569)", "cb.collapsed(3569)"}},
        // The reward event has no type of its own: listeners get the rewarded video's.
        {[&](int n) { jvm::call(java, "fireRewarded", "(Ljava/lang/String;IZI)V", jstr("freeDial"), 5, JNI_TRUE, n); },
         {"L0.rewarded(3571,freeDial,5,1)", "cb.rewarded(freeDial,5,1)"}},
    };
    for (const Case& c : cases) {
        for (int times : {0, 1, 2}) {
            SCOPED_TRACE(c.delivered[0] + " x" + std::to_string(times));
            events.clear();
            c.fire(times);
            // The firing has returned, yet nothing was delivered: events only wait in the queue
            // until drain() runs on this thread.
            EXPECT_TRUE(events.empty());
            engine::EngineThread::drain();
            std::vector<std::string> expected;
            // The pair is repeated as a whole: two firings expect L0, cb, L0, cb and not L0, L0,
            // cb, cb. Each event is delivered completely before the next one starts.
            for (int i = 0; i < times; ++i) expected.insert(expected.end(), c.delivered.begin(), c.delivered.end());
            EXPECT_EQ(events, expected);
        }
    }
}

// Changes made during a delivery must take effect at once, without disturbing that same delivery.
TEST_F(AdsBridgeTest, HandlersMayChangeTheListAndCallbacksMayClearThemselves) {
    auto* ads = QVAdsManager::getInstance();
    ads->setRigPrepared(true);
    for (auto& l : listeners) ads->addDelegate(&l);
    // The first listener removes the second (which must not be called) and itself.
    listeners[0].onEvent = [&] {
        // L1 is removed before its turn in the current event, so it must not appear at all. L0 has
        // already been written down when it removes itself, so it appears once.
        ads->removeDelegate(&listeners[1]);
        ads->removeDelegate(&listeners[0]);
    };
    ads->adsRewardedCallback = [&](std::string placement, int, bool) {
        ads->adsRewardedCallback = nullptr;  // destroys the stored function while it runs
        // Runs after the member was cleared and still reads the captured fixture, so the callable
        // being run has to outlive the stored value.
        events.push_back("cb.rewarded(" + placement + ")");
    };
    // Two firings: the first meets all the changes, the second shows what is left.
    jvm::call(java, "fireRewarded", "(Ljava/lang/String;IZI)V", jstr("freeFans"), 1, JNI_FALSE, 2);
    engine::EngineThread::drain();
    // First event: L0, then L2 because L1 was just removed, then the callback, which clears
    // itself. Second event: only L2 remains and no callback is set, which makes four entries in
    // all.
    EXPECT_EQ(events, (std::vector<std::string>{"L0.rewarded(3571,freeFans,1,0)", "L2.rewarded(3571,freeFans,1,0)",
                                                "cb.rewarded(freeFans)", "L2.rewarded(3571,freeFans,1,0)"}));
}

}  // namespace
