// The garbage truck and its bins on the city test track: finger driving, the stop approaches with
// their time limit, the arm sequence that empties a bin, the pour into the load, the level's tap
// input pairing and the guarded bad references.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/pick_volumes.h"
#include "engine/tween/tweens.h"
#include "game/vehicles/lajiche_level.h"
#include "vehicles/city_track.h"

using citytrack::Track;
using game::LajicheController;
using S = game::Car::CarMoveState;

namespace {
// One frame at 60 frames a second, in seconds. Actions can only be seen on a frame boundary, so
// the time checks allow 2 or 3 frames (about 0.033 or 0.05 s) instead of exact equality.
constexpr double kFrame = 1.0 / 60;

// The village level as the truck sees it: it records the tap-input switches.
struct FakeVillage : game::Scene4ManagerBase {
    // Kept as a list, not as a last value, so a test can compare the whole history: {false, true}
    // means input was taken once and given back once, in that order. A doubled or swapped switch
    // would fail that comparison.
    std::vector<bool> calls;
    void SetTapInput(bool on) override { calls.push_back(on); }
    void OnClickObject(engine::GameObject&) override {}
};

// The city track with a recording level hooked to the truck. `green` stays null when no bin has
// the expected name, so tests that use it assert it first. The raw pointers refer to components on
// scene objects; this struct does not free them.
struct Village : Track {
    FakeVillage* level = nullptr;
    game::RubbishBox* green = nullptr;
    Village() {
        onlyTruck();
        auto* o = engine::CreateObject("Scene4Manager");
        level = o->addComponent<FakeVillage>();
        // Set by hand so that the truck's tap-input switches land in `calls`; it has to be in
        // place before a test gives the truck a command.
        truck->m_sceneManager = level;
        // Bins are told apart by object name alone. If two shared the name, the last one found
        // would be used.
        for (auto* b : engine::FindObjectsOfType<game::RubbishBox>())
            if (b->gameObject().name() == "RubbishBox") green = b;
        h.frames(1);
    }
    engine::Vec3 here() const { return truck->transform().position(); }
};
}  // namespace

TEST(GarbageTruck, HeldFingerDrivesCoastsAndBrakesOnTheOtherSide) {
    Track t;
    ASSERT_TRUE(t.ok());
    t.onlyTruck();
    const float x0 = t.truckX();
    t.h.down(t.beside("Lajiche", 300));
    t.h.step(2.0);
    EXPECT_EQ(t.car->GetMoveState(), S::RightMove);
    EXPECT_GT(t.truckX() - x0, 6.0f) << "it rolls right under wheel torque";
    EXPECT_LT(t.car->bodyRig->velocity().x, 9.0f) << "near its drive speed";
    // Finger to the left while rolling fast: a hard brake.
    t.h.up();
    // Only one frame passes, so the truck has lost little speed when the finger comes down on the
    // other side.
    t.h.frames(1);
    // A precondition for the Brake expected below, which is the fast-rolling case: if the truck
    // were slower than this, the test would stop here.
    ASSERT_GE(t.car->bodyRig->velocity().x, game::Car::kBrakeSpeed);
    t.h.down(t.beside("Lajiche", -300));
    t.h.frames(2);
    EXPECT_EQ(t.car->GetMoveState(), S::Brake);
    t.h.up();
    t.h.step(2.0);
    EXPECT_LT(std::fabs(t.car->bodyRig->velocity().x), 0.3f);
    // Held then lifted: coasts after the car's delay.
    t.h.hold(t.beside("Lajiche", 300), 0.5);
    t.h.up();
    t.h.frames(2);
    EXPECT_EQ(t.car->GetMoveState(), S::DelayInertia);
    // With the 2 frames above this makes about 0.43 s since the lift, past the car's delay.
    t.h.step(0.4);
    EXPECT_EQ(t.car->GetMoveState(), S::Inertia);
}

TEST(GarbageTruck, DriveToBinReachesTheStopAndGivesInputBackAfterSixSeconds) {
    Village v;
    ASSERT_TRUE(v.ok() && v.green);
    // Chosen before the drive is ordered, because the arm sequence that follows arrival works on
    // this object.
    v.truck->selectedRubbishBox = &v.green->gameObject();
    const float stop = v.green->transform().position().x + 0.6f;
    v.truck->DriveToBin({stop, 0, 0});
    EXPECT_FALSE(v.car->touchSubscribed);
    // Checked before any frame runs: the command itself must switch the taps off, and do so once.
    ASSERT_EQ(v.level->calls, std::vector<bool>{false});
    v.h.step(0.3);
    EXPECT_EQ(v.car->GetMoveState(), S::RightMove);
    EXPECT_FLOAT_EQ(v.car->acceleration, LajicheController::kApproachAcceleration);
    const double start = v.h.time();
    ASSERT_TRUE(
        v.h.runUntil([&] { return v.car->GetMoveState() == S::Brake; }, LajicheController::kApproachTimeout));
    EXPECT_LT(v.h.time() - start, 6.0) << "about 10 units at approach torque";
    // The approach acceleration is temporary and must be put back on arrival, or later finger
    // driving would use it.
    EXPECT_FLOAT_EQ(v.car->acceleration, LajicheController::kDriveAcceleration);
    // Read before the next step, so the 0.3 s spent on the snap check does not shift the input
    // clock.
    const double arrived = v.h.time();
    v.h.step(0.3);
    EXPECT_NEAR(v.truckX(), stop, 0.15f) << "snapped to the stop";
    // The two waits bracket the return of input: still off 5.9 s after arrival, on again by 6.1 s.
    // The clock runs from arrival, not from the call, so a longer approach does not shorten the
    // hold.
    v.h.runUntil([&] { return v.h.time() >= arrived + 5.9; }, 7);
    EXPECT_FALSE(v.car->touchSubscribed);
    v.h.runUntil([&] { return v.h.time() >= arrived + 6.1; }, 1);
    EXPECT_TRUE(v.car->touchSubscribed);
    EXPECT_EQ(v.level->calls, (std::vector<bool>{false, true}));
}

// Times from arrival (a stop within 0.1 arrives 0.1 s after the call, on the next frame).
TEST(GarbageTruck, ArmSequenceEmptiesTheBinOnItsClock) {
    Village v;
    ASSERT_TRUE(v.ok() && v.green);
    auto* bin = &v.green->gameObject();
    v.truck->selectedRubbishBox = bin;
    // The trace length now; sound lookups start from here, so clips played earlier are not
    // counted.
    const size_t mark = v.h.trace().size();
    const double call = v.h.time();
    // A target 0.05 ahead lies within the stop tolerance, so no driving is needed and the arm's
    // clock starts at a predictable moment.
    v.truck->DriveToBin(v.here() + engine::Vec3{0.05f, 0, 0});
    // The state alone is not enough: if the truck were already braked at the call, the wait would
    // end at once and t0 would be too early.
    ASSERT_TRUE(
        v.h.runUntil([&] { return v.car->GetMoveState() == S::Brake && v.h.time() > call + 0.05; }, 1));
    const double t0 = v.h.time();
    EXPECT_NEAR(t0 - call, 0.1, 2 * kFrame) << "immediate arrival after the first wait";
    // Waits to a time counted from t0 instead of stepping by differences, so frame rounding does
    // not add up over the sequence. Times must be given in rising order, since one already past
    // returns without waiting.
    auto at = [&](double s) { v.h.runUntil([&] { return v.h.time() >= t0 + s; }, 10); };
    auto pose = [&](const LajicheController::ArmPose& p, const char* what) {
        EXPECT_NEAR(citytrack::LocalZ(*v.truck->arm), p.arm, 0.5f) << what;
        EXPECT_NEAR(citytrack::LocalZ(*v.truck->armNode), p.armNode, 0.5f) << what;
        const engine::Vec3 pump = v.truck->armPump->transform().localPosition();
        EXPECT_NEAR(pump.x, p.pump.x, 0.01f) << what;
        EXPECT_NEAR(pump.y, p.pump.y, 0.01f) << what;
    };
    // Each pose is checked at the end of the phase that holds it.
    pose(LajicheController::kRest, "rest before");
    at(2.2 - 2 * kFrame);
    pose(LajicheController::kDown, "down at the bin");
    EXPECT_EQ(bin->transform().parent(), nullptr) << "not picked yet";
    at(2.2 + 2 * kFrame);
    // The pick makes the bin a child of the hand pivot, which is how it follows the arm until the
    // release sets its parent to null again.
    EXPECT_EQ(bin->transform().parent(), v.truck->handPivot.get()) << "picked at 2.2 s";
    at(3.2 - kFrame);
    pose(LajicheController::kUp, "up over the truck");
    at(4.2 - 2 * kFrame);
    pose(LajicheController::kTip, "tipping");
    // The hand must still hold something while tipping; the release comes only at 5.7 s.
    EXPECT_GE(v.truck->handPivot->transform().childCount(), 1u);
    at(5.7 + 2 * kFrame);
    EXPECT_EQ(bin->transform().parent(), nullptr) << "released at 5.7 s";
    EXPECT_TRUE(bin->getComponents<engine::BoxCollider>().empty()) << "no longer tappable";
    at(6.7 + 2 * kFrame);
    pose(LajicheController::kRest, "rest after");

    // The sounds in order, and the pour's result: exactly the last piece lies in the load.
    struct Clip {
        const char* name;
        double at;
    };
    for (auto c : {Clip{"robotic_arm_down", 0.5}, Clip{"robotic_arm_up", 2.2}, Clip{"dustbin", 5.5}}) {
        auto p = v.plays(c.name, mark);
        ASSERT_FALSE(p.empty()) << c.name;
        // Only the first play is timed. The arm-down clip sounds twice in a sequence, which the
        // count below checks.
        EXPECT_NEAR(p.front() - t0, c.at, 2 * kFrame) << c.name;
    }
    EXPECT_EQ(v.plays("robotic_arm_down", mark).size(), 2u);
    const auto& load = v.green->target->transform();
    ASSERT_EQ(load.childCount(), 1u);
    EXPECT_EQ(load.child(0)->name(), "Piece3");
}

TEST(GarbageTruck, BlockedApproachGivesUpSnapsAndRestoresInput) {
    Village v;
    ASSERT_TRUE(v.ok() && v.green);
    v.truck->selectedRubbishBox = &v.green->gameObject();
    const float stop = 20;  // beyond the wall
    const size_t logMark = v.h.trace().size();
    v.truck->DriveToBin({stop, 0, 0});
    ASSERT_TRUE(
        v.runUntilLogged("did not reach the bin stop", LajicheController::kApproachTimeout + 1, logMark));
    EXPECT_EQ(v.car->GetMoveState(), S::Brake);
    EXPECT_FALSE(v.car->touchSubscribed);
    // Even a failed approach starts the usual input hold, so the wait is counted from the give-up
    // and ends 0.1 s past it.
    v.h.step(LajicheController::kBinInputBack + 0.1);
    EXPECT_TRUE(v.car->touchSubscribed) << "the child gets the truck back";
    EXPECT_EQ(v.level->calls, (std::vector<bool>{false, true}));
}

TEST(GarbageTruck, BadBinReferencesAreLoggedAndSkippedWithInputRestored) {
    struct Case {
        const char* what;
        bool objectWithoutBin;
        const char* log;
    };
    for (auto c : {Case{"no bin selected", false, "no selectedRubbishBox"},
                   Case{"an object without a bin", true, "has no RubbishBox"}}) {
        Village v;
        ASSERT_TRUE(v.ok());
        if (c.objectWithoutBin) v.truck->selectedRubbishBox = engine::CreateObject("NotABin");
        const size_t mark = v.h.trace().size();
        // Driving to its own position makes the truck arrive without moving, so the bad reference
        // is met quickly.
        v.truck->DriveToBin(v.here());
        ASSERT_TRUE(v.runUntilLogged(c.log, 4, mark)) << c.what;
        // Longer than the 6 s hold after arrival, so input must be back although the arm sequence
        // was skipped.
        v.h.step(6.5);
        EXPECT_TRUE(v.car->touchSubscribed) << c.what;
        EXPECT_EQ(v.level->calls, (std::vector<bool>{false, true})) << c.what;
    }
}

TEST(GarbageTruck, FlowerDoorPressAndItsApproachBand) {
    // The door approach changes direction only beyond 0.15: in the band the truck rolls on.
    struct Step {
        float d, band;
        int want;
    };
    // The same distance gives different answers by band: 0.12 is inside the door band and yields
    // 0, but is outside the stop tolerance and yields 1. The sign of the result follows the sign
    // of the distance.
    for (auto s :
         {Step{0.12f, LajicheController::kDoorBand, 0}, Step{-0.12f, LajicheController::kDoorBand, 0},
          Step{0.2f, LajicheController::kDoorBand, 1}, Step{-0.2f, LajicheController::kDoorBand, -1},
          Step{0.12f, LajicheController::kStopTolerance, 1}})
        EXPECT_EQ(LajicheController::ApproachStep(s.d, s.band), s.want) << s.d << " band " << s.band;

    Village v;
    ASSERT_TRUE(v.ok());
    Track::Road(240, 270, -6);
    // Starts 0.05 short of the door, inside the 0.15 band, so the truck need not drive up and the
    // press begins soon after the command.
    v.truck->transform().setPosition({LajicheController::kFlowerDoorX - 0.05f, -4.7f, 0});
    v.h.step(0.5);
    const size_t mark = v.h.trace().size();
    v.truck->DriveToFlowerDoor();
    ASSERT_TRUE(v.h.runUntil([&] { return v.car->GetMoveState() == S::Brake; }, 1));
    const double t0 = v.h.time();
    v.h.step(1.0);
    // At 1.0 s the arm is already stretched out, 0.2 s before the click; the door sound follows
    // 0.7 s after the click.
    EXPECT_NEAR(citytrack::LocalZ(*v.truck->arm), -25, 0.5f);
    ASSERT_TRUE(v.h.runUntil([&] { return !v.plays("flower_door_open", mark).empty(); }, 3));
    EXPECT_NEAR(v.plays("flower_click", mark).front() - t0, 1.2, 2 * kFrame);
    EXPECT_NEAR(v.plays("flower_door_open", mark).front() - t0, 1.9, 2 * kFrame);
    v.h.runUntil([&] { return v.h.time() >= t0 + 3.1; }, 2);
    EXPECT_TRUE(v.car->touchSubscribed);
    EXPECT_EQ(v.level->calls, (std::vector<bool>{false, true}));
    EXPECT_NEAR(citytrack::LocalZ(*v.truck->arm), 0, 0.5f);
}

TEST(GarbageTruck, SmallCommands) {
    Village v;
    ASSERT_TRUE(v.ok());
    // Brake hold: touch off for 4 s, braked.
    v.truck->BrakeHold();
    EXPECT_FALSE(v.car->touchSubscribed);
    EXPECT_EQ(v.car->GetMoveState(), S::Brake);
    // 3.9 s and then 0.2 s more bracket the 4 s hold.
    v.h.step(3.9);
    EXPECT_FALSE(v.car->touchSubscribed);
    v.h.step(0.2);
    EXPECT_TRUE(v.car->touchSubscribed);
    EXPECT_TRUE(v.level->calls.empty()) << "the hold leaves the level's taps alone";

    // Mud trails by index; an index outside the list is logged and skipped.
    v.truck->SetMudTrail(1, true);
    EXPECT_FLOAT_EQ(v.truck->mudDot[1]->rateOverDistance, 2);
    v.truck->SetMudParticles(1, false);
    EXPECT_FLOAT_EQ(v.truck->mudDot[1]->rateOverDistance, 0);
    const size_t mark = v.h.trace().size();
    v.truck->SetMudTrail(7, true);
    v.truck->SetMudTrail(-1, true);
    EXPECT_TRUE(v.logged("no mud trail 7", mark));

    // Collect token: each pop is a copy at scale 1 shrinking to nothing, then gone.
    const size_t before = v.truck->collectSprite->transform().parent()->transform().childCount();
    // Two pops in a row must give two separate copies, not restart one; both are children of the
    // original token's parent, so counting its children shows them come and go.
    v.truck->PopCollectSprite();
    v.truck->PopCollectSprite();
    auto* parent = v.truck->collectSprite->transform().parent();
    EXPECT_EQ(parent->transform().childCount(), before + 2);
    v.h.step(0.35);
    // The last child is a copy, since new ones are added after the existing children. After 0.35 s
    // it must be visibly smaller than its starting scale of 1.
    EXPECT_LT(parent->transform().lastChild()->transform().localScale().x, 0.8f);
    v.h.step(0.5);
    EXPECT_EQ(parent->transform().childCount(), before);

    // Wave: out to -15 and back.
    v.truck->WaveArm();
    // One frame short of 0.5 s, where the arm is at its far point and has not begun to swing back.
    v.h.step(0.5 - kFrame);
    EXPECT_NEAR(citytrack::LocalZ(*v.truck->arm), -15, 0.5f);
    v.h.step(0.6);
    EXPECT_NEAR(citytrack::LocalZ(*v.truck->arm), 0, 0.5f);

    v.truck->DriveOffRight();
    EXPECT_EQ(v.car->GetMoveState(), S::RightMove);
    v.truck->StopAtEnd();
    EXPECT_EQ(v.car->GetMoveState(), S::Brake);
    EXPECT_FALSE(v.car->touchSubscribed);
}

// The pour into the load, as a table: the load ends with exactly the last piece (nothing when the
// bin is empty), the old top piece sinks away, and the drop sound comes at the start for the red
// bin and `delayPlayAudioTime` after the last piece starts for the others.
TEST(GarbageTruck, PourTable) {
    // One track serves all 12 cases, so each case needs its own names, place and trace mark.
    Track t;
    ASSERT_TRUE(t.ok());
    int n = 0;
    for (int parts : {0, 1, 3})
        for (bool loaded : {false, true})
            for (bool red : {false, true}) {
                const std::string tag =
                    std::to_string(parts) + (loaded ? " loaded" : " empty") + (red ? " red" : "");
                auto* load = engine::CreateObject("Load" + std::to_string(n));
                load->transform().setPosition({0, 30.0f + 3 * n, 0});
                if (loaded) engine::CreateObject("OldTop", load);
                auto* binObj = engine::CreateObject("Bin" + std::to_string(n));
                binObj->transform().setPosition({5, 30.0f + 3 * n, 0});
                auto* bin = binObj->addComponent<game::RubbishBox>();
                bin->target = load;
                bin->isRedBox = red;
                // `red` flips fastest in the loops, so n is odd exactly for the red bins: they use
                // drop_two and the others drop_one.
                bin->dropAudioName = (n % 2) ? "drop_two" : "drop_one";
                bin->lastPieceLocalPos = {0.3f, 0.2f, 0};
                for (int i = 0; i < parts; ++i)
                    bin->parts.emplace_back(engine::CreateObject("P" + std::to_string(i), binObj));
                ++n;
                // Clip names repeat between cases, so without a fresh mark the drops of earlier
                // cases would be counted too.
                const size_t mark = t.h.trace().size();
                const double start = t.h.time();
                bin->Pour();
                // Well past the latest drop sound, which comes at about 1.0 s for three pieces.
                t.h.step(2.5);
                const auto& lt = load->transform();
                if (parts == 0) {
                    // Holds for a loaded target as well: the old top goes even when no new piece
                    // replaces it.
                    EXPECT_EQ(lt.childCount(), 0u) << tag;
                } else {
                    ASSERT_EQ(lt.childCount(), 1u) << tag;
                    EXPECT_EQ(lt.child(0)->name(), "P" + std::to_string(parts - 1)) << tag;
                    EXPECT_NEAR(lt.child(0)->transform().localPosition().x, 0.3f, 0.01f) << tag;
                }
                EXPECT_EQ(binObj->transform().childCount(), 0u) << tag << ": every piece left the bin";
                const auto drops = t.plays(bin->dropAudioName, mark);
                if (red) {
                    // The red bin sounds on pouring itself, so it plays once even with no pieces.
                    ASSERT_EQ(drops.size(), 1u) << tag;
                    EXPECT_NEAR(drops[0] - start, 0, 2 * kFrame) << tag;
                } else if (parts == 0) {
                    EXPECT_TRUE(drops.empty()) << tag;
                } else {
                    ASSERT_EQ(drops.size(), 1u) << tag;
                    // Pieces start 0.1 s apart and the sound comes 0.8 s after the last start: 0.8
                    // s for one piece, 0.1 * 2 + 0.8 = 1.0 s for three.
                    EXPECT_NEAR(drops[0] - start, 0.1 * (parts - 1) + 0.8, 3 * kFrame) << tag;
                }
            }

    // A load holding something besides the top piece: each moved piece removes only itself, so the
    // other child survives and the pieces do not stay behind in its place.
    {
        auto* load = engine::CreateObject("MixedLoad");
        engine::CreateObject("OldTop", load);
        engine::CreateObject("Keep", load);
        auto* binObj = engine::CreateObject("MixedBin");
        auto* bin = binObj->addComponent<game::RubbishBox>();
        bin->target = load;
        for (int i = 0; i < 3; ++i)
            bin->parts.emplace_back(engine::CreateObject("M" + std::to_string(i), binObj));
        bin->Pour();
        t.h.step(2.5);
        std::vector<std::string> names;
        for (size_t i = 0; i < load->transform().childCount(); ++i)
            names.push_back(load->transform().child(i)->name());
        // The order counts: with OldTop gone, Keep moves up to first place, and M2, which joined
        // later, comes after it. M0 and M1 have removed themselves.
        EXPECT_EQ(names, (std::vector<std::string>{"Keep", "M2"}));
    }

    // The broken boat loses its tap targets after the pour.
    auto* boat = engine::CreateObject(game::RubbishBox::kBoatName);
    // Added so the emptiness check at the end has a collider to lose.
    boat->addComponent<engine::BoxCollider>();
    auto* bin = boat->addComponent<game::RubbishBox>();
    bin->target = engine::CreateObject("BoatLoad");
    bin->parts.emplace_back(engine::CreateObject("Plank", boat));
    bin->Pour();
    // A short wait is enough, since the tap targets go near the start of the pour and not after
    // the drop sound.
    t.h.step(0.2);
    EXPECT_TRUE(boat->getComponents<engine::BoxCollider>().empty());
}

TEST(GarbageTruck, TurnsBackUprightAfterATilt) {
    Track t;
    ASSERT_TRUE(t.ok());
    t.onlyTruck();
    for (float tilt : {40.0f, -40.0f}) {
        // The same truck is used for both tilts, so it is put back in place before each one.
        t.truck->transform().setPosition({-3, -3.5f, 0});
        t.truck->transform().setLocalEulerAngles({0, 0, tilt});
        t.h.step(3.0);
        // Measured with its sign and then made absolute, so a lean to either side meets the same
        // limit. The truck need not be level, only well below the 40 degrees it started from.
        EXPECT_LT(std::fabs(citytrack::Signed(t.truck->transform().angleZ())), 21.0f) << "tilted " << tilt;
    }
}
