/*
 * Runs transform, colour and plain value tweens for 1 s and checks them half way, at frame 30, and
 * just after the end, at frame 61. The transform table starts each tween through a function and
 * reads back world position, local position or scale, so that one loop serves all the variants.
 * The colour tests use small components of their own, one with accessors and one with public
 * fields, to show that a tween can write through either. A last test destroys such a component
 * while its object lives on.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tween_world.h"

namespace engine {
namespace {

using test::TweenWorld;

enum class Read { World, Local, Scale };

struct MoveCase {
    const char* name;
    std::function<void(GameObject&)> start;  // linear 1 s tweens
    Read read;
    // Expected at 0.5 s and after 1 s, in the space that read selects.
    Vec3 half, end;
};

Vec3 read(GameObject& o, Read r) {
    switch (r) {
        case Read::World:
            return o.transform().position();
        case Read::Local:
            return o.transform().localPosition();
        case Read::Scale:
            return o.transform().localScale();
    }
    // Reached by no listed enumerator; it gives the function a result on every path.
    return {};
}

void expectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

TEST(TweenTransform, MoveScaleAndPathVariants) {
    constexpr Ease L = Ease::Linear;
    // The object sits at local (0, 0, 0) under a parent at (10, 0, 0), scale 1.
    const MoveCase cases[] = {
        {"move to a world point",
         [](GameObject& o) {
             // Space defaults to the world here: from x = 10 to 14 gives 12 half way, which is 2
             // in the parent's space.
             tween::move(o, {14, 2, 0}, 1).ease(L);
         },
         Read::World,
         {12, 1, 0},
         {14, 2, 0}},
        {"move to a local point",
         [](GameObject& o) {
             tween::move(o, {4, 2, 0}, 1, Space::Self).ease(L);
         },
         Read::Local,
         {2, 1, 0},
         {4, 2, 0}},
        {"move by",
         [](GameObject& o) {
             // The amount is added to the start, 10 + 2 = 12, and not taken as a point.
             tween::move(o, {2, 0, 0}, 1).relative().ease(L);
         },
         Read::World,
         {11, 0, 0},
         {12, 0, 0}},
        {"move from a point back to here",
         [](GameObject& o) {
             // With from the object ends where it stood, at x = 10, and the target given to move
             // has no say in the result: (20 + 10) / 2 = 15 half way.
             tween::move(o, {0, 0, 0}, 1).from(Vec3{20, 0, 0}).ease(L);
         },
         Read::World,
         {15, 0, 0},
         {10, 0, 0}},
        {"move from-to",
         [](GameObject& o) {
             // Unlike from, startAt replaces the start and keeps the target, so x runs from 12 to
             // 14.
             tween::move(o, {14, 0, 0}, 1).startAt(Vec3{12, 0, 0}).ease(L);
         },
         Read::World,
         {13, 0, 0},
         {14, 0, 0}},
        {"x and y axes run side by side",
         [](GameObject& o) {
             // Each tween must write its own axis alone, or the later one would undo the other's
             // progress.
             tween::moveX(o, 14, 1).ease(L);
             tween::moveY(o, 4, 1).ease(L);
         },
         Read::World,
         {12, 2, 0},
         {14, 4, 0}},
        {"local y by",
         [](GameObject& o) { tween::moveY(o, -3, 1, Space::Self).relative().ease(L); },
         Read::Local,
         {0, -1.5f, 0},
         {0, -3, 0}},
        {"path through points at an even speed",
         [](GameObject& o) {
             // Starts from the object's place, (10, 0). Both legs are 4 long, so half of the 8
             // units ends exactly on the corner (10, 4).
             tween::path(o, {{10, 4, 0}, {14, 4, 0}}, 1).ease(L);
         },
         Read::World,
         {10, 4, 0},
         {14, 4, 0}},
        {"relative path",
         [](GameObject& o) {
             // Both points are offsets from the start at (10, 0), not from one another: {4, 4, 0}
             // ends at (14, 4).
             tween::path(o, {{0, 4, 0}, {4, 4, 0}}, 1).relative().ease(L);
         },
         Read::World,
         {10, 4, 0},
         {14, 4, 0}},
        {"uniform scale",
         [](GameObject& o) { tween::scale(o, 3, 1).ease(L); },
         Read::Scale,
         {2, 2, 2},
         {3, 3, 3}},
        {"vector scale from-to",
         [](GameObject& o) {
             tween::scale(o, Vec3{2, 4, 1}, 1).startAt(Vec3{0, 0, 1}).ease(L);
         },
         Read::Scale,
         {1, 2, 1},
         {2, 4, 1}},
        {"scale y by",
         [](GameObject& o) { tween::scaleY(o, 1, 1).relative().ease(L); },
         Read::Scale,
         {1, 1.5f, 1},
         {1, 2, 1}},
        {"uniform scale from",
         [](GameObject& o) { tween::scale(o, 1, 1).from(0.0f).ease(L); },
         Read::Scale,
         {0.5f, 0.5f, 0.5f},
         {1, 1, 1}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        TweenWorld w;
        auto* parent = CreateObject("base");
        // Keeps world and local positions apart, so a tween in the wrong space misses by 10.
        parent->transform().setPosition({10, 0, 0});
        auto* obj = CreateObject("bucket", parent);
        c.start(*obj);
        w.frames(30);
        expectNear(read(*obj, c.read), c.half);
        w.frames(31);
        expectNear(read(*obj, c.read), c.end);
        EXPECT_EQ(w.tweens().liveCount(), 0u);
    }
}

// Anything with color()/setColor() plugs into the colour tweens.
struct Tint final : Component {
    Color c{1, 1, 1, 1};
    int writes = 0;
    Color color() const { return c; }
    void setColor(Color v) { c = v, ++writes; }
};
// Shaped like the renderer components: public fields.
struct FlatSprite final : Component {
    Color color = Color::white();
    Vec2 size{1, 1};
};
struct Lens final : Component {
    float orthographicSize = 5;
    float fieldOfView = 60;
};
// Checked at compile time: accessors or a public color field will do, and a component with neither
// is turned away.
static_assert(ColorTarget<Tint> && ColorTarget<FlatSprite> && !ColorTarget<Lens>);

TEST(TweenValue, ColourAlphaAndValueTweens) {
    TweenWorld w;
    auto* sign = CreateObject("sign");
    auto* tint = sign->addComponent<Tint>();
    tween::color(*tint, Color{1, 0, 0, 1}, 1).ease(Ease::Linear);
    auto* glass = CreateObject("glass")->addComponent<Tint>();
    // As with the moves, from ends at the value the component had, alpha 1, and not at the 0
    // passed in, so half way is 0.75.
    tween::fade(*glass, 0, 1).from(0.5f).ease(Ease::Linear);  // 0.5 -> 1
    // Outside the tween's range of 1 to 0, so a missing write can't pass for a real one. The
    // setters capture these locals by reference, and the locals must last as long as frames are
    // run.
    float skeletonAlpha = -1;
    tween::value(*sign, 1.0f, 0.0f, 1, [&](float a) { skeletonAlpha = a; }).ease(Ease::Linear);
    float size = 5;
    // The getter supplies the start, 5, and the setter takes the results, so a size kept outside a
    // component can be tweened too: 6 half way to 7.
    tween::cameraSize(*sign, {[&] { return size; }, [&](float v) { size = v; }}, 7, 1).ease(Ease::Linear);
    auto* lens = CreateObject("camera")->addComponent<Lens>();
    tween::cameraSize(*lens, 3, 1).ease(Ease::Linear);
    tween::fieldOfView(*lens, 40, 1).ease(Ease::Linear);
    auto* board = CreateObject("board")->addComponent<FlatSprite>();
    tween::drawnSize(*board, {3, 2}, 1).ease(Ease::Linear);
    tween::fade(*board, 0, 1).ease(Ease::Linear);
    w.frames(30);
    EXPECT_NEAR(lens->orthographicSize, 4, 1e-3f);
    EXPECT_NEAR(lens->fieldOfView, 50, 1e-3f);
    EXPECT_NEAR(board->size.x, 2, 1e-3f);
    EXPECT_NEAR(board->size.y, 1.5f, 1e-3f);
    EXPECT_NEAR(board->color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(tint->c.g, 0.5f, 1e-3f);
    EXPECT_NEAR(tint->c.r, 1, 1e-6f);
    EXPECT_NEAR(glass->c.a, 0.75f, 1e-3f);
    EXPECT_NEAR(glass->c.g, 1, 1e-6f);  // alpha only
    EXPECT_NEAR(skeletonAlpha, 0.5f, 1e-3f);
    EXPECT_NEAR(size, 6, 1e-3f);
    w.frames(31);
    // Exact comparison: the last write must land on the target itself, without a remainder from
    // the interpolation.
    EXPECT_EQ(tint->c, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(glass->c.a, 1);
    EXPECT_FLOAT_EQ(skeletonAlpha, 0);
    EXPECT_FLOAT_EQ(size, 7);
    EXPECT_FLOAT_EQ(lens->orthographicSize, 3);
    EXPECT_EQ(board->size, (Vec2{3, 2}));
    // The fade must leave red, green and blue as they were.
    EXPECT_EQ(board->color, Color::white().withAlpha(0));
}

TEST(TweenValue, AColourTweenDiesWithItsComponentEvenIfTheObjectLives) {
    TweenWorld w;
    auto* sign = CreateObject("sign");
    auto* tint = sign->addComponent<Tint>();
    auto h = tween::fade(*tint, 0, 1);
    w.frames(10);
    // The tween is bound to the component and not to its object, so this alone must end it. The
    // two frames after it leave time for the deferred destroy.
    Destroy(tint);
    w.frames(2);
    EXPECT_FALSE(h.isActive());
    EXPECT_EQ(w.tweens().liveCount(), 0u);
    EXPECT_EQ(sign->getComponent<Tint>(), nullptr);
}

}  // namespace
}  // namespace engine
