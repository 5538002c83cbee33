// Rasters made ahead of a scene's switch on a worker thread: the first frame drawn after the
// switch copies from them and shows exactly the pixels it shows without them.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "engine/anim/skeleton_renderer.h"
#include "engine/data/scene_loader.h"
#include "engine/ui/install.h"
#include "engine/ui/ui_texture.h"
#include "render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// Scaled, mirrored, nested, tiled and resampled sprites, one the scene moves before it draws, and
// two the first frame does not draw (inactive, out of view); a skeleton at its file animation's
// first pose, and an interface root with a picture, a label and a picture under an inactive
// object. 18 px per unit on 320 x 180.
std::string sceneDoc(const std::string& png) {
    return R"({"objects":[
      {"name":"Main Camera","tag":"MainCamera","position":[0,0,-10],
       "components":[{"type":"Camera","orthographicSize":5,"backgroundColor":"#101010FF"}]},
      {"name":"Plain","position":[-5.3,2.1],"scale":1.3,
       "components":[{"type":"SpriteRenderer","sprite":"sprites/test_circle_blue.svg"}]},
      {"name":"Mirrored","position":[0.4,2.2],"scale":[1.7,0.9,1],
       "components":[{"type":"SpriteRenderer","sprite":"sprites/test_circle_blue.svg","flipX":true}]},
      {"name":"Parent","position":[3,-2],"scale":0.5,"children":[
        {"name":"Child","position":[2,0],"scale":3,
         "components":[{"type":"SpriteRenderer","sprite":"sprites/test_square_red.svg","flipY":true}]}]},
      {"name":"Tiles","position":[-3,-3],"scale":1.1,
       "components":[{"type":"SpriteRenderer","sprite":"sprites/test_square_red.svg","drawMode":"Tiled","size":[4.5,1]}]},
      {"name":"Halves","position":[5,3.5],"scale":30,"components":[{"type":"SpriteRenderer","sprite":")" +
           png + R"("}]},
      {"name":"Moved","position":[-6,-1],
       "components":[{"type":"SpriteRenderer","sprite":"sprites/test_bar_green.svg"}]},
      {"name":"Hidden","active":false,
       "components":[{"type":"SpriteRenderer","sprite":"sprites/test_tile_white.svg"}]},
      {"name":"Away","position":[40,0],
       "components":[{"type":"SpriteRenderer","sprite":"sprites/test_tile_white.svg"}]},
      {"name":"Guide","position":[1,-2],"scale":0.5,
       "components":[{"type":"SkeletonAnimation","skeletonData":"guide_stego","animationName":"huxi",
                      "timeScale":0},{"type":"SkeletonRenderer"}]},
      {"name":"UI Root","components":[{"type":"UIRoot","referenceWidth":640,"referenceHeight":360}],"children":[
        {"name":"Badge","position":[-250,-140],"components":[{"type":"UITexture",
           "texturePath":"sprites/ui/button_yes.svg","width":70,"height":50}]},
        {"name":"Caption","position":[200,-150],"components":[{"type":"UILabel","text":"Go 走","fontSize":40}]},
        {"name":"Closed","active":false,"children":[{"name":"Panel","components":[{"type":"UITexture",
           "texturePath":"sprites/ui/button_no.svg","width":90,"height":90}]}]}]}]})";
}

// A 3 x 2 PNG of three colours and a clear pixel, resampled when drawn (its own size is fixed).
void writeSmallPng(const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    const Uint32 px[6] = {0xff0000ffu, 0xff00ff00u, 0xffff0000u, 0x00000000u, 0x80ffffffu, 0xff00ffffu};
    for (int y = 0; y < 2; ++y) std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, px + 3 * y, 12);
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

struct RasterPrefetchTest : RenderFixture {
    std::string png;
    void SetUp() override {
        RenderFixture::SetUp();
        png = file("small.png");
        writeSmallPng(png);
    }
    void freshRuntime() {
        rt.reset();
        Textures::clear();
        rt = std::make_unique<Runtime>();
        installRender(*rt);
        installUi(*rt);
        rt->scenes().addSource(
            [doc = sceneDoc(png)](const std::string& name, std::string& f) -> std::optional<Json> {
                if (name != "ahead") return std::nullopt;
                f = "memory ahead";
                return Json::parse(doc);
            });
    }
    // Switches to the scene (after making its art ahead when asked: while frames of the scene
    // before are drawn, or at once with the first frame waiting for it), moves "Moved" as a scene's
    // Start could, and draws one frame into `shot`; the rasters that frame's draws made.
    enum class Ahead { No, WhileDrawing, AtOnce };
    uint64_t firstFrame(Ahead ahead, const std::string& shot) {
        freshRuntime();
        EXPECT_TRUE(render().openHeadless(320, 180));
        if (ahead == Ahead::AtOnce) EXPECT_TRUE(rt->scenes().prepare("ahead"));
        if (ahead == Ahead::WhileDrawing) {
            EXPECT_TRUE(rt->scenes().prepare("ahead"));
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (render().preparing() && std::chrono::steady_clock::now() < until) {
                render().renderFrame();  // the scene before goes on drawing meanwhile
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        EXPECT_TRUE(rt->scenes().switchTo("ahead"));
        Find("Moved")->transform().setLocalScale({0.6f, 0.6f, 1});
        const uint64_t before = Texture::rastersMade();
        render().renderFrame();
        const uint64_t made = Texture::rastersMade() - before;
        EXPECT_TRUE(render().screenshot(file(shot)));
        return made;
    }
};

SpriteRenderer* spriteOf(const char* name) { return Find(name)->getComponent<SpriteRenderer>(); }

int differingPixels(const Picture& a, const Picture& b) {
    int differing = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x)
            differing += !(a.pixel(x + 0.5f, y + 0.5f) == b.pixel(x + 0.5f, y + 0.5f));
    return differing;
}

}  // namespace

TEST_F(RasterPrefetchTest, TheFirstFrameCopiesFromRastersMadeAheadAndShowsTheSamePixels) {
    const uint64_t madePlain = firstFrame(Ahead::No, "plain.png");
    // The pictures of the skeleton's pieces at its first pose (one size each).
    std::set<Texture*> pictures;
    for (const SkeletonRenderer::Quad& q : Find("Guide")->getComponent<SkeletonRenderer>()->quads())
        pictures.insert(q.texture);
    const uint64_t pieces = pictures.size();
    ASSERT_GE(pieces, 3u);
    EXPECT_EQ(madePlain, 6u + pieces + 2)
        << "plain, mirrored, child, tile, picture, the moved bar, the pieces, the badge and the caption";

    const uint64_t madeAhead = firstFrame(Ahead::WhileDrawing, "ahead.png");
    EXPECT_EQ(render().preparedRasters(), static_cast<int>(6 + pieces + 1))
        << "the moved bar at its file size, the pieces and the badge; nothing inactive or out of view";
    EXPECT_EQ(madeAhead, 2u) << "by the first frame only the bar the scene moved, and the copy of the "
                                "caption's text image made ahead (at its own size)";
    EXPECT_EQ(spriteOf("Moved")->texture()->rasterCopies(), 1)
        << "a raster made ahead and not drawn is let go";
    EXPECT_EQ(spriteOf("Halves")->texture()->rasterCopies(), 1);
    EXPECT_EQ(spriteOf("Plain")->texture()->rasterCopies(), 2) << "the circle plain and mirrored";
    EXPECT_EQ(spriteOf("Child")->texture()->rasterCopies(), 2) << "the square as tiles and mirrored";
    EXPECT_EQ(Find("Badge")->getComponent<UITexture>()->texture()->rasterCopies(), 1);

    Picture plain(file("plain.png")), ahead(file("ahead.png"));
    ASSERT_TRUE(plain.ok() && ahead.ok());
    EXPECT_EQ(differingPixels(plain, ahead), 0);
    EXPECT_NE(ahead.pixel(64.6f, 127.8f), (Rgba{16, 16, 16, 255})) << "the scene was drawn";

    // The first scene of a run is switched to right after it is read: the first frame makes what
    // the worker has not made yet beside it, and draws the same.
    EXPECT_EQ(firstFrame(Ahead::AtOnce, "at_once.png"), 2u);
    EXPECT_EQ(render().preparedRasters(), static_cast<int>(6 + pieces + 1));
    Picture atOnce(file("at_once.png"));
    ASSERT_TRUE(atOnce.ok());
    EXPECT_EQ(differingPixels(plain, atOnce), 0);
}

TEST_F(RasterPrefetchTest, NothingIsMadeAheadWithoutADrawingTargetAndTheSwitchStillWorks) {
    freshRuntime();
    ASSERT_TRUE(rt->scenes().prepare("ahead"));
    EXPECT_FALSE(render().preparing());
    EXPECT_EQ(render().preparedRasters(), 0);
    ASSERT_TRUE(rt->scenes().switchTo("ahead"));
    EXPECT_NE(Find("Plain"), nullptr);
}
