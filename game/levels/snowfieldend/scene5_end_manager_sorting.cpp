// The child's sorting in the snowfield's end scene: a piece is picked by a finger, follows that
// finger, and is judged where that finger lifts (its box takes it, anything else sends it home);
// a tap sends it straight into its own box.
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/levels/snowfieldend/scene5_end_manager.h"

namespace game {

namespace {
// Matches by name as well as by component: a settled piece has been renamed to its box, so it
// yields null here and can't be picked again.
Scene5Rubbish* rubbishOf(engine::GameObject* obj) {
    if (!obj || obj->name() != Scene5Rubbish::kName) return nullptr;
    return obj->getComponent<Scene5Rubbish>();
}
}  // namespace

// The flag mirrors whether the handler is attached, so repeated calls with the same value neither
// add it twice nor remove it twice.
void Scene5EndManager::SetFingerDownListening(bool on) {
    UserInput* in = m_input.get();
    if (!in || !in->fingerDown || on == m_fingerDownListening) return;
    if (on)
        in->fingerDown->onFingerDown.add(this, &Scene5EndManager::OnRubbishFingerDown);
    else
        in->fingerDown->onFingerDown.remove(this, &Scene5EndManager::OnRubbishFingerDown);
    m_fingerDownListening = on;
}

void Scene5EndManager::RaiseOrder(Scene5Rubbish& piece, int by) {
    if (auto* sprite = piece.getComponent<engine::SpriteRenderer>()) sprite->sortingOrder += by;
}

// One piece at a time: while m_held is set, a second finger is ignored. isCollected rules out
// pieces that are already sorted or in flight.
void Scene5EndManager::OnRubbishFingerDown(const engine::FingerEvent& e) {
    Scene5Rubbish* piece = rubbishOf(e.object());
    if (!piece || piece->isCollected || m_held) return;
    App::Audio().Play("click", false, 1, 1);
    RaiseOrder(*piece, kHeldOrderRaise);
    m_held = engine::Handle<Scene5Rubbish>(piece);
    m_heldFinger = e.finger;
    piece->PickUp(e.finger);
}

// Only the finger that picked the piece can release it. Clearing inTheBox here, whatever the
// outcome, lets the next FixedUpdate end the alarm if no other piece is flagged.
void Scene5EndManager::OnRubbishFingerUp(const engine::FingerEvent& e) {
    Scene5Rubbish* piece = m_held.get();
    if (!piece || e.finger != m_heldFinger) return;
    piece->inTheBox = false;
    engine::GameObject* under = e.object();
    const std::string overName = under ? under->name() : std::string();
    const bool plastic = piece->m_type == Scene5Rubbish::RubbishType::Plastic;
    if (overName == Scene5Rubbish::kPlasticBox && plastic) {
        // The drop takes kDropTime, 0.5 s, the same as Scene5Rubbish::kSettleAfter. Keep them
        // matched: physics returns at the settle time and would fight a tween still running.
        engine::tween::moveX(piece->gameObject(), kPlasticDrop.x, kDropTime);
        engine::tween::moveY(piece->gameObject(), kPlasticDrop.y, kDropTime);
        DropInBox(*piece);
    } else if (overName == Scene5Rubbish::kWoodBox && !plastic) {
        engine::tween::moveX(piece->gameObject(), kWoodDrop.x, kDropTime);
        engine::tween::moveY(piece->gameObject(), kWoodDrop.y, kDropTime);
        DropInBox(*piece);
    } else {
        SetFingerDownListening(false);
        StartRoutine("IE_ReleaseRubbish", IE_ReleaseRubbish());
    }
}

// Release(false) leaves isCollected set, so the piece can't be grabbed or counted by another path
// before it settles.
void Scene5EndManager::DropInBox(Scene5Rubbish& piece) {
    piece.Release(false);
    RaiseOrder(piece, -kHeldOrderRaise);
    m_held = {};
    m_heldFinger = -1;
}

// Keeps m_held for another 0.1 s after the release, with finger-down switched off, because
// OnRubbishTap finds its piece through m_held.
engine::Routine Scene5EndManager::IE_ReleaseRubbish() {
    engine::Handle<Scene5Rubbish> piece = m_held;
    if (Scene5Rubbish* p = piece.get()) p->Release(true);
    co_await engine::WaitForSeconds(kReleaseLockOut);
    if (Scene5Rubbish* p = piece.get()) RaiseOrder(*p, -kHeldOrderRaise);
    m_held = {};
    m_heldFinger = -1;
    SetFingerDownListening(true);
}

// Works on the piece just let go, not on the event's object. PickUp sets isCollected and
// Release(true) clears it, so a tap passes this check only once the piece has been sent home.
void Scene5EndManager::OnRubbishTap(const engine::TapEvent&) {
    Scene5Rubbish* piece = m_held.get();
    if (!piece || piece->name() != Scene5Rubbish::kName || piece->isCollected) return;
    const bool plastic = piece->m_type == Scene5Rubbish::RubbishType::Plastic;
    engine::GameObject* box = plastic ? plasticBox.get() : woodBox.get();
    if (!box) return;
    App::Audio().Play("click", false, 1, 1);
    // The rest of that routine is done below instead; if it ran too, the sorting order would be
    // lowered by 50 twice.
    StopRoutine("IE_ReleaseRubbish");
    piece->FlyToBox(*box);
    RaiseOrder(*piece, -kHeldOrderRaise);
    m_held = {};
    m_heldFinger = -1;
    SetFingerDownListening(true);
}

}  // namespace game
