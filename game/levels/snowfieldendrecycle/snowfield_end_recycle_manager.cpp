// Start, boxes and stirring of the paper-pulping game; the outflow, rinsing and winding are in
// snowfield_end_recycle_winding.cpp.
#include "game/levels/snowfieldendrecycle/snowfield_end_recycle_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/registry.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/scenery/collider2d_event.h"

namespace game {

namespace {
using engine::Space;
using engine::WaitForSeconds;

// Goes back from a final colour by the share of stirring still to do. For the water at 1080
// degrees left, k is 1 and the result is kWaterStart; at 540 red is (148 - 41 * 0.5) / 255 = 0.5;
// at 0 it is kWaterEnd.
engine::Color minusSteps(engine::Color from, float degreesLeft) {
    const float k = degreesLeft / SnowfieldEndRecycleManager::kStirDegrees;
    const engine::Color& s = SnowfieldEndRecycleManager::kWaterStart;
    const engine::Color& e = SnowfieldEndRecycleManager::kWaterEnd;
    return {from.r - (e.r - s.r) * k, from.g - (e.g - s.g) * k, from.b - (e.b - s.b) * k, 1};
}
}  // namespace

float SnowfieldEndRecycleManager::AngleBetween(engine::Vec3 a, engine::Vec3 b) {
    const float la = a.length(), lb = b.length();
    if (la <= 0 || lb <= 0) return 0;
    // Rounding can push the quotient just past 1 or -1, where acos gives NaN; the clamp prevents
    // that.
    const float c = std::clamp(engine::Vec3::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * 180.0f / 3.14159265f;
}

// The cross product grows with both lengths, so the limit is scaled by them: a turn whose sine is
// at most 0.0001 counts as none, however far from the centre the finger moves.
float SnowfieldEndRecycleManager::TurnSense(engine::Vec3 a, engine::Vec3 b) {
    const float cross = engine::Vec3::cross(a, b).z;
    // A jump straight across leaves only rounding in the cross product: no sense of turning.
    return std::abs(cross) <= 1e-4f * a.length() * b.length() ? 0 : cross;
}

engine::Color SnowfieldEndRecycleManager::WaterColour(float degreesLeft) {
    return minusSteps(kWaterEnd, degreesLeft);
}
// Shifts the bubbles' own base by the same water difference, so they reach kBubbleBase exactly
// when the water reaches kWaterEnd.
engine::Color SnowfieldEndRecycleManager::BubbleColour(float degreesLeft) {
    return minusSteps(kBubbleBase, degreesLeft);
}

engine::Vec2 SnowfieldEndRecycleManager::ScreenPointOf(const engine::GameObject& obj) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return {};
    const engine::Vec3 s = cam->worldToScreenPoint(obj.transform().position());
    return {s.x, s.y};
}

void SnowfieldEndRecycleManager::ShowGuideAfter(int index, float seconds) {
    if (auto* g = m_fingerGuideMgr.get()) g->ShowGuideAfter(index, seconds);
}
void SnowfieldEndRecycleManager::HideGuide(int index) {
    if (auto* g = m_fingerGuideMgr.get()) g->HideGuide(index);
}

void SnowfieldEndRecycleManager::Start() {
    m_userInput = engine::Handle<UserInput>(getComponent<UserInput>());
    if (!m_userInput)
        engine::Log::error("SnowfieldEndRecycleManager on '" + name() + "': no UserInput on its object");
    for (auto& h : instruments)
        if (auto* needle = h.get())
            engine::tween::rotate(*needle, {0, 0, engine::Random::range(30.0f, 44.99f)}, 2,
                                  engine::RotateMode::Beyond360, Space::Self)
                .relative()
                .loops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
    // Flattens the children of all boxes into one list before IE_ShowBoxes starts;
    // FadeRandomBoxPiece and IE_FadeBoxes both draw on it.
    for (auto& box : boxes)
        if (auto* b = box.get())
            for (auto& child : b->children()) boxPieces.emplace_back(child.get());
    for (auto& sheet : paperPieces)
        if (auto* s = sheet.get())
            Collider2DEvent::Get(*s).Event_TriggerEnter2D.add(this,
                                                              &SnowfieldEndRecycleManager::OnPaperTrigger);
    StartRoutine("IE_ShowBoxes", IE_ShowBoxes());
    if (auto* skel = skel_waterInPot.get()) skel->color = kWaterStart;
    if (auto* trigger = waterAudioTrigger.get())
        Collider2DEvent::Get(*trigger).Event_TriggerEnter2D.add(this,
                                                                &SnowfieldEndRecycleManager::OnWaterSplash);
    App::Audio().Play("wood_fire_loop", true, 1, 1);
}

// IE_PulpOutflow swaps the drag handlers as the game moves on, and the object can go at any stage,
// so each of the three is removed here along with the finger handler.
void SnowfieldEndRecycleManager::OnDestroy() {
    UserInput* in = m_userInput.get();
    if (!in) return;
    if (in->dragRecognizer) {
        in->dragRecognizer->onDrag.remove(this, &SnowfieldEndRecycleManager::OnStirDrag);
        in->dragRecognizer->onDrag.remove(this, &SnowfieldEndRecycleManager::OnShooterDrag);
        in->dragRecognizer->onDrag.remove(this, &SnowfieldEndRecycleManager::OnRollWheelDrag);
    }
    if (in->fingerDown)
        in->fingerDown->onFingerDown.remove(this, &SnowfieldEndRecycleManager::OnShooterFingerDown);
}

// Boxes appear a second apart, and each gets its water trigger as it is switched on. Stirring
// opens one second into the two-second camera move, which works because OnStirDrag recomputes the
// paddle's screen point on every update.
engine::Routine SnowfieldEndRecycleManager::IE_ShowBoxes() {
    co_await WaitForSeconds(1);
    for (auto& box : boxes) {
        if (engine::GameObject* b = box.get()) {
            b->setActive(true);
            Collider2DEvent::Get(*b).Event_TriggerEnter2D.add(this,
                                                              &SnowfieldEndRecycleManager::OnBoxInWater);
        }
        co_await WaitForSeconds(1);
    }
    if (auto* cam = engine::Camera::main()) engine::tween::moveY(cam->gameObject(), 2, 2, Space::Self);
    co_await WaitForSeconds(1);
    if (UserInput* in = m_userInput.get(); in && in->dragRecognizer)
        in->dragRecognizer->onDrag.add(this, &SnowfieldEndRecycleManager::OnStirDrag);
    InvokeRepeating("FadeRandomBoxPiece", 1, 1.5f);
    ShowGuideAfter(kPaddleHint, 1);
}

void SnowfieldEndRecycleManager::OnBoxInWater(engine::GameObject& box, engine::Collider2D& other) {
    if (other.gameObject().name() != kBuoyancyName) return;
    // Removing the relay makes this a one-time reaction: later contacts of the box schedule no
    // second release.
    if (auto* relay = box.getComponent<Collider2DEvent>()) engine::Destroy(relay);
    // A handle rather than the reference, since the box may be destroyed during the 2 seconds of
    // waiting.
    engine::Handle<engine::GameObject> b(&box);
    App::Tool().DelayCall(*this, 2, [this, b] {
        if (engine::GameObject* obj = b.get()) ReleasePaper(*obj);
    });
}

void SnowfieldEndRecycleManager::ReleasePaper(engine::GameObject& box) {
    // Physics passes from the box as a whole to its children, whose colliders are switched on and
    // whose bodies stop being kinematic, so each piece then moves on its own.
    if (auto* body = box.getComponent<engine::Rigidbody2D>()) engine::Destroy(body);
    if (auto* c = box.getComponent<engine::Collider2D>()) engine::Destroy(c);
    for (auto& child : box.children()) {
        if (auto* c = child->getComponent<engine::Collider2D>()) c->setEnabled(true);
        if (auto* body = child->getComponent<engine::Rigidbody2D>()) body->setKinematic(false);
    }
}

// Fades to transparent in one second. IE_FadeBoxes passes hideAfter as false because it switches
// off the whole boxes itself; the random fade has to hide each piece here.
void SnowfieldEndRecycleManager::FadePiece(engine::GameObject& piece, bool hideAfter) {
    auto* sprite = piece.getComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    engine::Handle<engine::GameObject> p(&piece);
    auto fade = engine::tween::fade(*sprite, 0, 1);
    if (hideAfter)
        fade.onComplete(*this, [p] {
            if (engine::GameObject* obj = p.get()) obj->setActive(false);
        });
}

void SnowfieldEndRecycleManager::FadeRandomBoxPiece() {
    if (boxPieces.empty()) {
        CancelInvoke("FadeRandomBoxPiece");
        return;
    }
    const int count = static_cast<int>(boxPieces.size());
    const size_t i = static_cast<size_t>(engine::Random::range(0, count - 1));
    if (engine::GameObject* piece = boxPieces[i].get()) FadePiece(*piece, true);
    // The entry goes even if its object is gone, so the list shrinks on every call and the repeat
    // ends at the empty check above.
    boxPieces.erase(boxPieces.begin() + static_cast<std::ptrdiff_t>(i));
}

void SnowfieldEndRecycleManager::OnWaterSplash(engine::GameObject&, engine::Collider2D& other) {
    if (!other.gameObject().compareTag(kInteractiveTag)) return;
    App::Audio().PlayRandom({"tire_tatter_fall_water1", "tire_tatter_fall_water2", "tire_tatter_fall_water3",
                             "tire_tatter_fall_water4"},
                            false);
}

// Measures the finger's direction from the paddle's centre on screen and compares it with that of
// the previous update: the angle gives the amount, the sign of the cross product the sense. Only
// clockwise movement lowers stirDegreesLeft.
void SnowfieldEndRecycleManager::OnStirDrag(const engine::DragEvent& e) {
    if (e.phase == engine::GesturePhase::Ended) {
        App::Audio().StopLater("gear_water_roll_loop", 0);
        ShowGuideAfter(kPaddleHint, 1);
        // A zero direction makes AngleBetween return 0 on the next drag's first update, so the
        // jump to a new starting point does not count as stirring.
        lastDirection = {};
        if (!isCalm) {
            isCalm = true;
            if (auto* skel = skel_waterInPot.get()) skel->SetAnimation(0, "gently", true);
        }
        return;
    }
    if (e.phase != engine::GesturePhase::Updated) return;
    engine::GameObject* paddle = stirFan.get();
    if (!paddle) return;
    HideGuide(kPaddleHint);
    const engine::Vec2 c = ScreenPointOf(*paddle);
    const engine::Vec3 d{e.position.x - c.x, e.position.y - c.y, 0};
    const float angle = AngleBetween(lastDirection, d);
    const float s = TurnSense(lastDirection, d);
    // The first update of a drag, or a finger moving straight towards or away from the paddle:
    // nothing has turned, so the pot calms down, once.
    if (angle == 0) {
        if (!isCalm) {
            isCalm = true;
            if (auto* skel = skel_waterInPot.get()) skel->SetAnimation(0, "gently", true);
            SetBubbleRate(0);
            App::Audio().StopLater("gear_water_roll_loop", 0);
        }
    } else if (s > 0) {
        // Backwards the paddle gives way by only a tenth, 2 degrees for a 20 degree move, and the
        // progress stays as it is.
        paddle->transform().rotate({0, 0, 0.1f * angle});
        SetBubbleRate(0);
        App::Audio().StopLater("gear_water_roll_loop", 0);
    } else if (s < 0) {
        App::Audio().Play("gear_water_roll_loop", false, 1, 1);
        paddle->transform().rotate({0, 0, -angle});
        // The clamp lands on exactly 0: with 5 degrees left, a 12 degree move gives -7 and then 0.
        // The equality test further down relies on it.
        stirDegreesLeft = std::clamp(stirDegreesLeft - angle, 0.0f, kStirDegrees);
        if (auto* skel = skel_waterInPot.get()) skel->color = WaterColour(stirDegreesLeft);
        if (auto* b = bubble.get()) b->startColor = BubbleColour(stirDegreesLeft);
        // Only the change from calm sets the animation and the rate; setting the animation on
        // every update would keep restarting it.
        if (isCalm) {
            isCalm = false;
            if (auto* skel = skel_waterInPot.get()) skel->SetAnimation(0, "violent", true);
            SetBubbleRate(rollWheelPtEmission);
        }
    } else {
        // An angle without a sense, such as a jump of 180 degrees across the paddle: neither
        // paddle nor progress moves.
        App::Audio().StopLater("gear_water_roll_loop", 0);
    }
    // Holds for every later update too, until IE_PulpOutflow removes this handler; pulpStarted
    // lets only the first call through.
    if (stirDegreesLeft == 0) StartPulpOutflow();
    lastDirection = d;
}

void SnowfieldEndRecycleManager::SetBubbleRate(float rate) {
    if (auto* b = bubble.get()) b->rateOverTime = rate;
}

void SnowfieldEndRecycleManager::StartPulpOutflow() {
    if (pulpStarted) return;
    pulpStarted = true;
    StartRoutine("IE_FadeBoxes", IE_FadeBoxes());
    StartRoutine("IE_PulpOutflow", IE_PulpOutflow());
}

engine::Routine SnowfieldEndRecycleManager::IE_FadeBoxes() {
    if (boxPieces.empty()) co_return;
    // The repeating fade removes pieces from the same list meanwhile: the count is read afresh.
    for (size_t i = 0; i < boxPieces.size(); ++i) {
        if (engine::GameObject* piece = boxPieces[i].get()) FadePiece(*piece, false);
        co_await WaitForSeconds(0.25);
    }
    co_await WaitForSeconds(1.5);
    // The loop's last fade began 1.75 seconds earlier and takes 1, so the boxes go only when it is
    // done.
    for (auto& box : boxes)
        if (engine::GameObject* b = box.get()) b->setActive(false);
}

namespace {
using M = SnowfieldEndRecycleManager;
const engine::Registrar<M> reg("SnowfieldEndRecycleManager", [](auto& t) {
    t.template base<BaseSceneEndManager>();
    t.field("m_fingerGuideMgr", &M::m_fingerGuideMgr)
        .field("m_rollWheel", &M::m_rollWheel)
        .field("rollWheelPtEmission", &M::rollWheelPtEmission)
        .field("boxes", &M::boxes)
        .field("paperPieces", &M::paperPieces)
        .field("stirFan", &M::stirFan)
        .field("m_waterShooter", &M::m_waterShooter)
        .field("surfaceA", &M::surfaceA)
        .field("rotateSpeed", &M::rotateSpeed)
        .field("waterAudioTrigger", &M::waterAudioTrigger)
        .field("skel_waterInPot", &M::skel_waterInPot)
        .field("skel_Roller", &M::skel_Roller)
        .field("skel_outFlowWater", &M::skel_outFlowWater)
        .field("skel_outFlowWaterDroped", &M::skel_outFlowWaterDroped)
        .field("skel_filters", &M::skel_filters)
        .field("bubble", &M::bubble)
        .field("paperDot", &M::paperDot)
        .field("shooterPowder", &M::shooterPowder)
        .field("transforWheelsA", &M::transforWheelsA)
        .field("transforWheelsB", &M::transforWheelsB)
        .field("instruments", &M::instruments);
    // Invoke, InvokeRepeating and CancelInvoke name these two by string, so a rename has to change
    // those calls as well.
    t.method("FadeRandomBoxPiece", &M::FadeRandomBoxPiece).method("StopRollSounds", &M::StopRollSounds);
    t.required("stirFan").required("m_rollWheel").required("surfaceA");
});
}  // namespace

}  // namespace game
