// Heating and burning of a bag, then the boiling, the power and the return to the title.
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/scene_file.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/levels/villageendrecycle/fire_follow_garbage.h"
#include "game/levels/villageendrecycle/village_end_recycle_manager.h"

namespace game {

namespace {
using engine::WaitForSeconds;

const engine::Color kAsh{106.0f / 255, 135.0f / 255, 143.0f / 255, 1};
// Shrinking and tinting share this time, so a piece reaches its final size and its ash colour
// together.
constexpr float kBurnTime = 4;
constexpr size_t kChargingBars = 4;  // bars 1 to 4 light one after another
}  // namespace

// Fewer than two drops give -1, which DripRandomDrop takes as nothing to play.
int VillageEndRecycleManager::DripIndex(int count) {
    return count < 2 ? -1 : engine::Random::range(0, count - 1);
}

// Runs once per bag, started by ReleaseGarbage when the bag bursts. It waits for enough heat,
// lights the pieces one by one, then either brings the second bag or starts the boiling.
engine::Routine VillageEndRecycleManager::IE_BurnGarbage() {
    while (m_heat < kHeatSteps) {
        // Heat counts physics steps with the jet on. Letting go of the button only pauses the
        // count, so several short presses add up.
        if (m_firing) ++m_heat;
        co_await engine::WaitForFixedUpdate{};
    }
    co_await WaitForSeconds(1);

    if (auto* fire = skel_BGFire.get()) {
        fire->SetAnimation(0, "1-begin", false);
        fire->AddAnimation(0, "2-loop", true, 0);
        fire->AddAnimation(0, "3-end", false, 4);
    }
    // The first bag gives a rate of 10, the second 20.
    SetBubbleRate(static_cast<float>(m_setIndex) * 10 + 10);
    App::Audio().Play("wood_fire_loop", true, 1, 1);
    // While this is set, OnGroundSoundTrigger plays the other landing clip.
    m_burning = true;

    engine::GameObject* set = static_cast<size_t>(m_setIndex) < garbages.size()
                                  ? garbages[static_cast<size_t>(m_setIndex)].get()
                                  : nullptr;
    engine::Handle<engine::GameObject> setH(set);
    // The handle and the child count are read again on each pass, because the set can change or
    // vanish during the wait.
    for (size_t i = 0; setH && i < setH->transform().childCount(); ++i) {
        // Flames go under the set's parent, so they don't join the child list being walked here
        // and don't shrink with a piece.
        BurnPiece(*setH->transform().child(i), setH->transform().parent());
        co_await WaitForSeconds(0.05);
    }
    // The last piece was lit 0.05 s before this wait, so its 4 s shrink is over just before the
    // next step begins.
    co_await WaitForSeconds(4);

    if (m_setIndex == 0) {
        m_setIndex = 1;
        // Without this reset the second bag would find the heat already full and burn without the
        // button being pressed.
        m_heat = 0;
        LoadGarbageSet(1);
    } else {
        BoilWater();
    }
    // The fire sound lasts 1.2 s into the next step, overlapping the new delivery or the boiling.
    co_await WaitForSeconds(1.2);
    App::Audio().StopLater("wood_fire_loop", 0);
    m_burning = false;
}

// A missing flame template only costs the flame; the piece still shrinks and turns to ash.
void VillageEndRecycleManager::BurnPiece(engine::GameObject& piece, engine::GameObject* flameParent) {
    engine::SkeletonAnimation* templ = skel_fire.get();
    engine::GameObject* flame = templ ? engine::Instantiate(templ->gameObject(), flameParent) : nullptr;
    engine::Handle<engine::GameObject> flameH(flame);
    if (flame) {
        auto* follow = flame->addComponent<FireFollowGarbage>();
        follow->target = engine::Handle<engine::GameObject>(piece);
        follow->offset = kFlameOffset;
        // FireFollowGarbage first acts on the next physics step, so the flame is placed by hand to
        // keep it from showing elsewhere until then.
        flame->transform().setPosition(piece.transform().position() + kFlameOffset);
        if (auto* skel = flame->getComponent<engine::SkeletonAnimation>()) {
            skel->SetAnimation(0, "1-begin", false);
            skel->AddAnimation(0, "2-loop", true, 0);
            skel->AddAnimation(0, "3-end", false, engine::Random::range(4.0f, 5.0f));
            skel->color = engine::Color{1, 1, 1, 200.0f / 255};
        }
    }
    engine::Handle<engine::GameObject> pieceH(piece);
    engine::tween::scale(piece, 0.3f, kBurnTime).onComplete(*this, [pieceH, flameH] {
        // What remains is a picture: the ash is drawn five orders lower and loses its body and
        // colliders, so it no longer takes part in physics.
        if (engine::GameObject* p = pieceH.get()) {
            if (auto* s = p->getComponent<engine::SpriteRenderer>()) s->sortingOrder -= 5;
            if (auto* body = p->getComponent<engine::Rigidbody2D>()) engine::Destroy(body);
            for (auto* c : p->getComponents<engine::Collider2D>()) engine::Destroy(c);
        }
        if (engine::GameObject* f = flameH.get()) engine::Destroy(f);
    });
    if (auto* s = piece.getComponent<engine::SpriteRenderer>()) engine::tween::color(*s, kAsh, kBurnTime);
}

// ---- boiling, power and the finish ----

void VillageEndRecycleManager::BoilWater() {
    // Keeps the camera move, the sounds and the delayed AfterBoil from being started twice.
    if (m_boiled) return;
    m_boiled = true;
    App::Audio().Play("hot_water_loop", true, 1, 1);
    if (auto* water = skel_smallWater.get()) water->SetAnimation(0, "boil", true);
    if (engine::Camera* cam = engine::Camera::main())
        engine::tween::move(cam->gameObject(), kCameraAtBoiler, 2);
    if (auto* p = waterDot.get()) p->Play();
    if (auto* p = waterFog.get()) p->Play();
    engine::Handle<VillageEndRecycleManager> self(this);
    // The camera needs 2 s of these 6, which leaves about 4 s to watch the water boil.
    App::Tool().DelayCall(*this, 6, [self] {
        if (self) self->AfterBoil();
    });
}

// The fans start at once, the batteries a second later, and GameOver's own delay runs alongside
// them, so Finish comes 3 s after this call, about 2 s into the charging.
void VillageEndRecycleManager::AfterBoil() {
    StartFans();
    ChargeBatteries(1);
    GameOver();
    engine::Handle<VillageEndRecycleManager> self(this);
    App::Tool().AddRandomTimer(gameObject(), std::function<void()>([self] {
                                   if (self) self->DripRandomDrop();
                               }),
                               1, 2);
}

void VillageEndRecycleManager::StartFans() {
    App::Audio().Play("gear_water_loop", true, 1, 1);
    // Linear easing keeps the speed even, with no slowing where one loop meets the next.
    for (auto& h : fanSticks)
        if (auto* fan = h.get())
            engine::tween::rotateZ(*fan, -180, 1.7f, engine::RotateMode::Fast, engine::Space::Self)
                .relative()
                .ease(engine::Ease::Linear)
                .loops(engine::kInfiniteLoops, engine::LoopType::Restart);
}

// Invoke finds the method by this string, so it has to match the name registered in the manager's
// registrar, which picks the overload without a parameter.
void VillageEndRecycleManager::ChargeBatteries(float delay) { Invoke("ChargeBatteries", delay); }

void VillageEndRecycleManager::ChargeBatteries() { StartRoutine("IE_ChargeBatteries", IE_ChargeBatteries()); }

void VillageEndRecycleManager::FadeBattery(size_t i, float alpha, float delay) {
    // An index past the end is ignored, as is an empty slot, so callers need not check either.
    if (i >= batteries.size()) return;
    if (auto* bar = batteries[i].get()) engine::tween::fade(*bar, alpha, 0.3f).delay(delay);
}

// Bar 0 stays lit while the others repeat a 2.5 s cycle. With five bars the fades start at 0, 0.5,
// 1 and 1.5 s; the last ends at 1.8 s, before all go out at 2 s. The loop has no exit of its own.
engine::Routine VillageEndRecycleManager::IE_ChargeBatteries() {
    // Also protects the size() - 1 below, which would wrap round to a huge number for an empty
    // array.
    if (batteries.empty()) co_return;
    FadeBattery(0, 1, 0);
    co_await WaitForSeconds(0.5);
    // Bars 1 to 4 light 0.5 s apart and go out together; a shorter array lights what it has.
    const size_t lit = std::min(kChargingBars, batteries.size() - 1);
    for (;;) {
        for (size_t i = 1; i <= lit; ++i) FadeBattery(i, 1, 0.5f * static_cast<float>(i - 1));
        co_await WaitForSeconds(2.0);
        for (size_t i = 1; i < batteries.size(); ++i) FadeBattery(i, 0, 0);
        co_await WaitForSeconds(0.5);
    }
}

void VillageEndRecycleManager::DripRandomDrop() {
    const int i = DripIndex(static_cast<int>(skel_waterDrops.size()));
    if (i < 0) return;
    if (auto* drop = skel_waterDrops[static_cast<size_t>(i)].get()) drop->AddAnimation(0, "drip", false, 0);
}

void VillageEndRecycleManager::GameOver() {
    engine::Log::info("Game Over");
    engine::Handle<VillageEndRecycleManager> self(this);
    App::Tool().DelayCall(*this, 3, [self] {
        if (self) self->Finish();
    });
}

void VillageEndRecycleManager::Finish() {
    // The flag is set before anything else, so a second call can't show the end screen or load the
    // title again.
    if (m_finished) return;
    m_finished = true;
    ShowEndUI();
    LogEndAnalytics();
    App::Level().LoadScene("title", 4, SceneLoadType::LoadingCacheStreamFadeAsync);
}

}  // namespace game
