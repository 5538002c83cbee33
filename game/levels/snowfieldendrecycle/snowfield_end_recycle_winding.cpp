// Outflow, rinsing and winding of the paper-pulping game, and its one finish.
#include <string>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/framework/levelbase/conveyor_belt_sound.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/levels/snowfieldendrecycle/snowfield_end_recycle_manager.h"

namespace game {

namespace {
using engine::Space;
using engine::WaitForSeconds;

constexpr engine::Vec3 kCameraAtWinder{18.5f, -2, -10};
constexpr float kFingerDepth = 10;

// Plays `first` once and queues `then` as a loop behind it. With setFirst the current animation is
// replaced at once and delay is ignored; otherwise `first` joins the queue with that delay.
void playLoop(engine::SkeletonAnimation* skel, const char* first, const char* then, float delay,
              bool setFirst) {
    if (!skel) return;
    if (setFirst)
        skel->SetAnimation(0, first, false);
    else
        skel->AddAnimation(0, first, false, delay);
    skel->AddAnimation(0, then, true, 0);
}
}  // namespace

// Runs the middle of the game as one timed sequence, with m_outflowStep recording the stage
// reached. Counted from its start, the belts set off at 2.7 seconds, rinsing opens at 4.7, the
// belts halt at 16.7 and cranking opens at 18.7. After that it stays on to watch for the last
// sheet.
engine::Routine SnowfieldEndRecycleManager::IE_PulpOutflow() {
    m_outflowStep = 1;
    co_await WaitForSeconds(1);
    m_outflowStep = 2;
    playLoop(skel_outFlowWater.get(), "1-begin", "2-loop", 0, true);
    playLoop(skel_outFlowWaterDroped.get(), "1-appear", "2-loop", 1.4f, false);
    App::Audio().Play("pupl_fall_loop", true, 1, 1);
    co_await WaitForSeconds(1.7);
    m_outflowStep = 3;
    // Each filter's animation bears the name of its own object, so renaming the object changes
    // which animation is asked for.
    for (auto& h : skel_filters)
        if (auto* f = h.get()) f->SetAnimation(0, f->gameObject().name(), true);
    SetWheelsTurning(transforWheelsA, true, surfaceA.get(), kRinseSpeed);
    SetConveyorSound(true);
    SetWheelsTurning(transforWheelsB, true, nullptr, kRinseSpeed);
    if (auto* cam = engine::Camera::main()) {
        engine::tween::moveY(cam->gameObject(), 0, 1);
        // Wider screens shift the camera further left: at 4:3 the target is -3, at 16:9 it is
        // 0.444 * -3 - 3, about -4.33.
        engine::tween::moveX(cam->gameObject(), (cam->aspect() - 4.0f / 3.0f) * -3 - 3, 2);
    }
    App::Audio().Play("start_spary_water_piple", false, 1, 1);
    App::Tool().DelayCall(*this, 1.65f, [this] {
        App::Audio().Play("spary_water_piple", true, 1, 1);
        if (auto* p = shooterPowder.get()) p->Play(true);
    });
    co_await WaitForSeconds(1);
    m_outflowStep = 4;
    App::Audio().StopLater("wood_fire_loop", 0);
    SetBubbleRate(0);
    UserInput* in = m_userInput.get();
    if (in && in->dragRecognizer)
        in->dragRecognizer->onDrag.remove(this, &SnowfieldEndRecycleManager::OnStirDrag);
    // Taking the handler off in mid-drag means that its Ended branch never runs, so the stirring
    // sound is stopped here.
    App::Audio().StopLater("gear_water_roll_loop", 0);
    HideGuide(kPaddleHint);
    co_await WaitForSeconds(1);
    m_outflowStep = 5;
    if (in && in->dragRecognizer)
        in->dragRecognizer->onDrag.add(this, &SnowfieldEndRecycleManager::OnShooterDrag);
    if (in && in->fingerDown)
        in->fingerDown->onFingerDown.add(this, &SnowfieldEndRecycleManager::OnShooterFingerDown);
    ShowGuideAfter(kShooterHint, 2);
    co_await WaitForSeconds(kRinseTime);
    m_outflowStep = 6;
    // Drops a rinse drag under way. The shooter handlers stay attached during the camera move, so
    // a new drag may still begin; the flag is therefore cleared again before the wheel handler,
    // which shares it, is added.
    isDragging = false;
    SetConveyorSound(false);
    SetWheelsTurning(transforWheelsA, false, surfaceA.get(), 0);
    SetWheelsTurning(transforWheelsB, false, nullptr, 0);
    // SetConveyorRunning reads this time scale as its record of whether the belts run. Left at 1,
    // the first clockwise crank step would look like no change and the belts would stand still.
    if (auto* roller = skel_Roller.get()) roller->timeScale = 0;
    if (auto* cam = engine::Camera::main()) engine::tween::move(cam->gameObject(), kCameraAtWinder, 2);
    co_await WaitForSeconds(2);
    m_outflowStep = 7;
    App::Audio().StopLater("pupl_fall_loop", 0);
    App::Audio().StopLater("spary_water_piple", 0);
    App::Audio().Play("stop_spary_water_piple", false, 1, 1);
    // Stirring left its last direction in this shared field; the first crank sample would
    // otherwise be measured against it.
    lastDirection = {};
    if (in && in->dragRecognizer)
        in->dragRecognizer->onDrag.remove(this, &SnowfieldEndRecycleManager::OnShooterDrag);
    if (in && in->fingerDown)
        in->fingerDown->onFingerDown.remove(this, &SnowfieldEndRecycleManager::OnShooterFingerDown);
    HideGuide(kShooterHint);
    isDragging = false;
    if (auto* shooter = m_waterShooter.get()) shooter->ReturnShooter();
    ShowGuideAfter(kWheelHint, 2);
    if (in && in->dragRecognizer)
        in->dragRecognizer->onDrag.add(this, &SnowfieldEndRecycleManager::OnRollWheelDrag);
    if (auto* wheel = m_rollWheel.get()) wheel->endAction.add(this, &SnowfieldEndRecycleManager::FinishGame);
    while (!m_finished) {
        // Two endings race: a full wheel sets m_finished through endAction and so stops this loop,
        // while the exit of the last sheet is noticed only by this polling.
        if (AllPaperFinished()) {
            if (auto* p = paperDot.get()) p->Stop(true);
            FinishGame();
            co_return;
        }
        co_await WaitForSeconds(0.01);
    }
}

void SnowfieldEndRecycleManager::SetWheelsTurning(
    const std::vector<engine::Handle<engine::GameObject>>& wheels, bool on,
    engine::SurfaceEffector2D* effector, float speed) {
    if (on) {
        for (auto& h : wheels)
            if (engine::GameObject* w = h.get()) {
                // A paused turn of an earlier run gives way, so turns do not pile up.
                engine::tween::kill(*w, engine::Channel::Rotation);
                engine::tween::rotate(*w, {0, 0, -180}, kWheelPeriod, engine::RotateMode::Beyond360,
                                      Space::Self)
                    .relative()
                    .ease(engine::Ease::Linear)
                    .loops(engine::kInfiniteLoops, engine::LoopType::Restart)
                    .id(kBeltWheelsId);
            }
        if (effector) effector->speed = speed;
    } else {
        // Pauses by the shared id, so one call halts both wheel sets whichever list is passed; the
        // speed argument is ignored when switching off.
        engine::tween::pause(kBeltWheelsId);
        if (effector) effector->speed = 0;
    }
}

// Drag updates call this over and over, so it acts only on a change, with the roller's time scale
// as the remembered state. Without a roller the scale is taken as the opposite of `on`, and each
// call goes through.
void SnowfieldEndRecycleManager::SetConveyorRunning(bool on) {
    engine::SkeletonAnimation* roller = skel_Roller.get();
    const float scale = roller ? roller->timeScale : (on ? 0.0f : 1.0f);
    if (on && scale != 1) {
        SetWheelsTurning(transforWheelsA, true, surfaceA.get(), kCrankSpeed);
        SetWheelsTurning(transforWheelsB, true, nullptr, kRinseSpeed);
        if (roller) roller->timeScale = 1;
    } else if (!on && scale != 0) {
        SetWheelsTurning(transforWheelsA, false, surfaceA.get(), 0);
        SetWheelsTurning(transforWheelsB, false, nullptr, 0);
        if (roller) roller->timeScale = 0;
    }
}

void SnowfieldEndRecycleManager::SetConveyorSound(bool on) {
    if (on) {
        StartRoutine("IE_ConveyorSound", ConveyorBeltSound());
        return;
    }
    StopRoutine("IE_ConveyorSound");
    StopConveyorBeltSound();
}

void SnowfieldEndRecycleManager::OnShooterFingerDown(const engine::FingerEvent& e) {
    engine::GameObject* obj = e.object();
    if (!obj || obj->name() != kShooterName) return;
    if (auto* shooter = m_waterShooter.get()) App::Tool().PlayBounce(shooter->gameObject(), 0);
    App::Audio().Play("click", false, 1, 1);
}

// A drag counts only if it began on the shooter; isDragging carries that from Started to the later
// phases. Started falls through to the move, so the shooter comes to the finger at once, while
// Ended clears the flag and stops at the check below.
void SnowfieldEndRecycleManager::OnShooterDrag(const engine::DragEvent& e) {
    if (e.phase == engine::GesturePhase::Started) {
        engine::GameObject* start = e.startObject();
        if (start && start->name() == kShooterName) {
            HideGuide(kShooterHint);
            isDragging = true;
        }
    } else if (e.phase == engine::GesturePhase::Ended) {
        if (!isDragging) return;
        isDragging = false;
        ShowGuideAfter(kShooterHint, 2);
        if (auto* shooter = m_waterShooter.get()) shooter->ReturnShooter();
    }
    if (!isDragging) return;
    engine::Camera* cam = engine::Camera::main();
    WaterShooter* shooter = m_waterShooter.get();
    if (cam && shooter) shooter->DragTo(cam->screenToWorldPoint({e.position.x, e.position.y, kFingerDepth}));
}

// The sheet's name doubles as its state: kWhiteName keeps it from being tinted twice in a row, and
// kFinishedName is what AllPaperFinished looks for.
void SnowfieldEndRecycleManager::OnPaperTrigger(engine::GameObject& sheet, engine::Collider2D& other) {
    const std::string& zone = other.gameObject().name();
    auto* sprite = sheet.getComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    if (zone == kEnterZone) {
        engine::tween::fade(*sprite, 1, 0.5f);
    } else if (zone == kExitZone) {
        // Renamed before the fade, so the sheet counts as finished half a second before it is
        // hidden.
        sheet.setName(kFinishedName);
        engine::Handle<engine::GameObject> s(&sheet);
        engine::tween::fade(*sprite, 0, 0.5f).onComplete(*this, [s] {
            if (engine::GameObject* obj = s.get()) obj->setActive(false);
        });
    } else if (zone == kWhiteZone && sheet.name() != kWhiteName) {
        sheet.setName(kWhiteName);
        engine::tween::color(*sprite, kPaperWhite, 0.5f);
    }
}

// Each clockwise update is worth one TurnStep, whatever its angle: moves of 2 and of 40 degrees
// both turn the wheel by 1. With roundTimes 2 it takes 721 such updates until endAction runs.
void SnowfieldEndRecycleManager::OnRollWheelDrag(const engine::DragEvent& e) {
    if (e.phase == engine::GesturePhase::Started) {
        engine::GameObject* start = e.startObject();
        if (start && start->name() == kRollWheelName) {
            HideGuide(kWheelHint);
            isDragging = true;
        }
    } else if (e.phase == engine::GesturePhase::Ended) {
        if (!isDragging) return;
        isDragging = false;
        if (auto* p = paperDot.get()) p->Stop(true);
        lastDirection = {};
        SetConveyorRunning(false);
        ShowGuideAfter(kWheelHint, 2);
        // The sounds outlast the release by a quarter of a second; a clockwise update within that
        // time cancels the stop, so a short pause leaves no gap.
        Invoke("StopRollSounds", 0.25f);
        return;
    }
    if (!isDragging) return;
    RollWheel* wheel = m_rollWheel.get();
    if (!wheel) return;
    const engine::Vec2 c = ScreenPointOf(wheel->gameObject());
    const engine::Vec3 d{e.position.x - c.x, e.position.y - c.y, 0};
    // Outside the radius the event is dropped and lastDirection kept, so on return the turn is
    // measured from the last point inside.
    if (d.length() > kCrankRadius) return;
    if (!(d == lastDirection)) {
        rollAngle = AngleBetween(lastDirection, d);
        rollCrossZ = engine::Vec3::cross(lastDirection, d).z;
    } else {
        // An unchanged direction keeps the old rollAngle and zeroes only the cross product. If
        // that angle was not 0, a resting finger ends up in the last branch below, where the belts
        // stop.
        rollCrossZ = 0;
    }
    if (rollAngle != 0) {
        if (rollCrossZ > 0) {
            SetConveyorRunning(false);
            if (auto* p = paperDot.get()) p->Stop(true);
        } else if (rollCrossZ < 0) {
            wheel->TurnStep();  // may finish the game; the belts then run on as below
            SetConveyorRunning(true);
            App::Audio().Play("spiale_roll_loop", true, 1, 1);
            App::Audio().Play("conveyor_belt_loop", true, 0.2f, 1);
            CancelInvoke("StopRollSounds");
            if (auto* p = paperDot.get(); p && p->isStopped()) p->Play(true);
        } else {
            SetConveyorRunning(false);
            Invoke("StopRollSounds", 0.25f);
            if (auto* p = paperDot.get()) p->Stop(true);
        }
    }
    lastDirection = d;
}

void SnowfieldEndRecycleManager::StopRollSounds() {
    App::Audio().StopLater("spiale_roll_loop", 0);
    App::Audio().StopLater("conveyor_belt_loop", 0);
}

// Empty handles are passed over and an empty list yields true, so with no sheets set the game
// finishes at the first poll.
bool SnowfieldEndRecycleManager::AllPaperFinished() const {
    for (auto& h : paperPieces)
        if (engine::GameObject* s = h.get(); s && s->name() != kFinishedName) return false;
    return true;
}

void SnowfieldEndRecycleManager::FinishGame() {
    if (m_finished) return;  // the wheel full and the last sheet out each lead here; the game ends once
    m_finished = true;
    // When the wheel is full this runs inside OnRollWheelDrag, by way of TurnStep and endAction.
    // With the handler gone, letting go of the wheel no longer stops the belts that are started
    // below.
    if (UserInput* in = m_userInput.get(); in && in->dragRecognizer)
        in->dragRecognizer->onDrag.remove(this, &SnowfieldEndRecycleManager::OnRollWheelDrag);
    if (auto* g = m_fingerGuideMgr.get()) g->HideAllGuides();
    isDragging = false;
    SetConveyorRunning(true);
    engine::Log::info("GameOver");
    if (auto* wheel = m_rollWheel.get()) wheel->AutoFinish();
    App::Tool().DelayCall(*this, 2, [this] { BackToTitle(); });
}

void SnowfieldEndRecycleManager::BackToTitle() {
    ShowEndUI();
    LogEndAnalytics();
    App::Level().LoadScene("title", 4, SceneLoadType::LoadingCacheStreamFadeAsync);
}

}  // namespace game
