// The second half of the tyre recycling game: crushing a tyre into pieces, the pieces getting
// wet in the pot, the lid, the oil and the way back to "title".
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/input/gestures/finger_table.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/scenery/collider2d_event.h"
#include "game/levels/cardumpendrecycle/car_dump_recycle_manager.h"

namespace game {

namespace {
// Only the height is returned because the lid keeps its x while it is pulled. An empty result,
// from a finger without a position or a missing main camera, lets the caller tell "no reading"
// from height 0.
std::optional<float> fingerWorldY(int finger) {
    auto pos = engine::Fingers::position(finger);
    engine::Camera* cam = engine::Camera::main();
    if (!pos || !cam) return std::nullopt;
    return cam->screenToWorldPoint({pos->x, pos->y, 10}).y;
}
}  // namespace

// ---- crushing ----

engine::Routine CarDumpRecycleManager::IE_ShatterTyre(engine::Handle<engine::GameObject> tyre) {
    // The first piece is freed about 2.8 seconds in (0.3 + 2.5). The tyre may be destroyed during
    // either wait, so its handle is tested again after both.
    if (!tyre) co_return;
    // Only the renderer goes off. Deactivating the whole tyre would make its child pieces inactive
    // too, and AnyPieceOutOfWater would then skip them as lost.
    if (auto* s = tyre->getComponent<engine::SpriteRenderer>()) s->setEnabled(false);
    if (auto* body = tyre->getComponent<engine::Rigidbody2D>()) {
        body->setKinematic(true);
        body->setVelocity({0, 0});  // a kinematic body keeps moving otherwise: the tyre stays in the crusher
        body->setAngularVelocity(0);
    }
    co_await engine::WaitForSeconds(0.3);
    if (!tyre) co_return;

    App::Audio().PlayDetached("tire_broke", 1, 1);
    if (skel_effect) skel_effect->SetAnimation(0, "use_this", true);
    engine::tween::shakePosition(*tyre, 3, 0.3f,
                                 {.vibrato = 5, .randomness = 90, .snapping = false, .fadeOut = true})
        .id("shake");
    co_await engine::WaitForSeconds(2.5);
    if (!tyre) co_return;

    if (skel_effect) skel_effect->SetAnimation(0, "use_this", false);
    if (auto* body = tyre->getComponent<engine::Rigidbody2D>()) engine::Destroy(body);
    if (auto* collider = tyre->getComponent<engine::Collider2D>()) engine::Destroy(collider);
    // The shake is set for 3 seconds and only 2.5 have passed. Left running, it would keep moving
    // the parent, and the children with it, while they fall.
    engine::tween::kill("shake");

    // The handles are copied first because the loop waits between pieces, and the child list may
    // change meanwhile.
    std::vector<engine::Handle<engine::GameObject>> pieces;
    for (auto& child : tyre->children()) pieces.emplace_back(child.get());
    for (auto& piece : pieces) {
        if (!piece) continue;
        for (auto* c : piece->getComponents<engine::Collider2D>()) c->setEnabled(true);
        auto* body = piece->addComponent<engine::Rigidbody2D>();
        body->bodyType = engine::RigidbodyType2D::Dynamic;
        body->bullet = true;
        Collider2DEvent::Get(*piece).Event_TriggerEnter2D.add(this,
                                                              &CarDumpRecycleManager::OnPieceTriggerEnter);
        // Pieces come loose one after another: four of them take 0.6 seconds.
        co_await engine::WaitForSeconds(0.15);
    }
}

// The catch area is tested first and returns, so that contact never marks a piece wet. A dry piece
// still counts as dry during its half-second fade, because it is active until the fade completes.
void CarDumpRecycleManager::OnPieceTriggerEnter(engine::GameObject& piece, engine::Collider2D& other) {
    engine::GameObject& o = other.gameObject();
    if (o.name() == kDestroyerName) {
        engine::Handle<engine::GameObject> h(piece);
        if (auto* s = piece.getComponent<engine::SpriteRenderer>())
            engine::tween::fade(*s, 0, 0.5f).onComplete(*this, [h] {
                // The piece may be destroyed before the fade ends, hence the handle instead of a
                // reference.
                if (h) h->setActive(false);
            });
        else
            piece.setActive(false);
        return;
    }
    // Wetness also passes from piece to piece: one that lands on a wet piece counts as wet without
    // reaching the water itself, so a heap in the pot cannot hold up the game.
    if (o.name() == kWaterName || o.compareTag(kWheelInWater)) piece.setTag(kWheelInWater);
}

// The test is the tag, so OnPieceTriggerEnter must have marked the piece before it arrives here;
// an unmarked one makes no sound.
void CarDumpRecycleManager::OnWaterTriggerEnter(engine::GameObject&, engine::Collider2D& other) {
    if (!other.gameObject().compareTag(kWheelInWater)) return;
    MgrAudio& audio = App::Audio();
    audio.Play("amb_water_gear", true, 1, 1);
    audio.PlayRandom({"tire_tatter_fall_water1", "tire_tatter_fall_water2", "tire_tatter_fall_water3",
                      "tire_tatter_fall_water4"},
                     false);
}

// Active pieces of a tyre not yet crushed are children as well and count as dry, which keeps the
// wait going until that tyre has been through the mixer. Destroyed or childless tyres add nothing,
// and an empty list gives false.
bool CarDumpRecycleManager::AnyPieceOutOfWater() const {
    for (const auto& tyre : brokenWheels) {
        if (!tyre) continue;
        for (const auto& piece : tyre->children()) {
            // A piece caught by the catch area is gone from play and can never be wet.
            if (!piece->activeInHierarchy() || piece->isPendingDestroy()) continue;
            if (!piece->compareTag(kWheelInWater)) return true;
        }
    }
    return false;
}

engine::Routine CarDumpRecycleManager::IE_WaitPiecesInWater() {
    for (;;) {
        // The reading is taken before the wait, so the lid is enabled one second after the check
        // that found no dry piece. A piece that gets wet just after a check therefore delays it by
        // almost two seconds.
        const bool out = AnyPieceOutOfWater();
        co_await engine::WaitForSeconds(1);
        if (!out) break;
    }
    ShowHintAfter(kCloseLidHint, 2);
    SetLidHandlers(true);
    engine::tween::kill("ConveyPiecesWheels");
    SetBeltRunning(false);
}

// ---- the lid ----

void CarDumpRecycleManager::SetLidHandlers(bool on) {
    // Returning when the state already matches keeps each handler added once, so a single remove
    // is enough. Without userInput the flag stays as it was, since nothing was attached or
    // detached.
    if (!userInput || on == m_lidHandlersOn) return;
    m_lidHandlersOn = on;
    if (on) {
        if (userInput->fingerDown)
            userInput->fingerDown->onFingerDown.add(this, &CarDumpRecycleManager::OnLidFingerDown);
        if (userInput->tapRecognizer)
            userInput->tapRecognizer->onTap.add(this, &CarDumpRecycleManager::OnLidTap);
    } else {
        if (userInput->fingerDown)
            userInput->fingerDown->onFingerDown.remove(this, &CarDumpRecycleManager::OnLidFingerDown);
        if (userInput->tapRecognizer)
            userInput->tapRecognizer->onTap.remove(this, &CarDumpRecycleManager::OnLidTap);
    }
}

void CarDumpRecycleManager::OnLidFingerDown(const engine::FingerEvent& e) {
    if (isDragging) return;  // a second finger on the lid starts no second pull
    engine::GameObject* lid = e.object();
    if (!lid || lid->name() != kLidName) return;
    HideHint(kCloseLidHint);
    App::Audio().Play("click", false, 1, 1);
    currentObject = engine::Handle<engine::GameObject>(lid);
    // The serial ties the routine to this pull. Starting or ending a drag changes m_dragSerial, so
    // an older routine notices and stops.
    const int drag = BeginDrag(e.finger);
    StartRoutine("IE_DragLid", IE_DragLid(currentObject, e.finger, drag));
}

engine::Routine CarDumpRecycleManager::IE_DragLid(engine::Handle<engine::GameObject> lid, int finger,
                                                  int drag) {
    if (!lid) co_return;
    // The grip offset stops the lid jumping to the finger: with the finger at 3.0 and the lid at
    // 2.4 it is 0.6, and a finger moved to 2.0 asks for 1.4.
    float offsetY = 0;
    if (auto y = fingerWorldY(finger)) offsetY = *y - lid->transform().position().y;
    for (;;) {
        // This test must stay ahead of the next one: a stale routine that reached EndDrag would
        // cancel the newer drag.
        if (drag != m_dragSerial || !lid) co_return;  // another drag or a tap took over
        if (!isDragging || !engine::Fingers::isDown(finger)) {
            EndDrag();
            co_return;
        }
        engine::Transform& t = lid->transform();
        // The lid closes 70% of the gap per step and never quite lands, so a small gap counts as
        // closed. Held at the bottom, a gap of 1 becomes 0.3, then 0.09, which is below kLidSnap.
        if (std::fabs(t.position().y - lidDragRange.x) < kLidSnap) {
            // Handlers go off first, so no new pull or tap can begin while the short tween covers
            // the remaining gap.
            SetLidHandlers(false);
            EndDrag();
            StartMakeOil();
            engine::tween::moveY(*lid, lidDragRange.x, 0.1f, engine::Space::World);
            co_return;
        }
        if (auto fy = fingerWorldY(finger)) {
            // std::clamp needs lidDragRange.x to be no greater than lidDragRange.y.
            const float y = std::clamp(*fy - offsetY, lidDragRange.x, lidDragRange.y);
            const engine::Vec3 p = t.position();
            t.setPosition(engine::lerp(p, engine::Vec3{p.x, y, 0}, kFollowLerp));
        }
        co_await engine::WaitForFixedUpdate{};
    }
}

// A tap lets the lid travel for 2 seconds and starts the oil when it arrives, whereas a pull
// starts the oil as soon as the lid is within the snap distance.
void CarDumpRecycleManager::OnLidTap(const engine::TapEvent& g) {
    engine::GameObject* lid = g.object();
    if (!lid || lid->name() != kLidName) return;
    HideHint(kCloseLidHint);
    App::Audio().Play("click", false, 1, 1);
    if (isDragging) EndDrag();  // the pull that came with this press must not fight the closing
    // lidDragRange is in world y, as the pull uses it.
    engine::tween::moveY(*lid, lidDragRange.x, 2, engine::Space::World).onComplete(*this, [this] {
        StartMakeOil();
    });
    SetLidHandlers(false);
}

// ---- oil and the end ----

void CarDumpRecycleManager::StartMakeOil() {
    if (m_oilStarted) return;  // a pull and a tap may both close the lid
    m_oilStarted = true;
    StartRoutine("IE_MakeOil", IE_MakeOil());
}

// Runs as one timeline of waits: 13.2 seconds plus 0.25 for each piece still active, so 12 pieces
// bring FinishGame at about 16.2 seconds. A missing effect is skipped but its wait stays, which
// keeps the rest in step.
engine::Routine CarDumpRecycleManager::IE_MakeOil() {
    MgrAudio& audio = App::Audio();
    audio.StopLater("amb_water_gear", 0, false);
    audio.Play("cover_impact", false, 1, 1);
    if (redFog) redFog->Play();
    if (redDot) redDot->Play();
    App::Audio().Play("cover_spary_red", false, 1, 1);
    co_await engine::WaitForSeconds(1.5);

    std::vector<engine::Handle<engine::GameObject>> pieces;
    for (auto& tyre : brokenWheels)
        if (tyre)
            for (auto& piece : tyre->children()) pieces.emplace_back(piece.get());
    for (auto& piece : pieces) {
        if (!piece || !piece->activeInHierarchy()) continue;
        if (auto* s = piece->getComponent<engine::SpriteRenderer>()) engine::tween::fade(*s, 0, 2);
        co_await engine::WaitForSeconds(0.25);
    }
    co_await engine::WaitForSeconds(0.5);

    if (skel_waterInPot) {
        skel_waterInPot->SetAnimation(0, "2blue-brown", false);
        skel_waterInPot->AddAnimation(0, "3brown-loop", true, 0);
    }
    if (engine::Camera* cam = engine::Camera::main()) engine::tween::moveY(cam->gameObject(), -3.14f, 1);
    co_await engine::WaitForSeconds(4);

    if (whiteDotInPipe) whiteDotInPipe->Play();
    co_await engine::WaitForSeconds(2);

    App::Audio().Play("water_fall_rubber", false, 1, 1);
    if (skel_dotSucker) skel_dotSucker->SetAnimation(0, "animation", true);
    if (skel_oil) {
        skel_oil->SetAnimation(0, "1", false);
        skel_oil->AddAnimation(0, "2", true, 0);
        skel_oil->AddAnimation(0, "3", false, 4.5f);
    }
    co_await engine::WaitForSeconds(0.2);

    if (skel_fallingOil) {
        skel_fallingOil->SetAnimation(0, "1-begin", false);
        skel_fallingOil->AddAnimation(0, "2-loop", true, 0);
        skel_fallingOil->AddAnimation(0, "3-end", false, 4.5f);
    }
    co_await engine::WaitForSeconds(1);

    if (skel_oilInBucket) skel_oilInBucket->SetAnimation(0, "loop", true);
    // The oil rises for 5 seconds but the routine waits only 4; the 2-second delay in FinishGame
    // covers the remainder.
    if (oilInBucketPoint) engine::tween::moveY(*oilInBucketPoint, 2.64f, 5, engine::Space::Self);
    co_await engine::WaitForSeconds(4);

    if (whiteDotInPipe) whiteDotInPipe->Stop();
    FinishGame();
}

void CarDumpRecycleManager::FinishGame() {
    if (m_finished) return;
    m_finished = true;
    engine::Log::info("Game Over");
    // The delayed call holds a handle, so it does nothing if the manager is gone by then.
    engine::Handle<CarDumpRecycleManager> self(this);
    App::Tool().DelayCall(*this, 2, [self] {
        if (self) self->BackToTitle();
    });
}

void CarDumpRecycleManager::BackToTitle() {
    ShowEndUI();
    LogEndAnalytics();
    App::Level().LoadScene("title", 4, SceneLoadType::LoadingCacheStreamFadeAsync);
}

}  // namespace game
