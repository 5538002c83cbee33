/*
 * Checks the camera's conversions between world, screen and ray, its choice of main camera and its
 * visibility test. Expected values come either from tables worked out for a 1334 x 750 screen or
 * from a second path through the camera, such as a pick ray against screenToWorldPoint. The
 * fixture makes a new Runtime for each test, and the camera objects are created while it exists.
 * Screen size is shared state that outlives a test, so the fixture sets it at both ends.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/runtime.h"
#include "engine/render/screen.h"

using namespace engine;

namespace {

struct CameraTest : ::testing::Test {
    std::unique_ptr<Runtime> rt;
    void SetUp() override {
        Screen::setSize(1334, 750);
        rt = std::make_unique<Runtime>();
    }
    void TearDown() override {
        // The runtime goes before the size is restored. The restoring matters because one test
        // leaves the screen at 1600 x 700.
        rt.reset();
        Screen::setSize(1334, 750);
    }
    // Builds a tagged object with a camera, turned only about z, so the view axis stays the world
    // z axis. Tests that make cameras in a loop destroy each one before making the next.
    static Camera* camera(bool ortho, float fov, Vec3 pos, float rotZ = 0, const char* tag = "MainCamera") {
        GameObject* o = CreateObject("cam");
        o->setTag(tag);
        o->transform().setPosition(pos);
        o->transform().setEulerAngles({0, 0, rotZ});
        auto* c = o->addComponent<Camera>();
        c->orthographic = ortho;
        c->fieldOfView = fov;
        return c;
    }
};

void expectNear(Vec3 got, Vec3 want, float tol, const char* what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

// Screen 1334 x 750: an orthographic camera of size 5 sees 17.787 x 10 world units; a perspective
// camera of 75 degrees at depth 10 sees 27.296 x 15.347.
struct ConversionCase {
    const char* name;
    bool ortho;
    Vec3 camPos;
    float camRotZ;
    Vec3 world;
    Vec3 screen;  // x, y in pixels with y up; z the depth along the view axis
};

// In the orthographic rows 10 world units fill 750 pixels, so one unit is 75 pixels: (2.5, -2.5)
// lands at 667 + 187.5 = 854.5 and 375 - 187.5 = 187.5. In perspective at depth 10 a unit is about
// 48.87 pixels, which puts x = 3 at 667 + 146.61. At depth 20 the offset halves to 73.31.
const ConversionCase kConversions[] = {
    {"ortho centre", true, {0, 0, -10}, 0, {0, 0, 0}, {667, 375, 10}},
    {"ortho top edge is y = height", true, {0, 0, -10}, 0, {0, 5, 0}, {667, 750, 10}},
    {"ortho bottom-left corner", true, {0, 0, -10}, 0, {-5 * 1334.0f / 750, -5, 0}, {0, 0, 10}},
    {"ortho quarter point", true, {0, 0, -10}, 0, {2.5f, -2.5f, 0}, {854.5f, 187.5f, 10}},
    {"ortho ignores depth for x and y", true, {0, 0, -10}, 0, {1, 1, 5}, {742, 450, 15}},
    {"ortho moved camera", true, {3, 2, -10}, 0, {3, 2, 0}, {667, 375, 10}},
    {"ortho camera turned 90 degrees", true, {0, 0, -10}, 90, {0, 1, 0}, {742, 375, 10}},
    {"perspective centre", false, {0, 0, -10}, 0, {0, 0, 0}, {667, 375, 10}},
    {"perspective top edge at depth 10", false, {0, 0, -10}, 0, {0, 7.673270f, 0}, {667, 750, 10}},
    {"perspective point at depth 10", false, {0, 0, -10}, 0, {3, -2, 0}, {813.6129f, 277.2581f, 10}},
    {"perspective farther point moves to the centre",
     false,
     {0, 0, -10},
     0,
     {3, -2, 10},
     {740.3064f, 326.1290f, 20}},
};

}  // namespace

TEST_F(CameraTest, ConversionTableRoundTripsWithYUp) {
    for (const ConversionCase& c : kConversions) {
        SCOPED_TRACE(c.name);
        Camera* cam = camera(c.ortho, 75, c.camPos, c.camRotZ);
        const Vec3 screen = cam->worldToScreenPoint(c.world);
        expectNear(screen, c.screen, 0.01f, "world to screen");
        // The way back needs the depth in screen.z: in perspective one pixel matches a different
        // world point at each depth.
        expectNear(cam->screenToWorldPoint(screen), c.world, 1e-3f, "screen to world at the same depth");
        DestroyImmediate(&cam->gameObject());
    }
}

TEST_F(CameraTest, DepthTenIsTheGroundPlaneForACameraAtMinusTen) {
    for (bool ortho : {true, false}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        Camera* cam = camera(ortho, 75, {4, -1, -10});
        for (Vec2 s : {Vec2{0, 0}, Vec2{1334, 750}, Vec2{100, 600}, Vec2{667, 375}}) {
            // The third value is a distance from the camera along its view axis, not a world z:
            // -10 + 10 = 0.
            const Vec3 w = cam->screenToWorldPoint({s.x, s.y, 10});
            EXPECT_NEAR(w.z, 0, 1e-4f);
            const Vec3 back = cam->worldToScreenPoint(w);
            EXPECT_NEAR(back.x, s.x, 0.01f);
            EXPECT_NEAR(back.y, s.y, 0.01f);
        }
        // Screen y up is world y up.
        EXPECT_GT(cam->screenToWorldPoint({667, 700, 10}).y, cam->screenToWorldPoint({667, 50, 10}).y);
        DestroyImmediate(&cam->gameObject());
    }
}

TEST_F(CameraTest, PickRaysMeetTheGroundWhereScreenToWorldSays) {
    struct RayCase {
        const char* name;
        bool ortho;
        Vec2 screen;
        Vec3 direction;
    };
    // Half of the 75 degree vertical field of view. At depth 1 the top edge of the view is this
    // far above the axis, and the side edges are 1334 / 750 times as far out, about 1.365.
    const float t = 0.767327f;  // tan(37.5 degrees)
    const RayCase cases[] = {
        {"ortho centre", true, {667, 375}, {0, 0, 1}},
        {"ortho corner looks straight ahead", true, {0, 750}, {0, 0, 1}},
        {"perspective centre", false, {667, 375}, {0, 0, 1}},
        {"perspective top edge", false, {667, 750}, Vec3{0, t, 1}.normalized()},
        {"perspective left edge", false, {0, 375}, Vec3{-t * 1334 / 750, 0, 1}.normalized()},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* cam = camera(c.ortho, 75, {0, 0, -10});
        const Ray ray = cam->screenPointToRay(c.screen);
        expectNear(ray.direction, c.direction, 1e-4f, "direction");
        EXPECT_NEAR(ray.direction.length(), 1, 1e-5f);
        // Holds for perspective too: the origin is on the near plane, not at the camera's
        // position.
        EXPECT_NEAR(ray.origin.z, -10 + cam->nearClipPlane, 1e-3f) << "starts on the near plane";
        float enter = 0;
        // The ground is the plane z = 0 facing the camera. The raycast sets enter to the distance
        // along the ray, which ray.at turns back into the hit point.
        ASSERT_TRUE(Plane::fromNormalAndPoint({0, 0, -1}, {0, 0, 0}).raycast(ray, enter));
        expectNear(ray.at(enter), cam->screenToWorldPoint({c.screen.x, c.screen.y, 10}), 1e-3f, "ground hit");
        DestroyImmediate(&cam->gameObject());
    }
}

TEST_F(CameraTest, AspectIsReadFreshAndSizeSurvivesPerspectiveMode) {
    Camera* cam = camera(true, 60, {0, 0, -10});
    EXPECT_NEAR(cam->worldToScreenPoint({5 * 1334.0f / 750, 0, 0}).x, 1334, 0.01f);
    Screen::setSize(1600, 700);  // wider than 2:1
    EXPECT_GT(Screen::aspect(), 2.0f);
    // The vertical size stays 5 and the width follows the new aspect: the right edge is now at 5 x
    // 1600 / 700, about 11.43 units, instead of 8.89. The camera was made before the resize, so a
    // stored aspect would fail here.
    EXPECT_NEAR(cam->worldToScreenPoint({5 * 1600.0f / 700, 5, 0}).x, 1600, 0.01f);
    EXPECT_NEAR(cam->worldToScreenPoint({5 * 1600.0f / 700, 5, 0}).y, 700, 0.01f);
    cam->orthographic = false;
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    cam->orthographic = true;
    EXPECT_NEAR(cam->worldToScreenPoint({0, 5, 0}).y, 700, 0.01f) << "the kept size still applies";
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirstEnabled) {
    // The untagged camera is made first, so the next check shows that the tag outweighs the order
    // of creation.
    Camera* plain = camera(true, 60, {}, 0, "Untagged");
    Camera* tagged = camera(true, 60, {}, 0, "MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->setEnabled(false);
    EXPECT_EQ(Camera::main(), plain);
    // An inactive object takes its camera out of the choice although the camera's own enabled flag
    // was not touched.
    plain->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    tagged->setEnabled(true);
    EXPECT_EQ(Camera::main(), tagged);
    Destroy(&tagged->gameObject());
    // The untagged camera is still inactive, so nothing is left to fall back on.
    EXPECT_EQ(Camera::main(), nullptr) << "a camera being destroyed is not used";
}

// The visibility test of a camera, unrotated or turned, against the corners of the rectangle put
// through worldToScreenPoint, for seeded rectangles around the view.
TEST_F(CameraTest, SeesAgreesWithTheRectangleCornersOnScreen) {
    struct Pose {
        const char* name;
        bool ortho;
        Vec3 pos;
        float rotZ;
    };
    const Pose poses[] = {{"ortho", true, {0, 0, -10}, 0},
                          {"ortho moved", true, {4, -3, -10}, 0},
                          {"ortho turned", true, {1, 1, -10}, 30},
                          {"perspective", false, {0, 0, -10}, 0},
                          {"perspective turned", false, {2, 0, -10}, 90}};
    // A fixed seed gives the same rectangles on every run, so a failure can be repeated.
    uint32_t state = 12345;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1, and a
        // float holds 24 bits exactly.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (const Pose& p : poses) {
        SCOPED_TRACE(p.name);
        Camera* cam = camera(p.ortho, 75, p.pos, p.rotZ);
        for (int i = 0; i < 300; ++i) {
            const Rect r{next() * 60 - 30, next() * 40 - 20, next() * 6, next() * 6};
            // z runs from -5 to 35. With the camera at z = -10 the depths run from 5 to 45, in
            // front of the camera throughout.
            const float z = next() * 40 - 5;
            float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY, depth = 0;
            for (Vec3 c : {Vec3{r.x, r.y, z}, Vec3{r.x + r.w, r.y, z}, Vec3{r.x, r.y + r.h, z},
                           Vec3{r.x + r.w, r.y + r.h, z}}) {
                const Vec3 s = cam->worldToScreenPoint(c);
                minX = std::min(minX, s.x), maxX = std::max(maxX, s.x);
                minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
                // The four corners share one depth, because they have the same z and the camera
                // turns only about that axis; keeping the last one is enough.
                depth = s.z;
            }
            if (depth < cam->nearClipPlane || depth > cam->farClipPlane) {
                EXPECT_FALSE(cam->sees(r, z)) << "depth " << depth;
                continue;
            }
            // Compares the upright box around the four screen corners with the screen. For the
            // camera turned by 30 degrees this box is larger than the turned rectangle, so sees is
            // expected to accept a rectangle whose box overlaps the screen even if its own area
            // just misses it.
            const bool overlaps = minX < 1334 && maxX > 0 && minY < 750 && maxY > 0;
            // Rectangles grazing an edge may go either way by rounding.
            const bool grazing = std::fabs(minX - 1334) < 0.01f || std::fabs(maxX) < 0.01f ||
                                 std::fabs(minY - 750) < 0.01f || std::fabs(maxY) < 0.01f;
            if (!grazing)
                EXPECT_EQ(cam->sees(r, z), overlaps) << r.x << "," << r.y << " " << r.w << "x" << r.h;
        }
        cam->transform().setPosition(p.pos + Vec3{100, 0, 0});  // the camera's pose is read again
        // The first rectangle lies around the old position and the second around the new one, 100
        // units to the right. A view kept from before the move would give both answers the wrong
        // way round.
        EXPECT_FALSE(cam->sees({p.pos.x - 1, p.pos.y - 1, 2, 2}, 0));
        EXPECT_TRUE(cam->sees({p.pos.x + 99, p.pos.y - 1, 2, 2}, 0));
        DestroyImmediate(&cam->gameObject());
    }
}
