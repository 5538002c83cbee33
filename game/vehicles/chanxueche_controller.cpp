/*
 * Polls one static amount each frame and derives both the clearing state and the spray rate from
 * it, so other objects drive the show just by writing a number. State changes pass through
 * SetCleanState, which runs the begin or end steps once per change; those steps set the animator,
 * the blade tweens and a named sound routine. Awake fills the Car and body handles that the drive
 * commands use. The public commands are registered by name at the end.
 */
#include "game/vehicles/chanxueche_controller.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/data/registry.h"
#include "engine/tween/control.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/vehicles/car.h"
#include "game/vehicles/vehicle_common.h"

namespace game {

using C = ChanxuecheController::CleanState;

float ChanxuecheController::emissionAmount = 0;

void ChanxuecheController::Awake() {
    m_car = engine::Handle<Car>(gameObject().getComponent<Car>());
    bodyRig = engine::Handle<engine::Rigidbody2D>(gameObject().getComponent<engine::Rigidbody2D>());
}

void ChanxuecheController::Start() {
    for (auto& p : planes)
        if (p) p->sortingOrder = kPlaneSortingOrder;
    emissionAmount = 0;
}

// The comparison comes before the countdown, so a written 40 is still exactly 40 when tested.
// Repeated contacts write 40 again, which only prolongs the show because the state is already set.
// A larger whole amount starts the show once its countdown passes 40; 30 gives spray without it.
void ChanxuecheController::Update() {
    // Exact values on purpose: the level objects write 40, the run-down ends on 0.
    if (emissionAmount == kContactAmount)
        SetCleanState(C::StartCleanSnow);
    else if (emissionAmount == 0)
        SetCleanState(C::StopCleanSnow);
    // After a contact the stored values run 39, 38 and so on to 0, counted in frames rather than
    // seconds. The lower clamp then holds the amount at 0, so the test for 0 stays true until the
    // next write.
    emissionAmount = std::clamp(emissionAmount - 1, 0.0f, kMaxAmount);
    for (auto* p : {m_particleFront.get(), m_particleBack.get()})
        if (p) p->rateOverTime = emissionAmount;
}

// The early return keeps the per-frame calls from restarting tweens and sounds. As cleanState
// begins as StopCleanSnow, the zero amount after Start does not play the ending sound.
void ChanxuecheController::SetCleanState(CleanState state) {
    if (state == cleanState) return;
    if (state == C::StopCleanSnow)
        EndSnowClearing();
    else if (state == C::StartCleanSnow)
        BeginSnowClearing();
    cleanState = state;
}

void ChanxuecheController::BeginSnowClearing() {
    if (ani_chanxueji) ani_chanxueji->SetBool("CreateSnow", true);
    SetBladeRaised(false);
    if (gameObject().activeInHierarchy()) StartRoutine("IE_SnowClearSound", IE_SnowClearSound());
}

// The sound routine is stopped before the clips. Otherwise it could see the start clip end and
// launch the "snow_rem" loop after the clearing is over.
void ChanxuecheController::EndSnowClearing() {
    if (ani_chanxueji) ani_chanxueji->SetBool("CreateSnow", false);
    SetBladeRaised(true);
    StopRoutine("IE_SnowClearSound");
    if (auto* a = VehicleCommon::Audio()) {
        a->StopLater("snow_rem_start", 0, false);
        a->StopLater("snow_rem", kSnowRemFade, false);
        a->Play("snow_rem_down", false, 1, 1);
    }
}

// Angles are local: raised gives 20 and -7 degrees, lowered gives 0 for both. Killing the running
// rotation first lets a quick reversal turn back from the present angle without two tweens
// competing.
void ChanxuecheController::SetBladeRaised(bool raised) {
    const std::pair<engine::GameObject*, float> joints[] = {{node1.get(), raised ? kNode1Raised : 0},
                                                            {node2.get(), raised ? kNode2Raised : 0}};
    for (auto [node, angle] : joints) {
        if (!node) continue;
        engine::tween::kill(*node, engine::Channel::Rotation);
        engine::tween::rotateZ(*node, angle, kBladeTime, engine::RotateMode::Fast, engine::Space::Self);
    }
}

// Plays the start clip to its end, then the loop. The audio manager is fetched again after each
// wait because it may have gone meanwhile; in that case the routine ends without starting the
// loop.
engine::Routine ChanxuecheController::IE_SnowClearSound() {
    auto* a = VehicleCommon::Audio();
    if (!a) co_return;
    a->StopLater("snow_rem_down", 0, false);
    a->Play("snow_rem_start", false, 1, 1);
    while ((a = VehicleCommon::Audio()) && a->IsPlaying("snow_rem_start"))
        co_await engine::WaitForFixedUpdate{};
    if (a) a->Play("snow_rem", true, 1, 1);
}

void ChanxuecheController::SetSprayColor(engine::Color c) {
    for (auto* p : {m_particleFront.get(), m_particleBack.get()})
        if (p) p->startColor = c;
}

// Mud changes the spray colour and the animator flag only; cleanState and the spray rate carry on
// as they were.
void ChanxuecheController::EnterMud() {
    SetSprayColor(kMudColor);
    if (ani_chanxueji) ani_chanxueji->SetBool("OnMud", true);
}

void ChanxuecheController::LeaveMud() {
    SetSprayColor(engine::Color::white());
    if (ani_chanxueji) ani_chanxueji->SetBool("OnMud", false);
}

void ChanxuecheController::TransformSnows() {
    for (const auto* list : {&skel_snowsFirst, &skel_snowSecond})
        for (auto& s : *list)
            if (s) s->SetAnimation(0, "2-transform", false);
}

void ChanxuecheController::ShowFirstSnows() {
    if (gameObject().activeInHierarchy())
        StartRoutine("IE_FirstSnowsAppear", IE_SnowsAppear(skel_snowsFirst));
}

void ChanxuecheController::ShowSecondSnows() {
    if (gameObject().activeInHierarchy())
        StartRoutine("IE_SecondSnowsAppear", IE_SnowsAppear(skel_snowSecond));
}

engine::Routine ChanxuecheController::IE_SnowsAppear(
    std::vector<engine::Handle<engine::SkeletonAnimation>> piles) {
    // The list was taken by value, so the routine owns its handles across the waits. An empty slot
    // still costs its random pause; ten piles wait about 2 seconds at most in total.
    for (auto& s : piles) {
        if (s) s->SetAnimation(0, "1-appear", false);
        co_await engine::WaitForSeconds(engine::Random::range(0.0f, kPileGap));
    }
}

// Reusable, since the token is shrunk and not destroyed. The old scale tween must be killed before
// the size is reset, or it would go on overwriting the new start size of 1.
void ChanxuecheController::PopCollectSprite() {
    if (!collectSprite) return;
    engine::tween::kill(*collectSprite, engine::Channel::Scale);
    collectSprite->transform().setLocalScale({1, 1, 1});
    engine::tween::scale(*collectSprite, 0.0f, kTokenTime);
}

void ChanxuecheController::HaltNow() {
    if (bodyRig) bodyRig->setVelocity({0, 0});
    if (m_car) m_car->StopWheelSpin();
}

void ChanxuecheController::PushDown() {
    if (bodyRig) bodyRig->AddForce({0, -100});
}

void ChanxuecheController::DisableTouch() {
    if (m_car) m_car->SetTouchInput(false);
}

void ChanxuecheController::EnableTouch() {
    if (m_car) m_car->SetTouchInput(true);
}

void ChanxuecheController::DriveRight() {
    if (m_car) m_car->SetMoveState(Car::CarMoveState::RightMove);
}

void ChanxuecheController::BrakeAndDisableTouch() {
    if (!m_car) return;
    m_car->SetMoveState(Car::CarMoveState::Brake);
    m_car->SetTouchInput(false);
}

namespace {
// Each string is the key under which the registry holds a member, separate from the C++
// identifier, so both must be considered when renaming.
const engine::Registrar<ChanxuecheController> reg("ChanxuecheController", [](auto& t) {
    t.field("m_particleFront", &ChanxuecheController::m_particleFront)
        .field("m_particleBack", &ChanxuecheController::m_particleBack)
        .field("node1", &ChanxuecheController::node1)
        .field("node2", &ChanxuecheController::node2)
        .field("ani_chanxueji", &ChanxuecheController::ani_chanxueji)
        .field("planes", &ChanxuecheController::planes)
        .field("skel_snowsFirst", &ChanxuecheController::skel_snowsFirst)
        .field("skel_snowSecond", &ChanxuecheController::skel_snowSecond)
        .field("collectSprite", &ChanxuecheController::collectSprite);
    t.method("HaltNow", &ChanxuecheController::HaltNow)
        .method("EnterMud", &ChanxuecheController::EnterMud)
        .method("LeaveMud", &ChanxuecheController::LeaveMud)
        .method("TransformSnows", &ChanxuecheController::TransformSnows)
        .method("ShowFirstSnows", &ChanxuecheController::ShowFirstSnows)
        .method("ShowSecondSnows", &ChanxuecheController::ShowSecondSnows)
        .method("PopCollectSprite", &ChanxuecheController::PopCollectSprite)
        .method("PushDown", &ChanxuecheController::PushDown)
        .method("DisableTouch", &ChanxuecheController::DisableTouch)
        .method("EnableTouch", &ChanxuecheController::EnableTouch)
        .method("DriveRight", &ChanxuecheController::DriveRight)
        .method("BrakeAndDisableTouch", &ChanxuecheController::BrakeAndDisableTouch);
});
}  // namespace

}  // namespace game
