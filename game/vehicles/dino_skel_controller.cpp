/*
 * Two character animators that share one pattern: play a clip once on track 0 and queue a looping
 * clip behind it. DinoSkelController uses the name of the current clip as its state, choosing idle
 * or drive variants from it and protecting running reactions from SetIdle and SetDrive. Its Update
 * runs two timers, one for long idles and one for blinks, and pointer input and reactions push the
 * first one back. DinoController_Others keeps a driving flag instead and checks the clip name only
 * before a blink.
 */
#include "game/vehicles/dino_skel_controller.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/input/input.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/vehicles/vehicle_common.h"

namespace game {

float DinoSkelController::Now() { return static_cast<float>(engine::Time::time()); }

void DinoSkelController::Awake() {
    skeletonAnimation =
        engine::Handle<engine::SkeletonAnimation>(gameObject().getComponent<engine::SkeletonAnimation>());
}

void DinoSkelController::Start() {
    // Counts inactivity from the start of this object, not from time zero; otherwise one created
    // late in the game could begin a long idle at once.
    lastActTime = Now();
    Loop(idleName);
}

std::string DinoSkelController::Current() const {
    return skeletonAnimation ? skeletonAnimation->currentAnimationName(0) : std::string();
}

// Blinks, long idles and the plain loops are not listed, so SetIdle and SetDrive may replace those
// at any moment.
bool DinoSkelController::IsReaction(const std::string& n) const {
    // A clip name left empty in the data would otherwise equal the empty result of Current() and
    // count as a reaction.
    if (n.empty()) return false;
    return n == happyName || n == driveHappyName || n == beHitName || n == surpriseName ||
           n == driveSurpriseName || n == angryName || n == driveAngryName;
}

// Replaces whatever is playing at once. The zero delay makes the loop follow when the single clip
// ends, so no callback or timer is needed to return to it.
void DinoSkelController::PlayThen(const std::string& once, const std::string& next) {
    if (!skeletonAnimation) return;
    skeletonAnimation->SetAnimation(0, once, false);
    skeletonAnimation->AddAnimation(0, next, true, 0);
}

void DinoSkelController::Loop(const std::string& name) {
    if (skeletonAnimation) skeletonAnimation->SetAnimation(0, name, true);
}

// A request during a reaction is dropped, not postponed: the loop queued behind the reaction
// decides what comes next. If the drive variant of happy is playing, SetIdle has no effect and the
// drive loop returns.
void DinoSkelController::SetIdle() {
    if (!IsReaction(Current())) Loop(idleName);
}

void DinoSkelController::SetDrive() {
    if (!IsReaction(Current())) Loop(driveName);
}

void DinoSkelController::Update() {
    const float now = Now();
    // Any pointer activity restarts this wait. With an interval of 10 and the last activity at 5
    // s, the long idle begins in the first frame after 15 s.
    if (now - lastActTime > longActInterval && canDaijiAnimation) {
        PlayLongIdle();
        lastActTime = now;
    }
    // The timer restarts even when PlayBlink finds another clip playing, so a blink that falls due
    // during a reaction is skipped and not made up afterwards.
    if (now - lastBlinkTime > shortActInterval) {
        PlayBlink();
        lastBlinkTime = now;
    }
    // Held counts as activity in every frame, so the wait runs from the moment the pointer is let
    // go.
    if (auto* in = engine::InputSystem::current(); in && (in->pointerHeld() || in->pointerReleased()))
        lastActTime = now;
}

// An even draw between two clips: the wait clip, with a doze voice unless muted, and the silent
// long idle. Both return to the idle loop.
void DinoSkelController::PlayLongIdle() {
    if (engine::Random::range(0.0f, 1.0f) > 0.5f) {
        PlayThen(longWaitName, idleName);
        if (!isMute)
            if (auto* a = VehicleCommon::Audio()) a->PlayRandom({"player_doze1", "player_doze2"}, false);
    } else {
        PlayThen(longIdleName, idleName);
    }
}

// Blinks start only from the two plain loops and return to the one they came from, so they do not
// cut into reactions or long idles.
void DinoSkelController::PlayBlink() {
    const std::string cur = Current();
    if (cur.empty()) return;
    if (cur == idleName)
        PlayThen(idleBlinkName, idleName);
    else if (cur == driveName)
        PlayThen(driveBlinkName, driveName);
}

void DinoSkelController::PlayHappy() {
    if (!ReactionAllowed()) return;
    const std::string cur = Current();
    // The drive blink counts as driving here, so a happy reaction in mid-blink still returns to
    // the drive loop. Every other clip leads to the idle variant.
    if (!cur.empty() && (cur == driveName || cur == driveBlinkName))
        PlayThen(driveHappyName, driveName);
    else
        PlayThen(happyName, idleName);
    // Stamping both times marks the reaction itself and also restarts the wait for the long idle.
    lastReactTime = lastActTime = Now();
    if (!isMute)
        if (auto* a = VehicleCommon::Audio())
            a->Play("happy" + std::to_string(engine::Random::range(1, 5)), false, 1, 1);
}

void DinoSkelController::PlayHappyLater(float delay) {
    if (!App::Exists()) return;
    // The handle guards against the dino being destroyed before the delay ends. ReactionAllowed is
    // asked when the call fires, not when it is requested, and without the app the request is
    // dropped.
    engine::Handle<DinoSkelController> self(this);
    App::Tool().DelayCall(*this, delay, [self] {
        if (self) self->PlayHappy();
    });
}

// Only the plain idle and drive loops have a surprise variant. During any other clip, a blink for
// example, the animation goes on undisturbed while the time stamps and the voice still apply.
void DinoSkelController::PlaySurprise() {
    if (!ReactionAllowed()) return;
    const std::string cur = Current();
    if (!cur.empty() && cur == idleName)
        PlayThen(surpriseName, idleName);
    else if (!cur.empty() && cur == driveName)
        PlayThen(driveSurpriseName, driveName);
    lastReactTime = lastActTime = Now();
    if (!isMute)
        if (auto* a = VehicleCommon::Audio()) a->PlayRandom({"player_surpris1", "player_surpris2"}, false);
}

// Chooses its clip as PlaySurprise does, but has no voice.
void DinoSkelController::PlayAngry() {
    if (!ReactionAllowed()) return;
    const std::string cur = Current();
    if (!cur.empty() && cur == idleName)
        PlayThen(angryName, idleName);
    else if (!cur.empty() && cur == driveName)
        PlayThen(driveAngryName, driveName);
    lastReactTime = lastActTime = Now();
}

// Does not ask ReactionAllowed, so a hit interrupts whatever is playing, and it leaves both time
// stamps alone. The sounds follow the two arguments and not isMute. The idle loop comes next, even
// after driving.
void DinoSkelController::PlayImpact(bool muteCrash, bool playVoice) {
    PlayThen(beHitName, idleName);
    auto* a = VehicleCommon::Audio();
    if (!a) return;
    if (!muteCrash) a->PlayDetached("crash_wall2", 1, 1);
    if (playVoice) a->PlayRandom({"player_impact1", "player_impact2", "player_impact3"}, false);
}

void DinoSkelController::EnableLongIdle() {
    canDaijiAnimation = true;
    // While long idles are disabled the inactive time keeps growing; without this reset one could
    // start in the very next Update.
    lastActTime = Now();
}

// ---- DinoController_Others ----

void DinoController_Others::Awake() {
    skeletonAnimation =
        engine::Handle<engine::SkeletonAnimation>(gameObject().getComponent<engine::SkeletonAnimation>());
}

void DinoController_Others::PlayThen(const std::string& anim, const std::string& next) {
    if (!skeletonAnimation) return;
    skeletonAnimation->SetAnimation(0, anim, false);
    skeletonAnimation->AddAnimation(0, next, true, 0);
}

void DinoController_Others::PlayLoop(const std::string& anim) {
    if (skeletonAnimation) skeletonAnimation->SetAnimation(0, anim, true);
}

// The flag suspends blinking until PlayAnxious clears it.
void DinoController_Others::StartDriving() {
    PlayLoop(kaicheName);
    isDriving = true;
}

void DinoController_Others::PlayHappy() { PlayThen(kaixinName, daijiName); }

// The wave clip is optional: with an empty name the current animation simply continues.
void DinoController_Others::PlayWave() {
    if (!waveName.empty()) PlayThen(waveName, kaicheName);
}

// A dino without an anxious clip falls back to its idle loop and makes no sound. In both cases
// driving ends, so blinking can resume.
void DinoController_Others::PlayAnxious() {
    if (!jiaolvName.empty()) {
        PlayThen(jiaolvName, daijiName);
        if (auto* a = VehicleCommon::Audio()) a->Play("dino_red_cry", false, 1, 1);
    } else {
        PlayLoop(daijiName);
    }
    isDriving = false;
}

void DinoController_Others::Update() {
    const float now = static_cast<float>(engine::Time::time());
    // The timer stands still while driving. After a drive longer than the interval, the first
    // Update with the flag cleared tries a blink at once; if the anxious clip is still playing,
    // that try is skipped and a full interval starts again.
    if (now - lastBlinkTime > shortActInterval && !isDriving) {
        if (skeletonAnimation && !daijiName.empty() &&
            skeletonAnimation->currentAnimationName(0) == daijiName)
            PlayThen(daijiZhayanName, daijiName);
        lastBlinkTime = now;
    }
}

namespace {
const engine::Registrar<DinoSkelController> regSkel("DinoSkelController", [](auto& t) {
    t.field("isMute", &DinoSkelController::isMute)
        .field("canDaijiAnimation", &DinoSkelController::canDaijiAnimation)
        .field("longActInterval", &DinoSkelController::longActInterval)
        .field("shortActInterval", &DinoSkelController::shortActInterval)
        .field("idleName", &DinoSkelController::idleName)
        .field("driveName", &DinoSkelController::driveName)
        .field("surpriseName", &DinoSkelController::surpriseName)
        .field("driveSurpriseName", &DinoSkelController::driveSurpriseName)
        .field("happyName", &DinoSkelController::happyName)
        .field("driveHappyName", &DinoSkelController::driveHappyName)
        .field("beHitName", &DinoSkelController::beHitName)
        .field("idleBlinkName", &DinoSkelController::idleBlinkName)
        .field("driveBlinkName", &DinoSkelController::driveBlinkName)
        .field("angryName", &DinoSkelController::angryName)
        .field("driveAngryName", &DinoSkelController::driveAngryName)
        .field("longIdleName", &DinoSkelController::longIdleName)
        .field("longWaitName", &DinoSkelController::longWaitName);
    // The key "PlayImpact" leads to PlayImpactDefault, so a call by name does not reach the
    // version with two arguments directly.
    t.method("SetIdle", &DinoSkelController::SetIdle)
        .method("SetDrive", &DinoSkelController::SetDrive)
        .method("PlayHappy", &DinoSkelController::PlayHappy)
        .method("PlaySurprise", &DinoSkelController::PlaySurprise)
        .method("PlayAngry", &DinoSkelController::PlayAngry)
        .method("PlayImpact", &DinoSkelController::PlayImpactDefault)
        .method("DisableLongIdle", &DinoSkelController::DisableLongIdle)
        .method("EnableLongIdle", &DinoSkelController::EnableLongIdle)
        .method("PlayLongIdle", &DinoSkelController::PlayLongIdle)
        .method("PlayBlink", &DinoSkelController::PlayBlink);
});
const engine::Registrar<DinoController_Others> regOthers("DinoController_Others", [](auto& t) {
    t.field("shortActInterval", &DinoController_Others::shortActInterval)
        .field("daijiName", &DinoController_Others::daijiName)
        .field("daijiZhayanName", &DinoController_Others::daijiZhayanName)
        .field("kaicheName", &DinoController_Others::kaicheName)
        .field("kaixinName", &DinoController_Others::kaixinName)
        .field("jiaolvName", &DinoController_Others::jiaolvName)
        .field("waveName", &DinoController_Others::waveName);
    // "PlayHappy" is a key in both registrations, each bound to the method of its own class.
    t.method("StartDriving", &DinoController_Others::StartDriving)
        .method("PlayDriveLoop", &DinoController_Others::PlayDriveLoop)
        .method("PlayHappy", &DinoController_Others::PlayHappy)
        .method("PlayWave", &DinoController_Others::PlayWave)
        .method("PlayAnxious", &DinoController_Others::PlayAnxious);
});
}  // namespace

}  // namespace game
