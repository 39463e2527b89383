/*
 * Plays the animations of a small test skeleton and checks the resulting bone and slot values, the
 * entry current on a track, and the order of listener calls. Most tests advance the node by hand
 * with step(), which moves the tracks on and poses the skeleton; one applies animations directly
 * at a given time, and one goes through the scheduler. The fixture's node holds the tracks, mixes
 * and listeners, so tests clear the tracks between scenarios. Arm angles are written as 90 plus an
 * offset, because the setup pose already turns the arm by 90 degrees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonFixture.h"

using namespace engine;
using namespace skeletontest;

class AnimationStateTest : public SkeletonTest {
protected:
    void SetUp() override {
        SkeletonTest::SetUp();
        node = load();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the node
        // without checking it again.
        ASSERT_NE(node.get(), nullptr);
    }
    // Frame stepping as the node's update does it.
    void step(float dt) { node->update(dt); }
    float armRotation() { return node->findBone("arm")->rotation; }
    std::string current(int track = 0) {
        spTrackEntry* e = node->getCurrent(track);
        // An empty track reads as "-", so the tables can expect emptiness by plain string
        // comparison.
        return e ? e->animation->name : "-";
    }
    RefPtr<SkeletonAnimation> node;
};

TEST_F(AnimationStateTest, TimelinesPoseBonesAndSlots) {
    // The idle animation turns the arm by 90 degrees in one second. Time 2 without looping holds
    // the end value of 90, while 1.25 with looping wraps to 0.25 and gives 22.5.
    struct Case {
        const char* animation;
        float time;
        bool loop;
        std::function<float(SkeletonAnimation*)> read;
        float expected;
    } cases[] = {
        {"idle", 0.5f, false, [](auto* n) { return n->findBone("arm")->rotation; }, 90 + 45},
        {"idle", 2.f, false, [](auto* n) { return n->findBone("arm")->rotation; }, 90 + 90},
        {"idle", 1.25f, true, [](auto* n) { return n->findBone("arm")->rotation; }, 90 + 22.5f},
        // From 170 to -170 the short way, through 180.
        {"turn", 0.5f, false, [](auto* n) { return n->findBone("arm")->rotation - 90; }, 180},
        {"jump", 0.25f, false, [](auto* n) { return n->findBone("body")->x; }, 5},
        {"jump", 0.25f, false, [](auto* n) { return n->findBone("body")->y; }, 10},
        {"grow", 0.5f, false, [](auto* n) { return n->findBone("body")->scaleX; }, 1.5f},
        {"grow", 0.5f, false, [](auto* n) { return n->findBone("body")->scaleY; }, 2.f},
        {"step", 0.99f, false, [](auto* n) { return n->findBone("body")->x; }, 0},
        {"step", 1.f, false, [](auto* n) { return n->findBone("body")->x; }, 100},
        // cubic-bezier(0.42, 0, 1, 1) at half time.
        {"easein", 0.5f, false, [](auto* n) { return n->findBone("body")->x; }, 31.5357f},
        {"fade", 0.5f, false, [](auto* n) { return n->findSlot("top_1")->color.r; }, 0.5f},
        {"fade", 0.5f, false, [](auto* n) { return n->findSlot("top_1")->color.b; }, 0.5f},
        {"fade", 0.5f, false, [](auto* n) { return n->findSlot("top_1")->color.a; }, 0.5f},
    };
    for (const Case& c : cases) {
        // Back to the setup pose first, so that values keyed by an earlier animation do not remain
        // in bones the next one leaves alone.
        node->setToSetupPose();
        spAnimation* a = node->findAnimation(c.animation);
        ASSERT_NE(a, nullptr) << c.animation;
        a->apply(*node->getSkeleton(), c.time, c.loop);
        // Both sides are brought into 0 to 360, since a half turn may come out as 180 or -180.
        // Small positive values such as positions and scales pass through unchanged.
        EXPECT_NEAR(std::fmod(c.read(node.get()) + 360.f, 360.f), std::fmod(c.expected + 360.f, 360.f), 1e-3)
            << c.animation << " at " << c.time;
    }
    EXPECT_FLOAT_EQ(node->findAnimation("jump")->duration, 0.5f);

    // Attachment keys hold from their time on; before the first key nothing changes.
    struct Swap {
        // At 0.1 the setup attachment is still shown, the key at 0.25 counts from exactly that
        // time, and by 0.6 a key has removed the attachment, which null stands for.
        float time;
        const char* attachment;
    } swaps[] = {{0.1f, "top_1"}, {0.25f, "top_1_alt"}, {0.4f, "top_1_alt"}, {0.6f, nullptr}};
    spAnimation* swap = node->findAnimation("swap");
    for (const Swap& s : swaps) {
        node->setToSetupPose();
        swap->apply(*node->getSkeleton(), s.time, false);
        spAttachment* a = node->findSlot("top_1")->attachment;
        if (s.attachment) {
            ASSERT_NE(a, nullptr) << s.time;
            EXPECT_EQ(a->name, s.attachment) << s.time;
        } else {
            EXPECT_EQ(a, nullptr) << s.time;
        }
    }
}

TEST_F(AnimationStateTest, QueuedEntriesStartWhenTheOneBeforeEnds) {
    struct Case {
        const char* name;
        std::function<void(SkeletonAnimation*)> queue;
        // The times add up. In the chain, 0.6 falls in the second jump, as each lasts 0.5, and 1.1
        // is past both. A finished one-shot is still current after the step that passes its end,
        // at 0.6, and the following step empties the track.
        std::vector<std::pair<float, const char*>> steps;  // step by dt, then expect the current animation
    } cases[] = {
        {"on an empty track at once", [](auto* n) { n->addAnimation(0, "jump", false); },
         {{0.f, "jump"}}},
        {"after a one-shot", [](auto* n) { n->setAnimation(0, "jump", false); n->addAnimation(0, "idle", true); },
         {{0.4f, "jump"}, {0.2f, "idle"}, {5.f, "idle"}}},
        {"after one round of a loop", [](auto* n) { n->setAnimation(0, "idle", true); n->addAnimation(0, "jump", false); },
         {{0.9f, "idle"}, {0.2f, "jump"}}},
        {"a positive delay counts from the start of the one before",
         [](auto* n) { n->setAnimation(0, "idle", true); n->addAnimation(0, "jump", false, 0.25f); },
         {{0.2f, "idle"}, {0.1f, "jump"}}},
        {"a chain plays in order",
         [](auto* n) { n->setAnimation(0, "jump", false); n->addAnimation(0, "jump", false); n->addAnimation(0, "idle", true); },
         {{0.6f, "jump"}, {0.5f, "idle"}}},
        {"a finished one-shot leaves the track empty",
         [](auto* n) { n->setAnimation(0, "jump", false); },
         {{0.6f, "jump"}, {0.1f, "-"}}},
        {"setting replaces what was queued",
         [](auto* n) { n->setAnimation(0, "jump", false); n->addAnimation(0, "idle", true); n->setAnimation(0, "grow", false); },
         {{0.6f, "grow"}, {0.6f, "grow"}, {0.1f, "-"}}},
    };
    for (const Case& c : cases) {
        node->clearTracks();
        node->setToSetupPose();
        c.queue(node.get());
        float t = 0.f;
        for (const auto& [dt, expected] : c.steps) {
            step(dt);
            t += dt;
            EXPECT_EQ(current(), expected) << c.name << " at " << t;
        }
    }
    // The delayed entry on track 2 stays put until its delay is over.
    node->clearTracks();
    node->setToSetupPose();
    // The track is empty, but unlike the first case above a delay is given, so the entry waits:
    // 0.4 + 0.2 - 0.5 leaves 0.1 s of jump, at 20 units per second.
    node->addAnimation(2, "jump", false, 0.5f);
    step(0.4f);
    EXPECT_FLOAT_EQ(node->findBone("body")->x, 0.f);
    step(0.2f);  // 0.1 s into the jump
    EXPECT_NEAR(node->findBone("body")->x, 2.f, 1e-4);
    EXPECT_EQ(current(2), "jump");

    // The carried-over time: 0.1 s past the one-shot's end puts the next 0.1 s in.
    node->clearTracks();
    node->setAnimation(0, "jump", false);
    node->addAnimation(0, "idle", true);
    step(0.6f);
    EXPECT_NEAR(node->getCurrent(0)->time, 0.1f, 1e-5);
    EXPECT_NEAR(armRotation(), 90 + 9, 1e-3);

    // An unknown name or a negative track yields null, and so does asking for a track that was not
    // used.
    EXPECT_EQ(node->setAnimation(0, "nope", true), nullptr);
    EXPECT_EQ(node->addAnimation(0, "nope", true), nullptr);
    EXPECT_EQ(node->setAnimation(-1, "idle", true), nullptr);
    EXPECT_EQ(node->getCurrent(7), nullptr);
}

TEST_F(AnimationStateTest, MixesCrossFadeBetweenAnimations) {
    EXPECT_TRUE(node->setMix("dress1", "dress2", 0.4f));
    EXPECT_FALSE(node->setMix("dress1", "nope", 0.4f));

    node->setAnimation(0, "dress1", true);
    step(0.1f);
    EXPECT_NEAR(armRotation(), 90, 1e-3);
    // dress1 holds the arm at offset 0 and dress2 at 90, so the offset shows the mix directly: 0.2
    // of 0.4 s gives 45. The outgoing entry hangs on previous until the mix is over.
    node->setAnimation(0, "dress2", true);
    step(0.2f);  // half of the mix
    EXPECT_NEAR(armRotation(), 90 + 45, 1e-3);
    EXPECT_NE(node->getCurrent(0)->previous, nullptr);
    step(0.2f);
    EXPECT_NEAR(armRotation(), 90 + 90, 1e-3);
    EXPECT_EQ(node->getCurrent(0)->previous, nullptr);

    // No mix set for the way back: a hard switch.
    node->setAnimation(0, "dress1", true);
    step(0.05f);
    EXPECT_NEAR(armRotation(), 90, 1e-3);

    // The reaction of the dress-up model: a one-shot, then the idle loop, mixed both ways. The
    // loop starts early by the mix's length so the fade ends as the one-shot does.
    node->setMix("dress2", "dress1", 0.3f);
    node->setMix("dress1", "dress2", 0.3f);
    node->clearTracks();
    node->setAnimation(0, "dress1", true);
    step(0.5f);
    node->setAnimation(0, "dress2", false);
    node->addAnimation(0, "dress1", true);
    // The delay is the one-shot's length less the mix into the next animation: 1.0 - 0.3 = 0.7.
    EXPECT_NEAR(node->getCurrent(0)->next->delay, 0.7f, 1e-5);
    step(0.15f);  // halfway into dress2
    EXPECT_NEAR(armRotation(), 90 + 45, 1e-3);
    step(0.5f);
    EXPECT_EQ(current(), "dress2");
    step(0.1f);  // dress1 takes over at 0.7 s, still unmixed
    EXPECT_EQ(current(), "dress1");
    EXPECT_NEAR(armRotation(), 180, 1e-3);
    // The step before ended at 0.75, yet the 0.05 s past the takeover did not count towards the
    // mix. It therefore stands at 0.15 of 0.3 now, which is half.
    step(0.15f);
    EXPECT_NEAR(armRotation(), 90 + 45, 1e-3);
    step(0.2f);
    EXPECT_NEAR(armRotation(), 90, 1e-3);

    // Higher tracks win over lower ones where both key a bone.
    node->clearTracks();
    node->setAnimation(0, "dress1", true);
    // No mix applies between tracks: track 1 is posed after track 0 and overwrites the arm
    // completely. Once it is cleared, the value of track 0 shows again.
    node->setAnimation(1, "dress2", true);
    step(0.1f);
    EXPECT_NEAR(armRotation(), 180, 1e-3);
    node->clearTrack(1);
    step(0.1f);
    EXPECT_NEAR(armRotation(), 90, 1e-3);
}

TEST_F(AnimationStateTest, ListenersHearStartEndAndCompleteInOrder) {
    std::vector<std::string> heard;
    auto name = [](spTrackEntry* e) { return std::to_string(e->trackIndex) + ":" + e->animation->name; };
    node->setStartListener([&](spTrackEntry* e) { heard.push_back("start " + name(e)); });
    node->setEndListener([&](spTrackEntry* e) { heard.push_back("end " + name(e)); });
    node->setCompleteListener(
        [&](spTrackEntry* e, int loops) { heard.push_back("complete " + name(e) + " " + std::to_string(loops)); });

    node->setAnimation(0, "jump", false);
    node->addAnimation(0, "idle", true);
    node->setAnimation(3, "idle", true);
    // Crossing 0.5 completes and ends the jump before idle starts with the remaining 0.1 s. The
    // next two steps take track 0 to 1.1 and 2.1 and track 3 to 1.6 and 2.6, one loop each, with
    // the lower track reported first.
    step(0.6f);
    step(1.f);
    step(1.f);
    node->clearTracks();
    std::vector<std::string> expected = {
        "start 0:jump",      "start 3:idle",      "complete 0:jump 1", "end 0:jump",
        "start 0:idle",      "complete 0:idle 1", "complete 3:idle 1", "complete 0:idle 2",
        "complete 3:idle 2", "end 0:idle",        "end 3:idle"};
    EXPECT_EQ(heard, expected);

    // A listener may replace the animation (and itself) from inside its call.
    heard.clear();
    node->setCompleteListener([&](spTrackEntry* e, int) {
        heard.push_back("complete " + name(e));
        // This ends the jump and starts grow while the jump's complete call is still running, so
        // end and start are heard after complete.
        node->setAnimation(0, "grow", false);
        node->setCompleteListener(nullptr);
    });
    node->setAnimation(0, "jump", false);
    step(0.6f);
    step(0.6f);
    expected = {"start 0:jump", "complete 0:jump", "end 0:jump", "start 0:grow"};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(current(), "grow");
    // Grow has had 0.6 s and not 0.7: an animation set from the listener does not inherit the 0.1
    // s by which the jump overran, as a queued one would.
    EXPECT_NEAR(node->findBone("body")->scaleX, 1.6f, 1e-4);

    // Clearing from inside a listener.
    node->setEndListener(nullptr);
    // The start call comes from within setAnimation, so the entry is already gone when that
    // returns. Track 0, still playing grow, is emptied as well.
    node->setStartListener([&](spTrackEntry*) { node->clearTracks(); });
    node->setAnimation(1, "idle", true);
    EXPECT_EQ(node->getCurrent(1), nullptr);
    EXPECT_EQ(current(), "-");
}

TEST_F(AnimationStateTest, TheNodeAdvancesOnlyWhileRunningAndByItsTimeScale) {
    node->setAnimation(0, "idle", false);
    director->getScheduler()->update(0.5f);
    EXPECT_NEAR(armRotation(), 90, 1e-3);  // not on stage: not updated
    scene->addChild(node);
    node->setTimeScale(0.5f);
    // The node's scale applies to the scheduler's time: 0.5 * 0.5 = 0.25 s, or 22.5 degrees. The
    // half second spent off stage is not made up.
    director->getScheduler()->update(0.5f);
    EXPECT_NEAR(armRotation(), 90 + 22.5f, 1e-3);
    node->getState()->setTimeScale(2.f);
    // The two scales multiply: 0.25 * 0.5 * 2 is another 0.25 s, for 0.5 s in total.
    director->getScheduler()->update(0.25f);
    EXPECT_NEAR(armRotation(), 90 + 45, 1e-3);

    // Moved to another parent (removed with cleanup): it keeps playing there.
    Node* other = Node::create();
    scene->addChild(other);
    // The fixture's reference keeps the node alive while it has no parent. Tracks and both scales
    // must survive the move, so the next 0.25 s brings the total to 0.75 s, or 67.5 degrees.
    node->removeFromParent();
    other->addChild(node);
    director->getScheduler()->update(0.25f);
    EXPECT_NEAR(armRotation(), 90 + 67.5f, 1e-3);
    other->removeFromParent();
}
