// Every skeleton under assets/skeletons loads, and every one of its animations changes the drawn
// picture between its start and its middle (software renderer, small screen, each skeleton framed
// by its own bounds).
#include <filesystem>
#include <set>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/render/render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// Also sets the pass mark of the comparison: 96 * 96 / 200 is 46 in whole numbers, so at least 47
// pixels have to differ.
constexpr int kSide = 96;  // screen pixels, square
// Rest states of effects: nothing is shown until the effect is played.
const std::set<std::pair<std::string, std::string>> kShowNothing = {{"hammer_fx", "idle"},
                                                                    {"snow_pile", "idle"},
                                                                    {"businesszone/broom", "idle"},
                                                                    {"snowfield/ice_crack", "idle"}};
// Rest states that hold the set-up pose: shown, but still.
const std::set<std::pair<std::string, std::string>> kHoldStill = {{"snowfield/roof_snow", "idle"}};

// Smallest rectangle around both. One with neither width nor height counts as empty and gives way
// to the other, so its position does not stretch the result. {0, 0, 2, 2} and {3, 1, 1, 4} give
// {0, 0, 4, 5}.
Rect unite(Rect a, Rect b) {
    if (a.w <= 0 && a.h <= 0) return b;
    if (b.w <= 0 && b.h <= 0) return a;
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

struct SkeletonArt : RenderFixture {
    int shot = 0;
    // Renders the current frame and reads it back.
    std::unique_ptr<Picture> picture() {
        // A frame of no length draws the pose that the test set by hand without moving its time
        // on.
        rt->frame(0);
        std::string path = file("art" + std::to_string(shot++) + ".png");
        EXPECT_TRUE(render().screenshot(path));
        return std::make_unique<Picture>(path);
    }
};

// Walks the size of a, so b must be at least as large.
int differingPixels(const Picture& a, const Picture& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Rgba p = a.pixel(x, y), q = b.pixel(x, y);
            // The comparison adds 0 or 1. Differences of 20 in each channel sum to 60 and do not
            // count yet; 21, 20 and 20 do. Alpha is left out.
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
        }
    return n;
}

}  // namespace

TEST_F(SkeletonArt, EveryAnimationMovesBetweenItsStartAndItsMiddle) {
    ASSERT_TRUE(render().openHeadless(kSide, kSide));
    Camera* cam = makeCamera();
    cam->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
    const std::filesystem::path root = std::string(DD_SOURCE_DIR) + "/assets/skeletons";
    int checked = 0;
    for (const auto& f : std::filesystem::recursive_directory_iterator(root)) {
        if (f.path().extension() != ".json") continue;
        // The path below the root, without extension and with forward slashes, as in the sets
        // above: snowfield/roof_snow.json becomes "snowfield/roof_snow".
        std::string name = std::filesystem::relative(f.path(), root).replace_extension().generic_string();
        SCOPED_TRACE(name);
        auto data = Skeletons::get(name);
        ASSERT_TRUE(data) << "does not load";
        GameObject* o = CreateObject(name);
        auto* skel = o->addComponent<SkeletonAnimation>();
        skel->skeletonData.path = name;
        auto* r = o->getComponent<SkeletonRenderer>();
        for (const auto& [anim, def] : data->animations) {
            SCOPED_TRACE(anim);
            skel->ClearTracks();  // no cross-fade from the animation before
            skel->SetAnimation(0, anim, false);
            skel->state().update(0);
            const Rect start = r->worldBounds();
            skel->state().update(def.duration / 2);
            const Rect middle = r->worldBounds();
            // The track stands at the middle by now, so the quads looked at here are those of the
            // middle.
            if (kShowNothing.count({name, anim})) {
                EXPECT_TRUE(r->quads().empty()) << "a rest state shows nothing";
                continue;
            }
            if (kHoldStill.count({name, anim})) {
                EXPECT_FALSE(r->quads().empty()) << "a still rest state is shown";
                EXPECT_EQ(start.x, middle.x);
                EXPECT_EQ(start.w, middle.w);
                continue;
            }
            // Both pictures share one camera, framed around both poses. Framing each pose by
            // itself would cancel out a plain shift.
            const Rect both = unite(start, middle);
            ASSERT_GT(both.w + both.h, 0) << "draws nothing";
            cam->transform().setPosition({both.x + both.w / 2, both.y + both.h / 2, -10});
            // The screen is square, so the longer side decides: bounds of 4 by 2 give 2.2,
            // slightly over half of 4, which leaves a margin.
            cam->orthographicSize = std::max(both.w, both.h) * 0.55f;
            // The middle is taken first because the track is already there; the start needs the
            // animation set afresh.
            auto atMiddle = picture();
            skel->ClearTracks();
            skel->SetAnimation(0, anim, false);
            skel->state().update(0);
            auto atStart = picture();
            EXPECT_GT(differingPixels(*atStart, *atMiddle), kSide * kSide / 200)
                << "looks the same at 0 and " << def.duration / 2 << " s";
            ++checked;
        }
        // Gone at once, so that it cannot show up in the pictures of the next skeleton.
        DestroyImmediate(o);
    }
    // Without a lower limit, a folder with no skeletons would pass. Rest states are not in the
    // count.
    EXPECT_GT(checked, 80);
}
