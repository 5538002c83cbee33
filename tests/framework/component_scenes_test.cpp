// The framework components that no shipped scene holds yet, each loaded from a small scene
// written as data: the fields and references the scene sets reach them, bodies move through
// their zones under physics, and their main path runs (visibility ranges and events, the
// invisible wall, the two hint buttons, the camera follower, the river, tyre and animation
// sounds, the animator that runs only on screen and the shader re-binding).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "framework/framework_world.h"
#include "framework/vehicle_hooks_override.h"
#include "game/framework/camera/camera_follow.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/scenery/invisible_wall.h"
#include "game/framework/scenery/small_components.h"
#include "game/framework/scenery/visible_relays.h"

using namespace fwtest;
using engine::Vec3;

namespace {

// An orthographic main camera at the origin, 5 units high each way.
const std::string kCamera = R"({ "id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [ { "type": "Camera", "orthographic": true, "orthographicSize": 5 } ] })";

// Scenes after the camera, with "@sprite" standing for a one-unit square sprite (100 pixels at
// 100 pixels per unit).
struct ComponentWorld : World {
    ComponentWorld() {
        engine::test::writeFile(assets() + "/sprites/box.svg",
                                R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                                R"(<rect width="100" height="100" fill="#3080F0"/></svg>)");
    }
    // Writes the scene and switches to it.
    bool load(std::string objects) {
        const std::string sprite = R"({ "type": "SpriteRenderer", "sprite": "sprites/box.svg" })";
        // The 7 is the length of the placeholder. The text put in does not contain the
        // placeholder, so the search comes to an end.
        for (size_t at; (at = objects.find("@sprite")) != std::string::npos;) objects.replace(at, 7, sprite);
        // The camera takes id 1 and is joined on with a comma, so the caller passes at least one
        // object, without a leading comma and with other ids.
        writeScene("Components", kCamera + ", " + objects);
        return h().loadScene("Components");
    }
    // Gives the clips in the order they started, repeats included.
    std::vector<std::string> played(size_t since) {
        std::vector<std::string> out;
        for (auto& e : h().events("sound_play", since)) out.push_back(e.value("clip", ""));
        return out;
    }
};

// An object of the loaded scene; a missing one ends the test.
engine::GameObject& found(const std::string& name) {
    engine::GameObject* o = engine::Find(name);
    // Throws because an ASSERT macro can only be used in a function returning void, and this one
    // returns a reference. The test framework reports the exception as a failure of the test.
    if (!o) throw std::runtime_error("the scene has no object '" + name + "'");
    return *o;
}

}  // namespace

// VisibleRange switches its marker's parent and CustomVisibleRange the object in _Target. The view
// reaches 5 units up and down, so a marker 40 units away is well outside it.
TEST(ComponentScenes, VisibilityRangesKeepTheirTargetsOnlyWhileTheMarkerIsOnScreen) {
    ComponentWorld w;
    ASSERT_TRUE(w.load(R"(
        { "id": 10, "name": "Tree", "children": [
            { "id": 11, "name": "TreeMarker", "position": [40, 0, 0], "components": [ @sprite, { "type": "VisibleRange" } ] } ] },
        { "id": 20, "name": "Lamp" },
        { "id": 21, "name": "LampMarker", "components": [ @sprite, { "type": "CustomVisibleRange", "_Target": 20 } ] },
        { "id": 30, "name": "River", "position": [0, 0, 0], "components": [ @sprite, { "type": "VisibleEvent" } ] })"));
    engine::GameObject& tree = found("Tree");
    engine::GameObject& lamp = found("Lamp");
    engine::GameObject& river = found("River");
    // Get must return the relay the scene already holds. A second one would receive listeners of
    // its own and leave the first without any.
    game::VisibleEvent& riverEvents = game::VisibleEvent::Get(river);
    EXPECT_EQ(river.getComponents<game::VisibleEvent>().size(), 1u)
        << "the scene's relay is the one handed out";
    std::vector<std::string> seen;
    riverEvents.Event_BecameVisible.add(&riverEvents, [&] { seen.push_back("in"); });
    riverEvents.Event_BecameInvisible.add(&riverEvents, [&] { seen.push_back("out"); });
    w.h().frames(2);

    // The marker off screen switches its parent off; the custom range keeps the lamp it names on.
    EXPECT_FALSE(tree.activeSelf());
    EXPECT_TRUE(lamp.activeSelf());
    // The markers are looked up by new names because the components rename them: dashes for one
    // that has not been seen, zeros for one that has. They are also moved out to a root, since a
    // marker left under the tree would be switched off with it and could never bring it back.
    engine::GameObject* treeMarker = engine::Find("( -  - )   TreeMarker");
    engine::GameObject* lampMarker = engine::Find("( 0 0 )   LampMarker");
    ASSERT_NE(treeMarker, nullptr);
    ASSERT_NE(lampMarker, nullptr);
    ASSERT_NE(treeMarker->parent(), nullptr);
    EXPECT_EQ(treeMarker->parent()->name(), "Visible Root");
    EXPECT_EQ(lampMarker->parent()->name(), "Visible Root");
    // The two roots share a name but are different objects, so a lookup by name alone would not
    // tell them apart.
    EXPECT_NE(treeMarker->parent(), lampMarker->parent()) << "one root per class";

    // Swaps the two cases: the tree's marker comes into view and the lamp's leaves it, while the
    // river goes out at the top.
    treeMarker->transform().setPosition({0, 0, 0});
    lampMarker->transform().setPosition({-40, 0, 0});
    river.transform().setPosition({0, 40, 0});
    w.h().frames(2);
    EXPECT_TRUE(tree.activeSelf());
    EXPECT_FALSE(lamp.activeSelf());
    EXPECT_EQ(treeMarker->name(), "( 0 0 )   TreeMarker");
    // Each change is reported once, not once per frame: "in" came during the first two frames,
    // "out" after the move.
    EXPECT_EQ(seen, (std::vector<std::string>{"in", "out"}));
}

TEST(ComponentScenes, InvisibleWallPushesTheBodyItNamesOnlyAtFullSteer) {
    ComponentWorld w;
    float steer = 0;
    // The hook reads steer by reference, so assigning the variable later changes what the wall
    // sees. The variable is declared first and so outlives the hook.
    SteerFactorOverride hook([&] { return steer; });
    ASSERT_TRUE(w.load(R"(
        { "id": 10, "name": "Wall", "position": [0, 0, 0], "components": [
            { "type": "BoxCollider2D", "size": [2, 4], "isTrigger": true },
            { "type": "InvisibleWall", "force": [-40, 0, 0], "targetRig": 20 } ] },
        { "id": 20, "name": "Chache", "position": [-4, 0, 0], "components": [
            { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "BoxCollider2D", "size": [1, 1] } ] },
        { "id": 30, "name": "Stranger", "position": [-4, 1.2, 0], "components": [
            { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "BoxCollider2D", "size": [0.5, 0.5] } ] })"));
    auto* wall = found("Wall").getComponent<game::InvisibleWall>();
    auto* car = found("Chache").getComponent<engine::Rigidbody2D>();
    auto* stranger = found("Stranger").getComponent<engine::Rigidbody2D>();
    ASSERT_TRUE(wall && car && stranger);
    ASSERT_EQ(wall->targetRig.get(), car) << "the reference of the scene";

    // Half steer: the car rolls into the zone and through it unpushed; a stranger is never pushed.
    steer = 0.5f;
    car->setVelocity({4, 0});
    // The stranger rides at y 1.2, inside the wall's reach of 2 up and down but above the car's
    // top edge at 0.5, so it crosses the same zone without touching the car.
    stranger->setVelocity({4, 0});
    // At 4 units a second the car goes from x -4 to 0, the middle of the zone that spans -1 to 1,
    // so it is inside when the flag is read.
    w.h().step(1.0);
    EXPECT_TRUE(wall->targetInside);
    EXPECT_FLOAT_EQ(wall->currentForce().x, 0);
    EXPECT_NEAR(car->velocity().x, 4, 1e-3);

    // Full steer, either way: pushed back while inside.
    steer = -1;
    // Unpushed, the car would move 1.2 units in this time and its rear edge would still be inside,
    // so the force acts throughout.
    w.h().step(0.3);
    EXPECT_FLOAT_EQ(wall->currentForce().x, -40);
    EXPECT_LT(car->velocity().x, 3.5f);
    EXPECT_NEAR(stranger->velocity().x, 4, 1e-3) << "only the named body";
}

// Both zones lie at y -20, far below the view, and the body drives along that line. The guide's
// zone begins at x 2.5 and the right button's at 5.5, so they are reached one after the other.
TEST(ComponentScenes, HintButtonsFadeInAndGoWhenTheVehicleReachesTheirZones) {
    ComponentWorld w;
    ASSERT_TRUE(w.load(R"(
        { "id": 10, "name": "Guide", "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/box.svg", "color": [1, 1, 1, 0] },
            { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true },
            { "type": "GuideButton", "disappearTrigger": 11 } ] },
        { "id": 11, "name": "GuideZone", "position": [3, -20, 0], "components": [
            { "type": "BoxCollider2D", "size": [1, 4], "isTrigger": true } ] },
        { "id": 20, "name": "RightBtn", "position": [0, 2, 0], "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/box.svg", "color": [1, 1, 1, 0] },
            { "type": "UI_RightBtn", "m_hideBtn": 21 } ] },
        { "id": 21, "name": "RightBtnZone", "position": [6, -20, 0], "components": [
            { "type": "BoxCollider2D", "size": [1, 4], "isTrigger": true }, { "type": "TriggerController" } ] },
        { "id": 30, "name": "BodyCollider", "tag": "Player", "position": [0, -20, 0], "components": [
            { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "BoxCollider2D", "size": [1, 1] } ] })"));
    engine::GameObject& guide = found("Guide");
    engine::GameObject& zone = found("GuideZone");
    auto* guideSprite = guide.getComponent<engine::SpriteRenderer>();
    auto* rightSprite = found("RightBtn").getComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(guideSprite && rightSprite);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    // The depth of 10 is the distance from the camera at z -10 to the plane z 0, where the buttons
    // are. Taking the corner from the camera keeps the check valid for any screen width.
    const Vec3 corner = cam->screenToWorldPoint({float(engine::Screen::width()), 0, 10});
    EXPECT_NEAR(guide.transform().position().x, corner.x - 2.2f, 1e-3) << "bottom-right corner";
    EXPECT_NEAR(guide.transform().position().y, corner.y + 2, 1e-3);
    // Both sprites start with alpha 0 in the scene, so full alpha here can only come from the
    // fade-in, which must be over within 1.1 s.
    w.h().step(1.1);
    EXPECT_NEAR(guideSprite->color.a, 1, 1e-4);
    EXPECT_NEAR(rightSprite->color.a, 1, 1e-4);

    // The vehicle drives through the guide's zone, then the right button's.
    auto* body = found("BodyCollider").getComponent<engine::Rigidbody2D>();
    body->setVelocity({10, 0});
    // The body's front edge starts at 0.5 and needs about 0.2 s to reach 2.5. Stopping at that
    // moment allows a look at the right button before its own zone is touched.
    ASSERT_TRUE(w.h().runUntil([&] { return !zone.activeSelf(); }, 1))
        << "the guide's zone goes with the vehicle";
    EXPECT_TRUE(guide.activeSelf());
    EXPECT_NEAR(rightSprite->color.a, 1, 1e-4) << "its zone is further on";
    // The second zone is 3 units further on, about 0.3 s, which leaves around 0.6 s of this step
    // for the right button's fade.
    w.h().step(0.9);
    EXPECT_NEAR(guideSprite->color.a, 0, 1e-4);
    // The guide's zone goes at the touch, but the guide itself is switched off only after its
    // fade: it was still active above.
    EXPECT_FALSE(guide.activeSelf());
    EXPECT_NEAR(rightSprite->color.a, 0, 1e-4);
}

TEST(ComponentScenes, CameraFollowSitsOnItsTargetPlusOffsetInsideItsLimits) {
    ComponentWorld w;
    // Written without the load helper because the camera carries the follower here, and the shared
    // camera would be a second one with the same tag.
    w.writeScene("Follow", R"(
        { "id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            { "type": "Camera", "orthographic": true, "orthographicSize": 5 },
            { "type": "CameraFollow", "_Target": 2, "_XOffset": 1, "_YOffset": 0.5,
              "_DefaultResolution": [1334, 750], "_MaxXAndY": [20, 3], "_MinXAndY": [-20, -3] } ] },
        { "id": 2, "name": "Truck", "position": [4, 1, 0] })");
    ASSERT_TRUE(w.h().loadScene("Follow"));
    engine::GameObject& cam = found("Main Camera");
    engine::GameObject& truck = found("Truck");
    // After settling, the camera is at the target plus its offsets: 4 + 1 = 5 across and 1 + 0.5 =
    // 1.5 up. Its depth stays as the scene set it.
    w.h().step(1.2);
    EXPECT_NEAR(cam.transform().position().x, 5, 1e-3);
    EXPECT_NEAR(cam.transform().position().y, 1.5f, 1e-3);
    EXPECT_FLOAT_EQ(cam.transform().position().z, -10);
    // The target plus its offsets would be 41 and 10.5, so both axes are cut to their limits, 20
    // and 3. One frame has to be enough for this.
    truck.transform().setPosition({40, 10, 0});
    w.h().frames(1);
    EXPECT_NEAR(cam.transform().position().x, 20, 1e-3) << "held at the right limit";
    EXPECT_NEAR(cam.transform().position().y, 3, 1e-3) << "held at the upper limit";
}

TEST(ComponentScenes, RiverAndTyreSoundsFollowTheViewAndTheForklift) {
    ComponentWorld w;
    for (const char* clip : {"river_in", "river_out"}) w.writeClip(clip, 0.3);
    // The loop's name is also the start of the other two clips' names, so the checks below must
    // ask for the exact name.
    w.writeClip("river", 1.0);
    for (int i = 1; i <= 4; ++i) w.writeClip("tyre_walk_water" + std::to_string(i), 0.2);
    ASSERT_TRUE(w.load(R"(
        { "id": 10, "name": "River", "position": [0, 0, 0], "components": [ @sprite, { "type": "RiverAudioController" } ] },
        { "id": 20, "name": "Puddle", "position": [0, -3, 0], "components": [
            { "type": "BoxCollider2D", "size": [6, 0.5] }, { "type": "LuntaiAudio" } ] },
        { "id": 30, "name": "Chache", "position": [0, -1, 0], "components": [
            { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "BoxCollider2D", "size": [1, 1] } ] })"));
    const size_t m = w.mark();
    w.h().step(1.2);  // a splash needs more than a second since the last one, the first included
    // By now the 0.3 s intro is long over, so "river" playing means the loop has followed it.
    game::MgrAudio& audio = game::App::Audio();
    EXPECT_TRUE(audio.IsPlaying("river")) << "the intro hands over to the loop";
    auto* fork = found("Chache").getComponent<engine::Rigidbody2D>();
    // Without gravity the forklift has been hanging at y -1. Its lower edge at -1.5 now drops 1.25
    // units to the puddle's top at -2.75, and the landing sets off the splash.
    fork->gravityScale = 1;
    fork->setVelocity({0, -1});  // wakes the resting body
    w.h().step(0.8);

    auto splashes = [&] {
        size_t n = 0;
        // Matches the start of the name, as any of the four numbered clips may be the one played.
        for (const std::string& c : w.played(m)) n += c.rfind("tyre_walk_water", 0) == 0;
        return n;
    };
    EXPECT_EQ(splashes(), 1u) << "the forklift landed in the puddle";
    // A second bump within a second: no second splash.
    fork->setVelocity({0, 3});
    w.h().step(0.5);
    EXPECT_EQ(splashes(), 1u);

    found("River").transform().setPosition({60, 0, 0});
    // Shorter than river_out's 0.3 s, so that clip can still be heard when it is checked; a longer
    // step would miss it.
    w.h().step(0.2);
    EXPECT_FALSE(audio.IsPlaying("river"));
    EXPECT_TRUE(audio.IsPlaying("river_out"));
}

TEST(ComponentScenes, AnimationsPlaySoundsAndRunOnlyOnScreen) {
    ComponentWorld w;
    for (const char* clip : {"ding", "a", "b", "c"}) w.writeClip(clip, 0.2);
    // The two events come at 0.1 s and 0.2 s of a looping clip 1 s long, so a step of 0.5 s passes
    // each exactly once and ends before the second round.
    engine::test::writeFile(w.assets() + "/animations/blink/pulse.json", R"({ "length": 1, "loop": true,
        "events": [ { "time": 0.1, "function": "PlayAnimationSound", "argument": "ding" },
                    { "time": 0.2, "function": "PlayRandomAnimationSound", "argument": "a b c" } ] })");
    // The scale goes from 1 to 3 in a second, so its value tells how long the animator has run.
    engine::test::writeFile(w.assets() + "/animations/blink/grow.json", R"({ "length": 1, "loop": true,
        "curves": [ { "property": "scale.x", "keys": [ [0, 1], [1, 3] ] } ] })");
    engine::test::writeFile(w.assets() + "/animations/blink/singer.json",
                            R"({ "states": [ { "name": "Pulse", "clip": "blink/pulse" } ] })");
    engine::test::writeFile(w.assets() + "/animations/blink/sleeper.json",
                            R"({ "states": [ { "name": "Grow", "clip": "blink/grow" } ] })");
    // The singer is in view and its sound handler sits beside the animator, while the sleeper
    // starts 40 units off to the side.
    ASSERT_TRUE(w.load(
        R"(
        { "id": 10, "name": "Singer", "components": [ @sprite, { "type": "Animator", "controller": "blink/singer" }, { "type": "AE_Audio" } ] },
        { "id": 20, "name": "Sleeper", "position": [40, 0, 0], "components": [ @sprite, { "type": "Animator", "controller": "blink/sleeper" }, { "type": "AutoAnimatorEnable" } ] })"));
    engine::GameObject& sleeper = found("Sleeper");
    auto* sleeperAnimator = sleeper.getComponent<engine::Animator>();
    ASSERT_NE(sleeperAnimator, nullptr);
    const size_t m = w.mark();
    w.h().step(0.5);

    // The events of the clip reach the sound handlers.
    const std::vector<std::string> sounds = w.played(m);
    ASSERT_EQ(sounds.size(), 2u);
    // The first event names its clip, so the result is fixed. The second gives three names
    // separated by spaces, and any of them may be drawn.
    EXPECT_EQ(sounds[0], "ding");
    EXPECT_TRUE(sounds[1] == "a" || sounds[1] == "b" || sounds[1] == "c") << sounds[1];

    // Off screen the animator stands still; on screen it runs; off again it holds.
    EXPECT_FALSE(sleeperAnimator->enabled());
    // Half a second has gone by, so a scale still at 1 shows that the animator was held from the
    // start.
    EXPECT_FLOAT_EQ(sleeper.transform().localScale().x, 1);
    sleeper.transform().setPosition({0, 0, 0});
    w.h().step(0.5);
    EXPECT_TRUE(sleeperAnimator->enabled());
    const float grown = sleeper.transform().localScale().x;
    // Half of the curve would give about 2. The lower bound leaves room for the frames that pass
    // before the animator is switched on.
    EXPECT_GT(grown, 1.5f);
    sleeper.transform().setPosition({40, 0, 0});
    // The change of visibility needs a moment to reach the animator, so the scale to compare with
    // is read only after these frames.
    w.h().frames(2);
    const float held = sleeper.transform().localScale().x;
    // A running animator would change the scale by about 0.6 in this time, so an equal value means
    // that it stands still where it was, not back at the start.
    w.h().step(0.3);
    EXPECT_FALSE(sleeperAnimator->enabled());
    EXPECT_FLOAT_EQ(sleeper.transform().localScale().x, held);
}

TEST(ComponentScenes, ApplyCustomShaderKeepsEveryMaterialOnTheShaderOfItsName) {
    ComponentWorld w;
    // The two materials are written in both forms a scene allows: an object with a shader and
    // values of its own, and a plain shader name.
    ASSERT_TRUE(w.load(R"(
        { "id": 10, "name": "Window", "components": [ { "type": "MeshFilter" },
            { "type": "MeshRenderer", "materials": [ { "shader": "Tarvex/Wipe", "color": [1, 1, 1, 0.5] },
                                                     "Sprites/Default" ] },
            { "type": "ApplyCustomShader" } ] })"));
    engine::GameObject& window = found("Window");
    w.h().frames(1);
    auto* shader = window.getComponent<game::ApplyCustomShader>();
    auto* r = window.getComponent<engine::MeshRenderer>();
    ASSERT_TRUE(shader && r);
    // The names are listed in the order of the renderer's materials, one for each.
    EXPECT_EQ(shader->ShaderNames, (std::vector<std::string>{"Tarvex/Wipe", "Sprites/Default"}));
    ASSERT_EQ(r->materials.size(), 2u);
    // The pipeline shows that the name was resolved to the real shader and not just kept as text.
    EXPECT_EQ(r->materials[0]->pipeline(), engine::ShaderPipeline::Wipe);
    EXPECT_EQ(r->materials[0]->shaderName(), "Tarvex/Wipe");
    EXPECT_FLOAT_EQ(r->materials[0]->color.a, 0.5f) << "the material's own values stay";
    EXPECT_EQ(r->materials[1]->shaderName(), "Sprites/Default");
}
