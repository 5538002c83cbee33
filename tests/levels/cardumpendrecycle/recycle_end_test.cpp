// The whole game played with fingers, and its end: the oil timeline, "Game Over", the
// celebration with every sound then playing turned down to a quarter, the analytics event and
// the way back to "title".
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "game/framework/levelbase/ui_cheer.h"
#include "game/framework/managers/mgr_audio.h"
#include "levels/cardumpendrecycle/recycle_fixture.h"

using namespace recycletest;

namespace {

bool celebrationSound(const std::string& objectName) {
    for (const char* n : {"victory", "dino_year", "star"})
        if (objectName == std::string(game::MgrAudio::kObjectPrefix) + n) return true;
    return false;
}

}  // namespace

TEST(RecycleEnd, FromTheFirstTyreToTitle) {
    Recycle r;
    r.toLidStage();
    r.h.step(2.1);
    int activePieces = 0;
    for (auto* p : r.pieces()) activePieces += p->activeInHierarchy();
    const size_t mark = r.h.trace().size();
    ASSERT_TRUE(r.h.tap("Lid"));
    ASSERT_TRUE(r.h.runUntilLog("Game Over", 30));
    const double gameOverAt = r.now();

    // The oil sequence: 13.2 s plus 0.25 s per piece left, each wait ending on a frame.
    const double oilAt = r.firstTime("sound_play", {{"clip", "cover_impact"}}, mark);
    ASSERT_GT(oilAt, 0);
    const double expected = 13.2 + 0.25 * activePieces;
    EXPECT_NEAR(gameOverAt - oilAt, expected, (10 + activePieces) * kFrame);
    EXPECT_GE(gameOverAt - oilAt, expected - kFrame);
    EXPECT_NEAR(engine::Camera::main()->transform().position().y, -3.14f, 1e-3f);
    EXPECT_EQ(r.m->skel_waterInPot->currentAnimationName(0), "3brown-loop");
    EXPECT_EQ(r.m->skel_oilInBucket->currentAnimationName(0), "loop");
    EXPECT_NEAR(r.m->oilInBucketPoint->transform().localPosition().y, 2.64f, 0.1f);
    EXPECT_FALSE(r.m->whiteDotInPipe->isEmitting()) << "the dots in the pipe stop";

    // Nothing else for two seconds, then the celebration, its analytics and the load request.
    r.h.step(1.9);
    EXPECT_EQ(r.count("sound_play", {{"clip", "victory"}}, mark), 0);
    const size_t endMark = r.h.trace().size();
    ASSERT_TRUE(r.h.runUntilEvent("sound_play", {{"clip", "victory"}}, 0.3, endMark));
    const double cheerAt = r.now();
    EXPECT_NEAR(cheerAt - gameOverAt, 2, 2 * kFrame);
    EXPECT_EQ(r.count("analytics", {{"name", "EndExpCarDump"}}, endMark), 1);
    EXPECT_EQ(
        r.count("scene_load_request", {{"scene", "title"}, {"type", "LoadingCacheStreamFadeAsync"}}, endMark),
        1);

    // Every sound that was playing is down to a quarter; the celebration's own are not.
    engine::GameObject* root = game::MgrAudio::AudioRoot();
    ASSERT_NE(root, nullptr);
    int ducked = 0;
    for (auto& child : root->children()) {
        auto* src = child->getComponent<engine::AudioSource>();
        if (!src) continue;
        if (celebrationSound(child->name())) {
            EXPECT_FLOAT_EQ(src->volume(), 1) << child->name();
        } else {
            EXPECT_FLOAT_EQ(src->volume(), game::BaseSceneEndManager::kDuckVolume) << child->name();
            ++ducked;
        }
    }
    EXPECT_GE(ducked, 1) << "the fire loop at least was playing";
    engine::GameObject* fire = root->transform().find("Audio:big_fire_loop");
    ASSERT_NE(fire, nullptr);
    EXPECT_FLOAT_EQ(fire->getComponent<engine::AudioSource>()->volume(), 0.25f);

    // The celebration grows in.
    r.h.step(1.0);
    auto* cheer = r.m->m_endUI.get();
    ASSERT_NE(cheer, nullptr);
    EXPECT_NEAR(cheer->m_skelJianlong->transform().localScale().x, game::UI_Cheer::kGrownScale, 1e-3f);

    // "title" is not left for before the 4 s delay, then it comes.
    const std::string here = r.h.runtime().scenes().activeSceneName();
    EXPECT_EQ(here, "cardumpendrecycle");
    ASSERT_TRUE(r.h.runUntil([&] { return r.h.runtime().scenes().activeSceneName() != here; }, 8));
    EXPECT_GE(r.now() - cheerAt, 4 - kFrame);
    ASSERT_TRUE(r.h.runUntilScene("title", 10));
    EXPECT_EQ(r.count("log", {{"level", "error"}}), 0);
}
