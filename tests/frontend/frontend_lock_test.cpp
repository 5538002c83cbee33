// The parental number lock: its question over many seeds, presses and releases by finger on the
// real template, real-time timing while the game is paused, close on press-down, the caption
// language and the three-answer rule of the template.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/data/scene_file.h"
#include "engine/runner/screen_point.h"
#include "frontend/frontend_fixture.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_prefab.h"
#include "game/frontend/num_lock_view.h"

namespace {
using fronttest::FrontOptions;
using fronttest::FrontWorld;
using game::NumLockView;

// The checks inside the loop hold for each single question. The sets gathered along the way show
// afterwards that the whole range of questions is really reached.
TEST(FrontendLock, QuestionOverManySeeds) {
    std::set<int> sums, as, bs, slots;
    for (uint32_t seed = 1; seed <= 10000; ++seed) {
        // Seeding before each question makes it depend on its seed alone, so a seed named in a
        // failure can be replayed by itself.
        engine::Random::seed(seed);
        const NumLockView::Question q = NumLockView::MakeQuestion();
        ASSERT_GE(q.a, 1);
        ASSERT_LE(q.a, 5);
        ASSERT_GE(q.b, 1);
        ASSERT_LE(q.b, 4);
        ASSERT_EQ(q.sum, q.a + q.b);
        const std::set<int> shown{q.sum, q.wrong1, q.wrong2};
        // A set drops duplicates, so its size is 3 only if the sum and both wrong answers differ.
        ASSERT_EQ(shown.size(), 3u) << "seed " << seed;
        // The set is sorted: its first entry is the smallest answer shown and its last the
        // largest, and both must lie within 1 to 9.
        ASSERT_GE(*shown.begin(), 1);
        ASSERT_LE(*shown.rbegin(), 9);
        // The slots must be a permutation of 0, 1 and 2. Slots 2, 0, 1 pass, while 1, 1, 0 shrink
        // to a set of two and fail.
        ASSERT_EQ(std::set<int>({q.correctSlot, q.secondSlot, q.thirdSlot}), (std::set<int>{0, 1, 2}))
            << "seed " << seed;
        sums.insert(q.sum);
        as.insert(q.a);
        bs.insert(q.b);
        slots.insert(q.correctSlot);
    }
    // From 1 + 1 = 2 up to 5 + 4 = 9, with no sum left out.
    EXPECT_EQ(sums, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(as.size(), 5u);
    EXPECT_EQ(bs.size(), 4u);
    EXPECT_EQ(slots.size(), 3u);
}

// A lock opened over a front-end screen, with counters for its two calls.
struct Lock {
    // The callbacks made in open() hold a reference to this object and raise these counters, so it
    // must stay alive and in place for as long as they can run.
    int passes = 0, closes = 0;
    // Reads empty once the panel is destroyed, which is how the tests see that the lock has gone.
    engine::Handle<engine::GameObject> panel;
    // Null after the panel has gone, so a test checks the result before using it.
    NumLockView* view() const { return panel ? panel->getComponent<NumLockView>() : nullptr; }
};

// Without a close call an empty std::function is passed on. Calling an empty one throws, so the
// lock has to cope with having none.
void open(FrontWorld& w, Lock& lock, bool withClose = true) {
    std::function<void()> onClose;
    if (withClose) onClose = [&lock] { ++lock.closes; };
    lock.panel = engine::Handle<engine::GameObject>(
        game::App::Prefab().ShowNumLock([&lock] { ++lock.passes; }, onClose));
    w.h().frames(1);  // the panel starts
}

// The finger stays down until release() is called. The place is looked up anew at each press, and
// the frame afterwards lets the press be handled. A failed ASSERT here leaves only this helper,
// not the test that called it.
void press(FrontWorld& w, const engine::GameObject& obj) {
    auto p = engine::screenPointOf(obj);
    ASSERT_TRUE(p) << obj.name();
    w.h().down(*p);
    w.h().frames(1);
}
void release(FrontWorld& w) {
    w.h().up();
    w.h().frames(1);
}

TEST(FrontendLock, PressAndReleaseWhilePaused) {
    struct Case {
        const char* name;
        bool wrongFirst;     // press and release a wrong answer before the right one
        bool doubleRelease;  // the right answer released twice
    };
    for (Case c : {Case{"right", false, false}, Case{"wrong then right", true, false},
                   Case{"double release", false, true}}) {
        SCOPED_TRACE(c.name);
        FrontWorld w;
        ASSERT_TRUE(w.h().loadScene("title"));
        w.h().frames(2);
        Lock lock;
        open(w, lock);
        NumLockView* v = lock.view();
        ASSERT_NE(v, nullptr);
        engine::Time::setTimeScale(0);  // the game is paused: the lock runs in real time
        engine::GameObject* right = v->Anses[static_cast<size_t>(v->CorrectSlot())].get();
        // Ties the label to the slot: the answer pressed below is the one that shows the sum, not
        // just the one that the view calls correct.
        ASSERT_EQ(v->AnsNums[static_cast<size_t>(v->CorrectSlot())]->text,
                  std::to_string(v->CurrentQuestion().sum));
        auto* anim = lock.panel->getComponent<engine::Animator>();
        ASSERT_NE(anim, nullptr);

        if (c.wrongFirst) {
            // The next slot round is a wrong one whatever the right one is: 0 gives 1, 1 gives 2,
            // and 2 wraps to 0.
            engine::GameObject* wrong = v->Anses[static_cast<size_t>((v->CorrectSlot() + 1) % 3)].get();
            // Read from the object instead of taken to be 1, so the test holds for whatever scale
            // the template gives its answers.
            const float rest = wrong->transform().localScale().x;
            press(w, *wrong);
            // Early enough to catch the pop while the answer is still larger than at rest. After
            // the full second below it must have shrunk back.
            w.h().step(0.08);
            EXPECT_GT(wrong->transform().localScale().x, rest * 1.05f) << "the pressed answer pops";
            EXPECT_EQ(anim->currentStateName(), "Shake");
            release(w);
            w.h().step(1.0);
            EXPECT_EQ(lock.passes, 0);
            EXPECT_TRUE(lock.panel) << "a wrong answer leaves the lock up";
            EXPECT_NEAR(wrong->transform().localScale().x, rest, 1e-3) << "back to its rest scale";
        }

        press(w, *right);
        w.h().step(0.3);
        EXPECT_EQ(lock.passes, 0) << "a press alone does not pass";
        // Shake belongs to wrong answers. In the second case this also shows that the shake from
        // the earlier press has ended.
        EXPECT_NE(anim->currentStateName(), "Shake");
        // Taken before the finger lifts, because both delays are counted from the release. The
        // frame that release() runs falls within the tolerance of 0.05 s.
        const double released = w.h().time();
        release(w);
        // The second release follows within a few frames, while the panel still stands. It must
        // not lead to a second pass.
        if (c.doubleRelease) {
            press(w, *right);
            release(w);
        }
        ASSERT_TRUE(w.h().runUntil([&] { return lock.passes > 0; }, 2));
        EXPECT_NEAR(w.h().time() - released, NumLockView::kPassDelay, 0.05);
        EXPECT_TRUE(lock.panel) << "still up between the pass and its removal";
        // The pass call comes first and the removal later, so the callback runs while the lock is
        // still on the screen.
        ASSERT_TRUE(w.h().runUntil([&] { return !lock.panel; }, 1));
        EXPECT_NEAR(w.h().time() - released, NumLockView::kDestroyDelay, 0.05);
        // Leaves time for a late second pass to show up before the counter is read.
        w.h().step(1.0);
        EXPECT_EQ(lock.passes, 1);
        EXPECT_EQ(lock.closes, 0);
        // The time scale is global, so it is put back before the next case builds its world.
        engine::Time::setTimeScale(1);
    }
}

TEST(FrontendLock, CloseActsOnPressDown) {
    for (bool withClose : {true, false}) {
        SCOPED_TRACE(withClose ? "with a close call" : "without a close call");
        FrontWorld w;
        ASSERT_TRUE(w.h().loadScene("title"));
        w.h().frames(2);
        Lock lock;
        open(w, lock, withClose);
        ASSERT_NE(lock.view(), nullptr);
        // The finger only goes down here. The panel must be gone without any release, unlike an
        // answer, which acts on the release.
        press(w, *lock.view()->Close.get());
        w.h().frames(1);
        EXPECT_FALSE(lock.panel) << "gone before the finger is lifted";
        EXPECT_EQ(lock.closes, withClose ? 1 : 0);
        // The finger now lifts where the panel used to be. That must neither pass the lock nor
        // close it a second time.
        release(w);
        w.h().step(1.0);
        EXPECT_EQ(lock.passes, 0);
        EXPECT_EQ(lock.closes, withClose ? 1 : 0);
    }
}

TEST(FrontendLock, CaptionByLanguage) {
    using L = engine::SystemLanguage;
    for (auto [lang, chinese] : {std::pair{L::Chinese, true}, std::pair{L::ChineseSimplified, true},
                                 std::pair{L::ChineseTraditional, false}, std::pair{L::English, false}}) {
        SCOPED_TRACE(engine::systemLanguageName(lang));
        FrontWorld w(FrontOptions{.language = lang});
        ASSERT_TRUE(w.h().loadScene("title"));
        w.h().frames(2);
        Lock lock;
        open(w, lock);
        ASSERT_NE(lock.view(), nullptr);
        // Both captions are checked, so a lock that shows the two together, or neither, fails as
        // well.
        EXPECT_EQ(lock.view()->HiCn->activeSelf(), chinese);
        EXPECT_EQ(lock.view()->HiEn->activeSelf(), !chinese);
    }
}

TEST(FrontendLock, TemplateNeedsExactlyThreeAnswers) {
    testsupport::Harness h;
    // Builds a small template in which only the two lists vary. Their numbers are object ids: 2 is
    // the Close object and 3 the label. Repeating an id is fine here, since only the length of the
    // lists is being tested.
    const auto doc = [](const char* answers, const char* labels) {
        return engine::Json::parse(std::string(R"({ "objects": [ { "id": 1, "name": "Lock", "components": [
            { "type": "NumLockView", "_Close": 2, "_AddNum1": 3, "_AddNum2": 3, "_QuePos": 2,
              "_Anses": )") + answers +
                                   R"(, "_AnsNums": )" + labels + R"( } ],
          "children": [ { "id": 2, "name": "Close" },
                        { "id": 3, "name": "Label", "components": [ { "type": "UILabel" } ] } ] } ] })");
    };
    // The good template comes first. It shows that the failures below come from the length of a
    // list and not from something else in this JSON.
    EXPECT_TRUE(engine::SceneFile::build(doc("[2, 2, 2]", "[3, 3, 3]"), "lock.json").ok());
    // One list too short, one too long, then both empty. The last pair agrees in length and is
    // still refused, so the two lists merely matching is not enough.
    for (auto [answers, labels] :
         {std::pair{"[2, 2]", "[3, 3, 3]"}, std::pair{"[2, 2, 2]", "[3, 3, 3, 3]"}, std::pair{"[]", "[]"}}) {
        auto built = engine::SceneFile::build(doc(answers, labels), "lock.json");
        ASSERT_FALSE(built.ok()) << answers << " " << labels;
        // The message must name the file as well as the rule, so that whoever edits the template
        // can find the place.
        EXPECT_NE(built.error.find("lock.json"), std::string::npos) << built.error;
        EXPECT_NE(built.error.find("exactly 3"), std::string::npos) << built.error;
    }
}

}  // namespace
