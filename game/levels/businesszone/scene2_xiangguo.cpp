// The pine cone: hangs in its tree, falls with a bounce, and is sucked into the sweeper's intake.
#include "engine/data/registry.h"
#include "engine/physics/pick_volumes.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/levels/businesszone/scene2_cleaning.h"
#include "game/vehicles/saodiche_controller.h"

namespace game {

void Scene2Xiangguo::SetTapCollider(bool on) {
    if (auto* box = gameObject().getComponent<engine::BoxCollider>()) box->setEnabled(on);
}

// Works in two stages told apart by `onGround`: the first call drops the cone, a later one sends
// the sweeper to collect it. `onGround` is set before the fall has finished, so it does not mean
// the cone has landed. What holds back a tap during the fall is the disabled collider, which Fall
// enables again on landing.
void Scene2Xiangguo::TriggerCone(bool fromTap) {
    if (!m_saodiche) return;
    if (!onGround) {
        onGround = true;
        if (fromTap) m_saodiche->SetInputEnabled(true);
        SetTapCollider(false);
        Fall();
        return;
    }
    SetTapCollider(false);
    m_saodiche->SetInputEnabled(false);
    engine::Handle<Scene2Xiangguo> self(this);
    // The absorb routine starts from the drive's callback, by which time the cone may be gone,
    // hence the handle check.
    m_saodiche->DriveToX(transform().position().x + collectPositionOffset, 5, [self] {
        if (self) self->StartRoutine("IE_AbsorbCone", self->IE_AbsorbCone());
    });
}

void Scene2Xiangguo::Fall() {
    // The sound runs on its own timer and captures nothing, so it does not depend on the cone
    // still existing.
    App::Tool().DelayCall(kFallSoundAfter, [] { App::Audio().PlayDetached("pineal_fall", 1, 1); });
    engine::Handle<Scene2Xiangguo> self(this);
    engine::tween::moveY(gameObject(), groundPositionY, kFallTime, engine::Space::Self)
        .ease(engine::Ease::OutBounce)
        .onComplete(*this, [self] {
            if (self) self->SetTapCollider(true);
        });
    engine::tween::rotate(gameObject(), {0, 0, 0}, kSettleTime).ease(engine::Ease::OutBack);
}

engine::Routine Scene2Xiangguo::IE_AbsorbCone() {
    // The handle is tested again after waits because the sweeper can be destroyed while this
    // routine is suspended.
    engine::Handle<SaodicheController> sweeper = m_saodiche;
    if (!sweeper) co_return;
    sweeper->StartAbsorb(true, false);
    co_await engine::WaitForSeconds(1.5f);
    if (!sweeper) co_return;
    // Reparenting must come before the move tween: local zero is then the target's own position,
    // so the cone shrinks into it.
    if (target) transform().setParent(target.get(), true);
    engine::tween::move(gameObject(), {0, 0, 0}, 1, engine::Space::Self).ease(engine::Ease::InExpo);
    engine::tween::scale(gameObject(), engine::Vec3{0, 0, 0}, 1).ease(engine::Ease::InExpo);
    if (auto* sr = gameObject().getComponent<engine::SpriteRenderer>()) sr->sortingOrder = kCollectedOrder;
    // 0.7 s here and 0.3 s below add up to the 1 s of both tweens, so EndAbsorb comes as the cone
    // reaches zero size.
    co_await engine::WaitForSeconds(0.7f);
    App::Audio().Play("pineal_absorb", false, 1, 1);
    co_await engine::WaitForSeconds(0.3f);
    if (!sweeper) co_return;
    sweeper->EndAbsorb(false, false, true);
    sweeper->SetInputEnabledLater(true, 1.5f);
}

namespace {
const engine::Registrar<Scene2Xiangguo> reg("Scene2Xiangguo", [](auto& t) {
    t.field("target", &Scene2Xiangguo::target)
        .field("m_saodiche", &Scene2Xiangguo::m_saodiche)
        .field("collectPositionOffset", &Scene2Xiangguo::collectPositionOffset)
        .field("groundPositionY", &Scene2Xiangguo::groundPositionY);
    t.required("target").required("m_saodiche");
    t.method("Fall", &Scene2Xiangguo::Fall);
});
}  // namespace

}  // namespace game
