// The snow plough's clearing show on the test track: the shared spray amount, the blade, the
// clearing sounds, the mud colour, the snow piles and the collect token.
#include <vector>

#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "track_fixture.h"

using C = game::ChanxuecheController::CleanState;
using game::ChanxuecheController;
using vehicletest::Track;

namespace {

// Reads the show through the plough's own objects. The members follow the plough pointer
// unchecked, so a test asserts ok() first. rate() is the front spray only.
struct Plough : Track {
    ChanxuecheController* p() const { return plough; }
    float rate() const { return plough->m_particleFront->rateOverTime; }
    // Euler angles can be read back as 0 to 360, so a node turned slightly below zero shows up
    // near 360. This maps 350 to -10, which can be compared with the signed kNode constants.
    static float Signed(float z) { return z > 180 ? z - 360 : z; }
    float node1() const { return Signed(plough->node1->transform().localEulerAngles().z); }
    float node2() const { return Signed(plough->node2->transform().localEulerAngles().z); }
    bool playing(const char* clip) const { return game::App::Audio().IsPlaying(clip); }
};

}  // namespace

TEST(VehiclePlough, OneContactThrowsSnowForFortyFramesWithOneStartAndOneStop) {
    Plough t;
    ASSERT_TRUE(t.ok());
    ASSERT_EQ(t.p()->GetCleanState(), C::StopCleanSnow);
    EXPECT_FALSE(t.playing("snow_rem_down")) << "the first frames at 0 change nothing";

    // The amount is static, shared by whatever throws snow. Each frame takes 1 off before it is
    // used as the rate, so 40 gives 39 on the first frame and 0 on the fortieth.
    ChanxuecheController::emissionAmount = 40;
    std::vector<float> rates;
    int starts = 0, stops = 0;
    C last = t.p()->GetCleanState();
    // Five frames more than the 40 of the spray, to catch a second stop or a restart at 0.
    for (int i = 0; i < 45; ++i) {
        t.h.frames(1);
        rates.push_back(t.rate());
        EXPECT_EQ(t.p()->m_particleBack->rateOverTime, t.rate());
        const C now = t.p()->GetCleanState();
        // Only changes of state are counted, so a state that flickered would give more than one
        // start or stop.
        if (now != last) (now == C::StartCleanSnow ? starts : stops)++;
        if (i == 0) {
            EXPECT_EQ(now, C::StartCleanSnow);
            EXPECT_TRUE(t.playing("snow_rem_start"));
            EXPECT_TRUE(t.p()->ani_chanxueji->GetBool("CreateSnow"));
        }
        if (i == 39) EXPECT_EQ(now, C::StartCleanSnow) << "still clearing on the frame the rate reaches 0";
        if (i == 40) EXPECT_EQ(now, C::StopCleanSnow) << "the frame that finds 0 stops";
        last = now;
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(rates[i], 39 - i) << "frame " << i;
    for (int i = 40; i < 45; ++i) EXPECT_EQ(rates[i], 0);
    EXPECT_TRUE(t.playing("snow_rem_down"));
    EXPECT_FALSE(t.p()->ani_chanxueji->GetBool("CreateSnow"));
    // Gives the blade time to finish its way up before the angles are read.
    t.h.step(1.1);
    EXPECT_NEAR(t.node1(), ChanxuecheController::kNode1Raised, 0.01f) << "blade raised again";
    EXPECT_NEAR(t.node2(), ChanxuecheController::kNode2Raised, 0.01f);
}

TEST(VehiclePlough, ASustainedContactKeepsClearingWithoutRestartingTheSound) {
    Plough t;
    ASSERT_TRUE(t.ok());
    bool sawLoop = false;
    for (int i = 0; i < 180; ++i) {  // 3 s of contact, written in every fixed step
        // Written again before every frame, so the countdown never gets below 39 and the clearing
        // never stops.
        ChanxuecheController::emissionAmount = 40;
        t.h.frames(1);
        ASSERT_EQ(t.p()->GetCleanState(), C::StartCleanSnow) << "frame " << i;
        EXPECT_EQ(t.rate(), 39);
        // Once the loop has been heard, the start clip must stay silent to the end of the contact,
        // although the starting amount arrives anew each frame.
        if (t.playing("snow_rem")) sawLoop = true;
        if (sawLoop) EXPECT_FALSE(t.playing("snow_rem_start")) << "no restart, frame " << i;
    }
    EXPECT_TRUE(sawLoop) << "the start clip hands over to the loop";
    EXPECT_NEAR(t.node1(), 0, 0.01f) << "blade lowered";
    EXPECT_NEAR(t.node2(), 0, 0.01f);
}

TEST(VehiclePlough, OtherAmountsNeverSwitchTheClearing) {
    Plough t;
    ASSERT_TRUE(t.ok());
    // None of these is the 40 that starts the clearing. Each gets a single frame: if 41 were left
    // to count down, it would pass through 40, so the next value overwrites it first.
    for (float amount : {39.5f, 41.0f, 100.0f, 250.0f}) {
        ChanxuecheController::emissionAmount = amount;
        t.h.frames(1);
        EXPECT_EQ(t.p()->GetCleanState(), C::StopCleanSnow) << amount;
        EXPECT_LE(ChanxuecheController::emissionAmount, ChanxuecheController::kMaxAmount) << "clamped";
    }
    // Below the range the amount is raised to 0, just as large ones are held at kMaxAmount.
    ChanxuecheController::emissionAmount = -5;
    t.h.frames(1);
    EXPECT_EQ(ChanxuecheController::emissionAmount, 0);
}

TEST(VehiclePlough, MudColourAndTheMudFlag) {
    Plough t;
    ASSERT_TRUE(t.ok());
    t.p()->EnterMud();
    // Both sprays have to change together, or the snow would come out in two colours.
    for (auto* ps : {t.p()->m_particleFront.get(), t.p()->m_particleBack.get()})
        EXPECT_EQ(ps->startColor, ChanxuecheController::kMudColor);
    EXPECT_TRUE(t.p()->ani_chanxueji->GetBool("OnMud"));
    t.p()->LeaveMud();
    for (auto* ps : {t.p()->m_particleFront.get(), t.p()->m_particleBack.get()})
        EXPECT_EQ(ps->startColor, engine::Color::white());
    EXPECT_FALSE(t.p()->ani_chanxueji->GetBool("OnMud"));
}

TEST(VehiclePlough, SnowPilesAndTheCollectToken) {
    Plough t;
    ASSERT_TRUE(t.ok());
    // The first group appears one pile after another, each within 0.2 s of the previous.
    t.p()->ShowFirstSnows();
    EXPECT_EQ(t.p()->skel_snowsFirst[0]->currentAnimationName(), "1-appear");
    // Covers the remaining piles of the first group. The second group must not have appeared along
    // with it.
    t.h.step(0.5);
    for (auto& s : t.p()->skel_snowsFirst) EXPECT_EQ(s->currentAnimationName(), "1-appear");
    for (auto& s : t.p()->skel_snowSecond) EXPECT_NE(s->currentAnimationName(), "1-appear");
    // Turns both groups at once, including the second, which never appeared in this test.
    t.p()->TurnSnowToMud();
    for (const auto* list : {&t.p()->skel_snowsFirst, &t.p()->skel_snowSecond})
        for (auto& s : *list) EXPECT_EQ(s->currentAnimationName(), "2-transform");

    // The token itself pulses (no copy); a second pulse restarts from full size.
    engine::GameObject* token = t.p()->collectSprite.get();
    // The count is compared at the end to show that no copy was left behind.
    const size_t children = t.p()->transform().childCount();
    t.p()->PopCollectSprite();
    // About the middle of the pulse. The wide band only asks that the token is neither at full
    // size nor gone.
    t.h.step(0.5);
    const float half = token->transform().localScale().x;
    EXPECT_GT(half, 0.05f);
    EXPECT_LT(half, 0.95f);
    t.p()->PopCollectSprite();
    EXPECT_EQ(token->transform().localScale().x, 1);
    // Measured from the second call. The token ends at scale 0, hidden but still there for the
    // next pulse.
    t.h.step(1.1);
    EXPECT_EQ(token->transform().localScale().x, 0);
    EXPECT_EQ(t.p()->transform().childCount(), children);
}

TEST(VehiclePlough, CommandsPassToItsCar) {
    Plough t;
    ASSERT_TRUE(t.ok());
    using S = game::Car::CarMoveState;
    t.p()->DriveRight();
    EXPECT_EQ(t.ploughCar->GetMoveState(), S::RightMove);
    // Gets the car moving first. No frame passes between the brake and HaltNow below, so the car
    // has had no time to slow down by itself and the zero speeds are set at once.
    t.h.step(1.0);
    t.p()->BrakeAndDisableTouch();
    EXPECT_EQ(t.ploughCar->GetMoveState(), S::Brake);
    EXPECT_FALSE(t.ploughCar->touchSubscribed);
    t.p()->EnableTouch();
    EXPECT_TRUE(t.ploughCar->touchSubscribed);
    t.p()->HaltNow();
    EXPECT_EQ(t.p()->bodyRig->velocity().x, 0);
    // The wheels have to stop as well as the body, or their spin would push the car on.
    EXPECT_EQ(t.ploughCar->frontWheel->angularVelocity(), 0);
}
