/*
 * Drifts clouds sideways and brings them back at the opposite edge with a new random speed.
 * CloudMove wraps around its parent's origin, while CloudSmartMove measures against the main
 * camera and also varies its size and sometimes hides for a while. Its Start must run first, as it
 * finds the camera and renderer and fits the width to the screen. From then on FixedUpdate detects
 * the edge, and placeAt does the repositioning, both at once and again when a hidden cloud
 * returns.
 */
#include "game/framework/effects/cloud_move.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_tool.h"

namespace game {

void CloudMove::Start() { Speed = engine::Random::range(MinSpeed, MaxSpeed); }

void CloudMove::Update() {
    transform().translate({Speed * engine::Time::deltaTime(), 0, 0}, engine::Space::Self);
    // MoveWidth is the full span: 20 lets the cloud run to local x = 10 and restarts it at -10.
    // Only the right edge is tested.
    const float half = static_cast<float>(MoveWidth) * 0.5f;
    const engine::Vec3 p = transform().localPosition();
    if (p.x > half) {
        transform().setLocalPosition({-half, p.y, 0});
        Speed = engine::Random::range(MinSpeed, MaxSpeed);
    }
}

void CloudSmartMove::Start() {
    Renderer = engine::Handle<engine::SpriteRenderer>(getComponent<engine::SpriteRenderer>());
    Speed = engine::Random::range(MinSpeed, MaxSpeed);
    engine::Camera* cam = engine::Camera::main();
    CameraTrans = engine::Handle<engine::GameObject>(cam ? &cam->gameObject() : nullptr);
    // Drawn once and kept, so each placement uses the same height relative to the camera.
    HeightOffset = engine::Random::range(-6.f, 11.f);
    // Treats the configured width as meant for 4:3 and scales it to the camera's aspect: 20
    // becomes about 26.7 at 16:9. Without a camera the factor is about 1.
    MoveWidth = MoveWidth / 1.3333334f * (cam ? cam->aspect() : 4.f / 3.f);
}

// Puts the cloud exactly on an edge. The edge test in FixedUpdate is strict, so standing on the
// edge does not trigger another wrap. Does nothing once the camera object is gone.
void CloudSmartMove::placeAt(bool left) {
    engine::GameObject* cam = CameraTrans.get();
    if (!cam) return;
    const engine::Vec3 c = cam->transform().position();
    const engine::Vec3 p = transform().position();
    transform().setPosition({c.x + (left ? -MoveWidth : MoveWidth) * 0.5f, c.y + HeightOffset, p.z});
    Speed = engine::Random::range(MinSpeed, MaxSpeed);
    const float s = engine::Random::range(0.8f, 1.2f);
    transform().setLocalScale({s, s, s});
}

void CloudSmartMove::FixedUpdate() {
    // A hidden cloud stands still and cannot wrap again, so no second delayed call is queued while
    // one is pending.
    if (Hidden) return;
    engine::GameObject* cam = CameraTrans.get();
    transform().translate({Speed * engine::Time::deltaTime(), 0, 0}, engine::Space::Self);
    if (!cam) return;
    // The distance is taken in world space because the camera moves too: a cloud left behind on
    // the left returns on the right. Without a camera the cloud has already moved above but does
    // not wrap.
    const float dx = transform().position().x - cam->transform().position().x;
    bool left;
    if (dx > MoveWidth * 0.5f)
        left = true;
    else if (-dx > MoveWidth * 0.5f)
        left = false;
    else
        return;
    placeAt(left);
    if (engine::Random::value() > 1 - kHideChance) {
        Hidden = true;
        if (engine::SpriteRenderer* r = Renderer.get()) r->setEnabled(false);
        // The owner form: a cloud gone within the wait is skipped.
        engine::Handle<CloudSmartMove> self(this);
        // The edge is remembered in left, so the cloud comes back on the side it was headed for.
        App::Tool().DelayCall(*this, kHideSeconds, [self, left] {
            if (CloudSmartMove* c = self.get()) left ? c->ShowOnLeft() : c->ShowOnRight();
        });
    }
}

// Places the cloud again, as the camera may have moved during the wait; this also draws a new
// speed and size.
void CloudSmartMove::ShowOnLeft() {
    Hidden = false;
    if (engine::SpriteRenderer* r = Renderer.get()) r->setEnabled(true);
    placeAt(true);
}

void CloudSmartMove::ShowOnRight() {
    Hidden = false;
    if (engine::SpriteRenderer* r = Renderer.get()) r->setEnabled(true);
    placeAt(false);
}

namespace {
const engine::Registrar<CloudMove> moveReg("CloudMove", [](auto& t) {
    t.field("_MoveWidth", &CloudMove::MoveWidth)
        .field("_MinSpeed", &CloudMove::MinSpeed)
        .field("_MaxSpeed", &CloudMove::MaxSpeed);
});
const engine::Registrar<CloudSmartMove> smartReg("CloudSmartMove", [](auto& t) {
    t.field("_MoveWidth", &CloudSmartMove::MoveWidth)
        .field("_MinSpeed", &CloudSmartMove::MinSpeed)
        .field("_MaxSpeed", &CloudSmartMove::MaxSpeed);
    t.method("ShowOnLeft", &CloudSmartMove::ShowOnLeft).method("ShowOnRight", &CloudSmartMove::ShowOnRight);
});
}  // namespace

}  // namespace game
