/*
 * Feeds events to the input system, runs it one frame at a time and compares the resulting
 * fingers, pointer, keys and axes with expected values. Events enter through inject in window
 * pixels or through handleSdlEvent, wait in a queue for the next runtime frame, and come out as
 * the finger table and the raised down, move and up events. The fixture turns both into short
 * text, so a whole frame can be compared as one string. Tests with several cases call fresh
 * between them where a finger or key left held could carry over.
 */
#include "engine/input/input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/input/install.h"
#include "engine/render/screen.h"

using namespace engine;

namespace {

// The axis test works out its expected values from this step, so each frame in this suite must
// advance by the same time.
constexpr float kFrame = 1.0f / 60.0f;
using E = InputEvent;

// A runtime with only the input module on a 640x360 screen; records the finger events it raises.
struct InputFixture : ::testing::Test {
    std::unique_ptr<Runtime> rt;
    // Fetched from rt and not owned here. fresh() replaces both together, so a copy of this
    // pointer must not be kept from one case to the next.
    InputSystem* in = nullptr;
    std::vector<std::string> raised;

    void SetUp() override { fresh(); }
    // A new runtime for the next case of a table.
    void fresh() {
        // The old runtime goes first: assigning the new one directly would construct it while the
        // old one was still alive.
        rt.reset();
        raised.clear();
        // The expected positions rest on this size: window y becomes 360 - y, and SDL's normalised
        // finger coordinates are scaled by 640 and 360.
        Screen::setSize(640, 360);
        rt = std::make_unique<Runtime>();
        installInput(*rt);
        in = rt->subsystem<InputSystem>();
        // Makes a handler that writes an event as its name, finger index and position. The name is
        // captured as a pointer, so callers must pass text that lives as long as the handler, as
        // the literals below do.
        auto rec = [this](const char* what) {
            return [this, what](int i, Vec2 p) {
                std::ostringstream s;
                s << what << i << "(" << p.x << "," << p.y << ")";
                raised.push_back(s.str());
            };
        };
        in->fingerDown.add(rec("down"));
        in->fingerMove.add(rec("move"));
        in->fingerUp.add(rec("up"));
    }
    // inject only queues, so the events take effect in the frame run here, in list order. An empty
    // list runs a quiet frame, which lets ended fingers leave the table and held-back events
    // through.
    void frame(const std::vector<E>& events) {
        for (const E& e : events) in->inject(e);
        rt->frame(kFrame);
    }
    // The finger table as "index+phase" words: B(egan) M(oved) S(tationary) E(nded) C(anceled), m for the
    // mouse.
    std::string table() const {
        std::string out;
        for (const Finger& f : in->fingers()) {
            if (!out.empty()) out += ' ';
            // The phase value indexes the letters directly, so their order must follow the enum's
            // numbering from 0 for began to 4 for cancelled.
            out += std::to_string(f.index) + "BMSEC"[static_cast<int>(f.phase)];
            if (f.mouse) out += 'm';
        }
        return out;
    }
    // Joins the events raised since the last call and then forgets them, so each check sees only
    // its own frames. A frame that is not read leaves its events in the next result.
    std::string raisedText() {
        std::string out;
        for (auto& r : raised) out += (out.empty() ? "" : " ") + r;
        raised.clear();
        return out;
    }
};

// One scripted run. Its frames follow one another in the same runtime, so each expected table
// depends on the frames before it.
struct FingerCase {
    const char* name;
    std::vector<std::pair<std::vector<E>, const char*>> frames;  // events of a frame -> table after it
};

}  // namespace

TEST_F(InputFixture, FingerTableKeepsIndicesForTheLifeOfATouch) {
    const Vec2 p{10, 10};
    // An ended finger stays listed for one frame and keeps its index taken during it. An event
    // that has to wait also holds back those queued after it, so in the third case touch 2 only
    // appears in the second frame.
    const std::vector<FingerCase> cases = {
        {"touches take the lowest free index and keep it",
         {{{E::touchDown(101, p)}, "0B"},
          {{E::touchDown(202, p)}, "0S 1B"},
          {{E::touchUp(101, p)}, "0E 1S"},
          {{}, "1S"},
          {{E::touchDown(303, p)}, "0B 1S"},  // the freed index 0 is reused; 1 keeps its index
          {{E::touchUp(202, p), E::touchUp(303, p)}, "0E 1E"},
          {{}, ""}}},
        {"the mouse is finger 0 when no touch is down",
         {{{E::mouseDown(p)}, "0Bm"},
          {{E::touchDown(7, p)}, "0Sm 1B"},  // a touch while the mouse holds 0
          {{E::mouseUp(p)}, "0Em 1S"},
          {{}, "1S"},
          {{E::mouseDown(p)}, "1S"},  // ignored while a touch is down
          {{E::touchUp(7, p)}, "1E"},
          {{}, ""}}},
        {"a finger changes state once per frame: an up in the frame of its down waits",
         {{{E::touchDown(1, p), E::touchUp(1, p), E::touchDown(2, p)}, "0B"},  // later events wait too
          {{}, "0E 1B"},  // index 0 is still ending in this frame, so touch 2 takes 1
          {{E::mouseDown(p), E::mouseUp(p)}, "1S"},
          {{E::touchUp(2, p)}, "1E"},
          {{}, ""}}},
        {"a mouse down waits while index 0 is still ending",
         {{{E::touchDown(1, p)}, "0B"}, {{E::touchUp(1, p), E::mouseDown(p)}, "0E"}, {{}, "0Bm"}}},
        {"a cancelled touch ends with a release",
         {{{E::touchDown(1, p), E::touchDown(2, p)}, "0B 1B"},
          {{E::touchCancel(2)}, "0S 1C"},
          {{}, "0S"},
          {{E::mouseDown(p)}, "0S"},
          {{E::cancelAll()}, "0C"},
          {{}, ""}}},
        {"moves mark Moved; unknown touches and hovering are ignored",
         {{{E::touchDown(1, p)}, "0B"},
          {{E::touchMove(1, {20, 20})}, "0M"},
          {{}, "0S"},
          {{E::touchMove(99, p), E::touchUp(99, p), E::mouseMove(p)}, "0S"},
          {{E::touchDown(1, {30, 30})}, "0M"}}},  // a repeated down reads as a move
    };
    for (const FingerCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        int n = 0;
        for (auto& [events, want] : c.frames) {
            frame(events);
            EXPECT_EQ(table(), want) << "after frame " << ++n;
        }
    }
}

TEST_F(InputFixture, FingerEventsCarryIndexAndFlippedPositionAndCancelReleases) {
    frame({E::touchDown(5, {100, 50})});
    EXPECT_EQ(raisedText(), "down0(100,310)");
    // Both moves raise their own event although the table is updated once per frame. The finger's
    // delta covers the whole frame: from (100,310) to (120,290) is (20,-20), while the start
    // position stays at the down.
    frame({E::touchMove(5, {110, 60}), E::touchMove(5, {120, 70})});
    EXPECT_EQ(raisedText(), "move0(110,300) move0(120,290)");
    EXPECT_EQ(in->finger(0)->deltaPosition, (Vec2{20, -20}));
    EXPECT_EQ(in->finger(0)->startPosition, (Vec2{100, 310}));
    frame({E::touchDown(6, {0, 0}), E::cancelAll()});
    EXPECT_EQ(raisedText(), "down1(0,360)");  // the cancel waits: finger 1 began this frame
    frame({});
    // A cancel raises the ordinary up event at the last known position, so a listener still gets a
    // release for each down. Only the phase in the table tells it from a normal up.
    EXPECT_EQ(raisedText(), "up0(120,290) up1(0,360)");
    EXPECT_EQ(table(), "0C 1C");
}

// The flip from window pixels (top-left origin) to screen pixels (bottom-left) happens once:
// window y becomes height - y, so the top-left pixel arrives at y = 360 and the bottom row at 1.
TEST_F(InputFixture, YIsFlippedExactlyOnceOnEveryPath) {
    struct Case {
        const char* name;
        std::function<void()> feed;
        Vec2 want;
    };
    // The zeroed event leaves which at 0, not SDL_TOUCH_MOUSEID, so this counts as a real mouse
    // and not as the twin of a touch. Mouse coordinates are already window pixels.
    auto sdlMouse = [this](int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        EXPECT_TRUE(in->handleSdlEvent(e));
    };
    // SDL gives finger positions as fractions of the window, so this path scales before it flips:
    // (0.25, 0.25) is window (160, 90) and arrives as (160, 270).
    auto sdlFinger = [this](float nx, float ny) {
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 9;
        e.tfinger.x = nx;
        e.tfinger.y = ny;
        EXPECT_TRUE(in->handleSdlEvent(e));
    };
    const std::vector<Case> cases = {
        {"injected touch at the top-left pixel",
         [&] {
             in->inject(E::touchDown(1, {0, 0}));
         },
         {0, 360}},
        {"injected touch at the bottom-right pixel",
         [&] {
             in->inject(E::touchDown(1, {639, 359}));
         },
         {639, 1}},
        {"SDL mouse at the top-left pixel", [&] { sdlMouse(0, 0); }, {0, 360}},
        {"SDL mouse near the bottom", [&] { sdlMouse(320, 350); }, {320, 10}},
        {"SDL finger at the top-left corner", [&] { sdlFinger(0, 0); }, {0, 360}},
        {"SDL finger at the centre", [&] { sdlFinger(0.5f, 0.5f); }, {320, 180}},
        {"SDL finger a quarter from the top", [&] { sdlFinger(0.25f, 0.25f); }, {160, 270}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.feed();
        rt->frame(kFrame);
        ASSERT_EQ(in->fingerCount(), 1);
        // A second flip would undo the first and a missing one would leave window y, so the
        // top-left cases would read 0 where 360 is expected.
        EXPECT_EQ(in->finger(0)->position, c.want);
        EXPECT_EQ(in->pointerPosition(), c.want);
        // The two conversions must be exact inverses: (12,34) goes to (12,326) and back.
        EXPECT_EQ(InputSystem::screenToWindow(InputSystem::windowToScreen({12, 34})), (Vec2{12, 34}));
    }
}

namespace {

// SDL events for one touch gesture, with the mouse events SDL synthesises from the touch mixed in.
std::vector<SDL_Event> sdlGesture() {
    std::vector<SDL_Event> out;
    // Appends a touch event and, ahead of it, its mouse twin. If the twin were let through, the
    // mouse would take finger 0 and push the touch to index 1.
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 3;
        e.tfinger.fingerId = id;
        // For example 220/640 is 11/32 and 45/360 is 1/8, both exact in binary. New points should
        // divide as evenly, or the text comparison may fail on rounding.
        e.tfinger.x = x / 640.0f;
        e.tfinger.y = y / 360.0f;
        // SDL sends the mouse twin it synthesises from a touch before the touch itself; it must be dropped.
        SDL_Event m{};
        m.type = type == SDL_FINGERMOTION ? SDL_MOUSEMOTION
                 : type == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN
                                          : SDL_MOUSEBUTTONUP;
        // SDL_Event is a union, so the touch marker is written through the member that belongs to
        // the event's type.
        if (m.type == SDL_MOUSEMOTION) {
            m.motion.which = SDL_TOUCH_MOUSEID;
        } else {
            m.button.which = SDL_TOUCH_MOUSEID;
            m.button.button = SDL_BUTTON_LEFT;
        }
        out.push_back(m);
        out.push_back(e);
    };
    // Pixel values that are exact in normalised floats, so both paths give the same numbers.
    finger(SDL_FINGERDOWN, 40, 100, 90);
    finger(SDL_FINGERMOTION, 40, 160, 90);
    finger(SDL_FINGERDOWN, 41, 400, 270);
    finger(SDL_FINGERMOTION, 40, 220, 45);
    finger(SDL_FINGERUP, 40, 220, 45);
    finger(SDL_FINGERUP, 41, 400, 270);
    return out;
}

// The same gesture as sdlGesture() in window pixels, without the mouse twins. Ids, positions and
// order must be kept in step with it.
std::vector<InputEvent> injectedGesture() {
    return {E::touchDown(40, {100, 90}), E::touchMove(40, {160, 90}), E::touchDown(41, {400, 270}),
            E::touchMove(40, {220, 45}), E::touchUp(40, {220, 45}),   E::touchUp(41, {400, 270})};
}

}  // namespace

// Both runs use one recorder, which notes the raised events, the table and each finger's position
// for every frame, so a difference in timing shows up as well as one in values.
TEST_F(InputFixture, InjectedAndSdlEventsGiveTheSameFingerStream) {
    // Everything queued before the first frame: the streams must match frame by frame.
    auto run = [&](auto feedAll) {
        fresh();
        std::vector<std::string> record;
        feedAll();
        // The queue needs two frames and the fingers leave the table in the third; the remaining
        // frames show that nothing arrives late.
        for (int f = 0; f < 8; ++f) {
            rt->frame(kFrame);
            std::ostringstream s;
            s << raisedText() << " | " << table();
            for (const Finger& fi : in->fingers()) s << " " << fi.position.x << "," << fi.position.y;
            record.push_back(s.str());
        }
        return record;
    };
    auto fromSdl = run([&] {
        for (const SDL_Event& e : sdlGesture()) in->handleSdlEvent(e);
    });
    auto injected = run([&] {
        for (const E& e : injectedGesture()) in->inject(e);
    });
    EXPECT_EQ(fromSdl, injected);
    ASSERT_GE(injected.size(), 3u);
    // Equal streams could still be wrong in the same way, so the first frames are also pinned to
    // literal text. Finger 0 went down in this frame, so its up waits, and finger 1's up waits
    // behind it. The moves in between are applied at once, but the phase stays B.
    EXPECT_EQ(injected[0],
              "down0(100,270) move0(160,270) down1(400,90) move0(220,315) | 0B 1B 220,315 400,90");
    EXPECT_EQ(injected[1], "up0(220,315) up1(400,90) | 0E 1E 220,315 400,90");
    EXPECT_EQ(injected[2], " | ");
}

TEST_F(InputFixture, PointerFollowsFingerZero) {
    // A hovering mouse creates no finger, yet it still moves the pointer: window y 60 reads as
    // 300.
    frame({E::mouseMove({50, 60})});
    EXPECT_FALSE(in->pointerHeld());
    EXPECT_EQ(in->pointerPosition(), (Vec2{50, 300}));
    frame({E::mouseDown({50, 60})});
    EXPECT_TRUE(in->pointerPressed() && in->pointerHeld());
    frame({});
    EXPECT_TRUE(in->pointerHeld() && !in->pointerPressed());
    // The release carries its own position, so the pointer ends at x 70 without a separate move.
    frame({E::mouseUp({70, 60})});
    EXPECT_TRUE(in->pointerReleased() && !in->pointerHeld());
    EXPECT_EQ(in->pointerPosition(), (Vec2{70, 300}));
    frame({E::touchDown(1, {5, 5})});
    EXPECT_TRUE(in->pointerPressed());  // the first touch is the pointer too
    EXPECT_EQ(in->pointerPosition(), (Vec2{5, 355}));
}

TEST_F(InputFixture, KeysHeldPressedReleasedAndBack) {
    struct Step {
        std::vector<E> events;
        bool held, pressed, released, back;
    };
    // Escape and Back both count as back, and only in the frame of the press: Escape's second
    // frame has back false. An up for a key that was never down reports no release.
    const std::vector<std::pair<Key, std::vector<Step>>> cases = {
        {Key::Space,
         {{{E::keyDown(Key::Space)}, true, true, false, false},
          {{E::keyDown(Key::Space)}, true, false, false, false},  // a second down changes nothing
          {{E::keyUp(Key::Space)}, false, false, true, false},
          {{}, false, false, false, false}}},
        {Key::Escape,
         {{{E::keyDown(Key::Escape), E::keyUp(Key::Escape)}, true, true, false, true},  // the up waits a
                                                                                        // frame
          {{}, false, false, true, false}}},
        {Key::Back, {{{E::keyDown(Key::Back)}, true, true, false, true}}},
        {Key::R, {{{E::keyUp(Key::R)}, false, false, false, false}}},
    };
    for (auto& [key, steps] : cases) {
        SCOPED_TRACE(keyName(key));
        fresh();
        int n = 0;
        for (const Step& s : steps) {
            frame(s.events);
            ++n;
            EXPECT_EQ(in->key(key), s.held) << "frame " << n;
            EXPECT_EQ(in->keyPressed(key), s.pressed) << "frame " << n;
            EXPECT_EQ(in->keyReleased(key), s.released) << "frame " << n;
            EXPECT_EQ(in->backPressed(), s.back) << "frame " << n;
        }
    }
}

TEST_F(InputFixture, SdlKeysMapAndRepeatsAreIgnored) {
    const std::vector<std::pair<SDL_Keycode, Key>> map = {
        {SDLK_SPACE, Key::Space},  {SDLK_r, Key::R}, {SDLK_z, Key::Z},       {SDLK_ESCAPE, Key::Escape},
        {SDLK_AC_BACK, Key::Back}, {SDLK_a, Key::A}, {SDLK_LEFT, Key::Left}, {SDLK_DOWN, Key::Down}};
    for (auto [sym, key] : map) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        // The return value tells whether the event was taken: true for a mapped key, false for the
        // repeat and the unmapped F5 below.
        EXPECT_TRUE(in->handleSdlEvent(e));
        rt->frame(kFrame);
        EXPECT_TRUE(in->keyPressed(key)) << keyName(key);
        e.type = SDL_KEYUP;
        in->handleSdlEvent(e);
        // The up needs a frame of its own, since a key changes state once per frame.
        rt->frame(kFrame);
        EXPECT_FALSE(in->key(key)) << keyName(key);
    }
    SDL_Event rep{};
    rep.type = SDL_KEYDOWN;
    rep.key.keysym.sym = SDLK_SPACE;
    rep.key.repeat = 1;
    EXPECT_FALSE(in->handleSdlEvent(rep));
    SDL_Event other{};
    other.type = SDL_KEYDOWN;
    other.key.keysym.sym = SDLK_F5;
    EXPECT_FALSE(in->handleSdlEvent(other));
}

TEST_F(InputFixture, AxesRawFromKeysAndSmoothedInUnscaledTime) {
    struct Case {
        std::vector<Key> held;
        float h, v;
    };
    // Each direction counts once however many of its keys are held. Left, Right and D give 0,
    // where adding up the keys would give 1, and S with Down gives -1.
    const std::vector<Case> raw = {
        {{}, 0, 0},
        {{Key::D}, 1, 0},
        {{Key::Right}, 1, 0},
        {{Key::A}, -1, 0},
        {{Key::A, Key::D}, 0, 0},
        {{Key::Left, Key::Right, Key::D}, 0, 0},
        {{Key::W}, 0, 1},
        {{Key::S, Key::Down}, 0, -1},
        {{Key::Up, Key::Left}, -1, 1},
    };
    for (const Case& c : raw) {
        fresh();
        std::vector<E> evs;
        for (Key k : c.held) evs.push_back(E::keyDown(k));
        frame(evs);
        EXPECT_EQ(in->axisRaw("Horizontal"), c.h) << c.held.size();
        EXPECT_EQ(in->axisRaw("Vertical"), c.v) << c.held.size();
    }

    fresh();
    Time::setTimeScale(0);  // smoothing keeps going at time scale 0
    frame({E::keyDown(Key::D)});
    for (int i = 1; i < 10; ++i) frame({});
    // The frame with the key down already moves the axis, so nine quiet frames after it make ten
    // steps of sensitivity times frame time.
    EXPECT_NEAR(in->axis("Horizontal"), 10 * InputSystem::kAxisSensitivity * kFrame, 1e-4);
    for (int i = 0; i < 30; ++i) frame({});
    EXPECT_FLOAT_EQ(in->axis("Horizontal"), 1);
    frame({E::keyUp(Key::D), E::keyDown(Key::A)});
    // Turning round drops the old value first: one step below 0 is expected, where easing back
    // from 1 would still leave it positive.
    EXPECT_NEAR(in->axis("Horizontal"), -InputSystem::kAxisSensitivity * kFrame, 1e-4);  // snapped through 0
    frame({E::keyUp(Key::A)});
    EXPECT_NEAR(in->axis("Horizontal"), 0, 1e-4);
    // fresh() sets the screen size but not the time scale, so the test puts it back itself.
    Time::setTimeScale(1);

    int errors = 0;
    // Counts the trace records with level "error"; a record without a level reads as empty text
    // and is not counted. The listener holds errors by reference, so it has to be removed before
    // this function returns.
    int id = Trace::addListener([&](const Trace::Json& j) { errors += j.value("level", "") == "error"; });
    // An unknown axis name reads as 0 and logs one error rather than failing.
    EXPECT_EQ(in->axisRaw("Sideways"), 0);
    EXPECT_EQ(errors, 1);
    Trace::removeListener(id);
}
