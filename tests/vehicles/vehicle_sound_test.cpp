// Vehicle sounds through their state changes: after each change, also two or three in one frame
// or a frame apart, the sound of the state reached is the one heard (the engine of the car and
// of the forklift, the sweeper's washer). A stop of a sound and a new play of it in the same
// frame once left the vehicle silent.
#include <string>
#include <vector>

#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "track_fixture.h"
#include "vehicles/city_track.h"

using game::Car;
using L = game::BaseLvdaiCheController::LvdaiControlState;
using S = Car::CarMoveState;
using vehicletest::Track;

namespace {

// The sounds of `names` that play now.
std::vector<std::string> heard(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& n : names)
        if (game::App::Audio().IsPlaying(n)) out.push_back(n);
    return out;
}

// Sets each state in order, `frames` frames apart (0: all in one frame).
template <class State, class Set>
void changeInOrder(testsupport::Harness& h, const std::vector<State>& states, int frames, Set set) {
    for (size_t i = 0; i < states.size(); ++i) {
        if (i > 0) h.frames(frames);
        set(states[i]);
    }
}

}  // namespace

TEST(VehicleEngineSound, WheeledCarIsHeardAfterEveryStateChange) {
    Track t;
    ASSERT_TRUE(t.ok());
    Car& c = *t.car;
    t.only(c.gameObject());
    t.ploughCar->isMute = true;
    t.ploughCar->StopEngineSounds();
    t.h.step(1.5);  // past the start-up sound
    const std::vector<std::string> engine = {c.power, c.highSpeed, c.stop, c.idle};
    struct Change {
        const char* what;
        std::vector<S> states;  // set in order, `frames` apart
        int frames;
        const std::string& loop;  // the engine loop heard once the change has settled
    };
    const Change changes[] = {
        {"drive", {S::RightMove}, 0, c.highSpeed},
        {"coast and drive in one frame", {S::Inertia, S::RightMove}, 0, c.highSpeed},
        {"coast", {S::Inertia}, 0, c.idle},
        {"drive and coast in one frame", {S::RightMove, S::Inertia}, 0, c.idle},
        {"drive, coast, drive a frame apart", {S::RightMove, S::Inertia, S::RightMove}, 1, c.highSpeed},
        {"coast, drive, coast a frame apart", {S::Inertia, S::RightMove, S::Inertia}, 1, c.idle},
        {"drive, coast, drive two frames apart", {S::LeftMove, S::Inertia, S::LeftMove}, 2, c.highSpeed},
        {"brake at speed", {S::Brake}, 0, c.idle},
        {"drive, brake, drive in one frame", {S::RightMove, S::Brake, S::RightMove}, 0, c.highSpeed},
    };
    for (const Change& k : changes) {
        SCOPED_TRACE(k.what);
        changeInOrder(t.h, k.states, k.frames, [&](S s) { c.SetMoveState(s); });
        t.h.step(2.5);  // the one-shot between (power or stop) is over
        EXPECT_EQ(heard(engine), std::vector<std::string>{k.loop});
    }
}

TEST(VehicleEngineSound, TrackedForkliftIsHeardAfterEveryDrive) {
    Track t;
    ASSERT_TRUE(t.ok());
    game::ChacheController& f = *t.fork;
    t.only(f.gameObject());
    const std::string running =
        game::ChacheController::ClipName(game::ChacheController::SoundRole::Running, false);
    const std::string stopping =
        game::ChacheController::ClipName(game::ChacheController::SoundRole::Stopping, false);
    struct Change {
        const char* what;
        std::vector<L> states;
        int frames;
        bool drives;  // the running loop is heard afterwards; otherwise nothing of the engine
    };
    const Change changes[] = {
        {"drive", {L::RightMove}, 0, true},
        {"brake", {L::Brake}, 0, false},
        {"drive, brake, drive in one frame", {L::LeftMove, L::Brake, L::LeftMove}, 0, true},
        {"brake and drive a frame apart", {L::Brake, L::RightMove}, 1, true},
        {"brake and drive two frames apart", {L::Brake, L::LeftMove}, 2, true},
        {"drive and brake a frame apart", {L::Brake, L::RightMove, L::Brake}, 1, false},
    };
    for (const Change& k : changes) {
        SCOPED_TRACE(k.what);
        changeInOrder(t.h, k.states, k.frames, [&](L s) { f.SetMoveState(s); });
        t.h.step(2.0);
        EXPECT_EQ(heard({running, stopping}),
                  k.drives ? std::vector<std::string>{running} : std::vector<std::string>{});
    }
}

TEST(VehicleEngineSound, SweepersWasherIsHeardAfterEveryChange) {
    citytrack::Track t;
    ASSERT_TRUE(t.ok());
    game::SaodicheController& s = *t.sweeper;
    const std::vector<std::string> washer = {"alarm_truck", "sweep_start", "sweep", "sweep_stop"};
    const std::vector<std::string> washing = {"alarm_truck", "sweep"};
    enum Act { Start, Stop };
    struct Change {
        const char* what;
        std::vector<Act> acts;
        int frames;
        bool washes;  // the alarm and the sweep loop are heard afterwards; otherwise none of the washer
    };
    const Change changes[] = {
        {"start", {Start}, 0, true},
        {"stop and start in one frame", {Stop, Start}, 0, true},
        {"stop", {Stop}, 0, false},
        {"start, stop, start a frame apart", {Start, Stop, Start}, 1, true},
        {"stop and start two frames apart", {Stop, Start}, 2, true},
        {"stop, start, stop in one frame", {Stop, Start, Stop}, 0, false},
    };
    for (const Change& k : changes) {
        SCOPED_TRACE(k.what);
        changeInOrder(t.h, k.acts, k.frames,
                      [&](Act a) { a == Start ? s.StartWasher(true) : s.StopWasher(true); });
        t.h.step(2.0);
        EXPECT_EQ(heard(washer), k.washes ? washing : std::vector<std::string>{});
    }
}
