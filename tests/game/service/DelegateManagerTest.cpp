// The listener list: address order, no duplicates, changes made during a dispatch, and the
// take-over by a modal popup.
#include <gtest/gtest.h>

#include <functional>

#include "DelegateManager.h"

namespace {

// Logs each call as id * 100 + value, so one number tells who was called and with what: listener 2
// given 7 logs 207. The hook runs after the logging, so a listener that removes itself is still
// recorded.
struct Listener {
    std::vector<int>* calls = nullptr;
    int id = 0;
    std::function<void()> during;
    virtual void handle(int value) {
        calls->push_back(id * 100 + value);
        if (during) during();
    }
    virtual ~Listener() = default;
};

class DelegateManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            l[i].calls = &calls;
            l[i].id = i;
        }
    }
    // Empties the log first and returns a copy, so each result covers a single dispatch.
    std::vector<int> dispatch(int value = 1) {
        calls.clear();
        list.dispatchDelegateEvent(&Listener::handle, value);
        return calls;
    }
    DelegateManager<Listener> list;
    Listener l[4];  // ascending addresses
    std::vector<int> calls;
};

TEST_F(DelegateManagerTest, KeepsOneEntryPerListenerInAddressOrder) {
    EXPECT_TRUE(dispatch().empty());
    EXPECT_TRUE(list.getStoredDelegates().empty());
    // Adding an empty set and removing an absent listener must both do nothing.
    list.addDelegates({});
    list.removeDelegate(&l[0]);
    list.addDelegate(&l[2]);
    list.addDelegate(&l[0]);
    list.addDelegate(&l[2]);
    list.addDelegates({&l[1], &l[0]});
    list.removeDelegate(&l[3]);
    EXPECT_EQ(list.getStoredDelegates(), (std::vector<Listener*>{&l[0], &l[1], &l[2]}));
    // Listeners were added as 2, 0, 2, 1, 0, yet each is called once and in address order.
    EXPECT_EQ(dispatch(7), (std::vector<int>{7, 107, 207}));
    auto copy = list.getStoredDelegates();
    list.clearDelegates();
    EXPECT_EQ(copy.size(), 3u) << "a copy";
    EXPECT_TRUE(dispatch().empty());
}

TEST_F(DelegateManagerTest, ListenersRemovedDuringADispatchAreNotCalledAndAddedOnesWait) {
    for (auto& x : l) list.addDelegate(&x);
    // Each case is dispatched twice: with the change made by the first listener, then without it
    // to see the list that remains.
    struct Case {
        const char* what;
        std::function<void()> atFirst;  // run by the first listener
        std::vector<int> calledNow, calledNext;
    };
    const Case cases[] = {
        {"removes itself", [&] { list.removeDelegate(&l[0]); }, {1, 101, 201, 301}, {101, 201, 301}},
        {"removes a later one", [&] { list.removeDelegate(&l[2]); }, {1, 101, 301}, {1, 101, 301}},
        {"removes all", [&] { list.clearDelegates(); }, {1}, {}},
        {"adds one", [&] { list.addDelegate(&l[3]); }, {1, 101, 201}, {1, 101, 201, 301}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.clearDelegates();
        for (int i = 0; i < 4; ++i) {
            // The adding case starts without listener 3, so that there is one left to add. Its
            // address comes after the running one, and it still has to wait for the next dispatch.
            if (std::string(c.what) != "adds one" || i < 3) list.addDelegate(&l[i]);
        }
        l[0].during = c.atFirst;
        EXPECT_EQ(dispatch(), c.calledNow);
        l[0].during = nullptr;
        EXPECT_EQ(dispatch(), c.calledNext);
    }
}

TEST_F(DelegateManagerTest, ATakeOverRestoresTheListLessListenersRemovedMeanwhile) {
    Listener& popup = l[3];
    list.addDelegate(&l[0]);
    list.addDelegate(&l[1]);
    list.takeOverDelegates(&popup);
    EXPECT_TRUE(list.isTakenOver());
    EXPECT_EQ(dispatch(), (std::vector<int>{301})) << "the popup alone hears";
    list.removeDelegate(&l[1]);  // leaves (and may be destroyed) while the popup is open
    list.addDelegate(&l[2]);     // added while it is open: dropped at restore
    // The saved list was listeners 0 and 1. Removing 1 reached it and adding 2 did not, so 0 alone
    // comes back.
    list.restoreDelegates(&popup);
    EXPECT_FALSE(list.isTakenOver());
    EXPECT_EQ(list.getStoredDelegates(), std::vector<Listener*>{&l[0]});

    // Nested: the inner popup ends with the outer one; removals reach every saved list.
    list.takeOverDelegates(&l[1]);
    list.takeOverDelegates(&l[2]);
    // Listener 0 is in the outer saved list by now, two levels down. The inner restore then gives
    // back listener 1, and the outer one gives an empty list.
    list.removeDelegate(&l[0]);
    list.restoreDelegates(&l[2]);
    EXPECT_EQ(list.getStoredDelegates(), std::vector<Listener*>{&l[1]});
    list.restoreDelegates(&l[1]);
    EXPECT_TRUE(list.getStoredDelegates().empty());
    list.restoreDelegates(&popup);  // no take-over of its own: only removes it
    EXPECT_TRUE(list.getStoredDelegates().empty());
}

}  // namespace
