// The scratch-off layer: the disc a brush clears, points outside the picture, a finger path that
// clears the whole picture, one upload per wiping frame, target wiping, reloads and no picture.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/editable_texture.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "framework/effects/effects_scene.h"
#include "game/framework/effects/wipe_effect.h"

namespace {

using namespace engine;
using fwtest::World;
using game::WipeEffect;

const Color kPaint{0.2f, 0.6f, 0.4f, 1};

// A 512 x 256 picture on a wipe object at the origin, started.
WipeEffect* makeWipe(World& w, Vec3 at = {}) {
    // The picture must be set before the frame runs, because the component builds its quad and its
    // editable layer when it starts.
    GameObject* o = CreateObject("Scratch");
    o->transform().setPosition(at);
    o->addComponent<MeshFilter>();
    o->addComponent<MeshRenderer>();
    auto* wipe = o->addComponent<WipeEffect>();
    wipe->SetWipeTexture(Texture::create(512, 256, kPaint));
    w.h().frames(1);
    return wipe;
}

// Pixels of the picture within the brush of `centre` (pixel offsets from the picture's centre),
// clipped to the picture.
int discCount(Vec2 c, int brush, int w, int h) {
    // An independent count of what the brush should clear. Columns and rows run half open from the
    // truncated centre, while the distance is measured from the exact one. For c.x = 50.3 and a
    // brush of 20, i runs from 30 to 69, and column 30 is 20.3 away, so nothing in it is cleared.
    int n = 0;
    const int ix = static_cast<int>(c.x), iy = static_cast<int>(c.y);
    for (int i = ix - brush; i < ix + brush; ++i)
        for (int j = iy - brush; j < iy + brush; ++j) {
            const float dx = static_cast<float>(i) - c.x, dy = static_cast<float>(j) - c.y;
            // Offsets are from the middle of the picture, so half the size turns them into pixel
            // indexes: offset 0 is column 256 of 512.
            const int x = i + w / 2, y = j + h / 2;
            if (dx * dx + dy * dy <= static_cast<float>(brush * brush) && x >= 0 && y >= 0 && x < w && y < h)
                ++n;
        }
    return n;
}

TEST(EffectsWipe, BuildsAQuadWithTheWipeMaterial) {
    World w;
    WipeEffect* wipe = makeWipe(w);
    EXPECT_EQ(wipe->Width, 512);
    EXPECT_EQ(wipe->Height, 256);
    const Mesh* mesh = wipe->getComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    // At 100 pixels per unit a 512 x 256 picture is 5.12 x 2.56 units around the origin, which
    // puts the top-right corner at (2.56, 1.28).
    EXPECT_EQ(mesh->vertices[2], Vec3(2.56f, 1.28f, 0));
    EXPECT_EQ(mesh->triangles, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh->tangents[0], (Vec4{1, 0, 0, -1}));
    Material* mat = wipe->getComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(mat->shaderName(), "Tarvex/Wipe");
    EXPECT_EQ(mat->pipeline(), ShaderPipeline::Wipe);
    // The material has to show the editable layer. If it kept the picture passed to
    // SetWipeTexture, wiping would change pixels that nobody sees.
    EXPECT_EQ(mat->texture(Material::kWipeTex), wipe->GetWipeTexture()->texture().get());
}

TEST(EffectsWipe, TheBrushClearsADiscTable) {
    struct Case {
        const char* what;
        Vec3 local;
        bool accepted;
    };
    const Case cases[] = {
        {"centre", {0, 0, 0}, true},
        {"off-centre, unrounded centre", {0.503f, -0.257f, 0}, true},
        {"just outside the right edge (260 > 256)", {2.6f, 0, 0}, false},
        {"on the edge itself (strict bound)", {2.56f, 0, 0}, false},
        {"near the top-right corner: clipped", {2.5f, 1.2f, 0}, true},
        {"near the bottom-left corner: clipped", {-2.55f, -1.27f, 0}, true},
    };
    for (const Case& c : cases) {
        // A new world per case gives an untouched picture, so that the count covers a single brush
        // mark.
        World w;
        WipeEffect* wipe = makeWipe(w);
        EditableTexture* tex = wipe->GetWipeTexture();
        EXPECT_EQ(wipe->WipeAt(c.local), c.accepted) << c.what;
        // Local units times 100 give pixel offsets from the centre; the result is left unrounded
        // because the brush measures from the exact point.
        const Vec2 centre{c.local.x * 100, c.local.y * 100};
        int cleared = 0;
        bool colourKept = true;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 512; ++x) {
                const Color p = tex->getPixel(x, y);
                if (p.a == 0) ++cleared;
                colourKept =
                    colourKept && std::abs(p.r - kPaint.r) < 0.01f && std::abs(p.g - kPaint.g) < 0.01f;
            }
        // A refused point clears nothing, even where the disc would reach into the picture: at 260
        // it would cover columns from 240 on, and the edge is at 256. The centre decides, not the
        // overlap.
        const int expected = c.accepted ? discCount(centre, 20, 512, 256) : 0;
        EXPECT_EQ(cleared, expected) << c.what;
        EXPECT_TRUE(colourKept) << c.what << ": only alpha changes";
        if (std::string(c.what) == "centre") {
            EXPECT_EQ(tex->getPixel(256, 128).a, 0);
            EXPECT_EQ(tex->getPixel(256 - 20, 128).a, 0) << "20 px away: inside";
            EXPECT_EQ(tex->getPixel(256 + 20, 128).a, 1) << "columns run from -20 to 19";
            // 15 * 15 * 2 = 450 is more than 20 * 20 = 400, so a square brush would fail here
            // while a disc passes.
            EXPECT_EQ(tex->getPixel(256 + 15, 128 + 15).a, 1) << "21.2 px away: kept";
        }
        EXPECT_NEAR(wipe->ClearedFraction(), static_cast<float>(expected) / (512 * 256), 1e-6) << c.what;
    }
}

TEST(EffectsWipe, AFingerPathClearsThePictureAndCompletionIsReported) {
    World w;
    GameObject* camObj = CreateObject("Main Camera");
    camObj->setTag("MainCamera");
    camObj->transform().setPosition({0, 0, -10});
    camObj->addComponent<Camera>()->orthographicSize = 5;
    WipeEffect* wipe = makeWipe(w);
    // The wipe object stands at the origin unscaled, so world positions are also its local ones.
    auto toScreen = [](float x, float y) {
        const Vec3 s = Camera::main()->worldToScreenPoint({x, y, 0});
        return Vec2{s.x, s.y};
    };
    // One stroke through the middle clears the pixels under it.
    w.h().drag(toScreen(-2, 0), toScreen(2, 0), 0.5);
    w.h().frames(1);
    EditableTexture* tex = wipe->GetWipeTexture();
    // Columns 56 to 456 are 200 pixels either side of the centre, the ends of the stroke from -2
    // to 2. A gap between the marks of two frames would show up here.
    for (int x = 56; x <= 456; x += 25) EXPECT_EQ(tex->getPixel(x, 128).a, 0) << x;
    EXPECT_EQ(tex->getPixel(256, 128 + 40).a, 1) << "off the stroke";
    const float one = wipe->ClearedFraction();
    // The stroke is about 400 x 40 pixels plus its two round ends, some 17,000 of 131,072, or
    // 0.13.
    EXPECT_GT(one, 0.1f);
    EXPECT_LT(one, 0.5f);
    // Rows every 0.3 units with a 0.2 unit brush cover it all.
    for (float y = -1.2f; y <= 1.21f; y += 0.3f) w.h().drag(toScreen(-2.55f, y), toScreen(2.55f, y), 1);
    w.h().frames(1);
    EXPECT_GT(wipe->ClearedFraction(), 0.999f);
}

TEST(EffectsWipe, OneUploadPerFrameThatWiped) {
    World w;
    GameObject* camObj = CreateObject("Main Camera");
    camObj->setTag("MainCamera");
    camObj->transform().setPosition({0, 0, -10});
    camObj->addComponent<Camera>()->orthographicSize = 5;
    WipeEffect* wipe = makeWipe(w);
    EditableTexture* tex = wipe->GetWipeTexture();
    struct Case {
        const char* what;
        Vec2 screen;
        uint64_t uploads;
    };
    const Case cases[] = {
        {"holding inside the picture", {667, 375}, 10},
        {"holding outside it", {20, 20}, 0},
    };
    for (const Case& c : cases) {
        w.h().down(c.screen);
        // The frame of the press is left out of the count, so that exactly ten held frames are
        // measured.
        w.h().frames(1);
        const uint64_t before = tex->applyCount();
        w.h().frames(10);
        // A finger that stays still inside the picture still wipes in each frame, so ten frames
        // mean ten uploads. Outside, WipeAt refuses the point and nothing is sent.
        EXPECT_EQ(tex->applyCount() - before, c.uploads) << c.what;
        w.h().up();
        w.h().frames(2);
    }
    const uint64_t idle = tex->applyCount();
    w.h().frames(5);
    EXPECT_EQ(tex->applyCount(), idle) << "no finger, no upload";
}

TEST(EffectsWipe, TargetWipeAndItsFallback) {
    World w;
    GameObject* camObj = CreateObject("Main Camera");
    camObj->setTag("MainCamera");
    camObj->transform().setPosition({0, 0, -10});
    camObj->addComponent<Camera>()->orthographicSize = 5;
    WipeEffect* wipe = makeWipe(w, {1, 0, 0});
    wipe->wipeType = WipeEffect::WipeType::TargetWipe;
    // No target: the finger wipes.
    w.h().down({667, 375});  // world (0, 0): local (-1, 0)
    w.h().frames(2);
    w.h().up();
    w.h().frames(1);
    // The object stands at x = 1, so the centre of the screen is local -1, which is 100 pixels
    // left of column 256.
    EXPECT_EQ(wipe->GetWipeTexture()->getPixel(156, 128).a, 0);
    // A target wipes where it is, finger or not.
    GameObject* sponge = CreateObject("Sponge");
    sponge->transform().setPosition({2, 0.5f, 0});  // local (1, 0.5)
    wipe->Target = Handle<GameObject>(sponge);
    // The finger was lifted above, so a mark that appears now can only come from the target.
    w.h().frames(1);
    // Local (1, 0.5) is 100 columns and 50 rows from the centre (256, 128).
    EXPECT_EQ(wipe->GetWipeTexture()->getPixel(356, 178).a, 0);
}

TEST(EffectsWipe, ReloadNeedsTheSameSize) {
    World w;
    WipeEffect* wipe = makeWipe(w);
    // The hole made first tells the layers apart: after a refused reload it must still be there,
    // after an accepted one it must be gone.
    wipe->WipeAt({0, 0, 0});
    // Only the width differs, so matching the height alone is not enough.
    auto other = Texture::create(256, 256, kPaint);
    const size_t m = w.mark();
    EXPECT_FALSE(wipe->ReloadTexture(*other));
    EXPECT_EQ(w.logs("warning", m).size(), 1u);
    EXPECT_EQ(wipe->GetWipeTexture()->getPixel(256, 128).a, 0) << "kept";
    auto fresh = Texture::create(512, 256, kPaint);
    EXPECT_TRUE(wipe->ReloadTexture(*fresh));
    EXPECT_EQ(wipe->GetWipeTexture()->getPixel(256, 128).a, 1) << "a fresh layer";
    EXPECT_FLOAT_EQ(wipe->ClearedFraction(), 0);
}

TEST(EffectsWipe, WithoutAPictureNothingIsBuiltOrSaid) {
    World w;
    const size_t m = w.mark();
    GameObject* o = CreateObject("Scratch");
    o->addComponent<MeshFilter>();
    auto* wipe = o->addComponent<WipeEffect>();
    w.h().frames(3);
    EXPECT_EQ(wipe->GetWipeTexture(), nullptr);
    EXPECT_EQ(o->getComponent<MeshFilter>()->sharedMesh(), nullptr);
    EXPECT_TRUE(w.logs("warning", m).empty());
    EXPECT_FALSE(wipe->WipeAt({0, 0, 0}));
    // Running without a picture is quiet, but asking for the mesh directly gives the warning. The
    // exact comparison also shows that it comes once and that WipeAt added none.
    wipe->BuildWipeMesh();
    EXPECT_EQ(w.logs("warning", m), std::vector<std::string>{WipeEffect::kNoTexture});
}

TEST(EffectsWipe, TheSceneShowsThePictureFromItsSprite) {
    World w;
    ASSERT_TRUE(fxtest::loadEffectScene(w, "wipe"));
    w.h().frames(1);
    auto* wipe = fxtest::only<WipeEffect>();
    ASSERT_NE(wipe->GetWipeTexture(), nullptr);
    EXPECT_EQ(wipe->Width, 400);
    EXPECT_EQ(wipe->Height, 100);
    // The object is scaled by 2: screen centre is local (0, 0).
    w.h().down({667, 375});
    w.h().frames(2);
    w.h().up();
    w.h().frames(1);
    // The centre of a 400 x 100 picture is (200, 50). The press must be turned into local space,
    // scale included, to land there.
    EXPECT_EQ(wipe->GetWipeTexture()->getPixel(200, 50).a, 0);
}

}  // namespace
