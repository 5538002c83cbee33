/*
 * Drives the bottle-making machine with timed routines that start tweens and then wait for them.
 * StartMachine launches a one-way sequence that ends with the injectors filled and the mould
 * beneath them; after that, Inject launches one routine per shot. The shots share the records in
 * m_injectors, where canInjectTimes and isOperating decide whether another shot may begin. Start
 * has to run before the first shot, since it stores the full counts against which HeadY and
 * LiquidScale measure progress. The shot that finds every count used up calls the endAction
 * callbacks through RaiseEnd.
 */
#include "game/levels/businesszoneendrecycle/model_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/registry.h"
#include "engine/data/scene_file.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/paths/point_path.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"

namespace game {

using engine::Space;
using engine::WaitForSeconds;

float ModelController::HeadY(int done, int total) {
    if (total <= 0) return kHeadEmpty;
    return kHeadEmpty * static_cast<float>(std::clamp(done, 0, total)) / static_cast<float>(total);
}

// The counterpart of HeadY for the liquid: with two shots the scale goes 3.2, 1.6, 0.
float ModelController::LiquidScale(int done, int total) {
    if (total <= 0) return 0;
    return kLiquidFull * (1 - static_cast<float>(std::clamp(done, 0, total)) / static_cast<float>(total));
}

void ModelController::Start() {
    transform().setPosition(kParked);
    if (node1) node1->transform().setLocalPosition(kNozzleUp);
    if (model) model->transform().setLocalPosition(kMouldAway);
    // Shots change canInjectTimes in place, so the starting counts are kept apart here. Clearing
    // first keeps the list matched index for index with m_injectors, and a negative count is
    // stored as 0.
    m_filledWith.clear();
    for (const auto& inj : m_injectors) m_filledWith.push_back(std::max(0, inj.canInjectTimes));
}

// An index outside the list, or a call before Start, gives 0, which HeadY and LiquidScale treat as
// an empty injector.
int ModelController::ShotsOf(int index) const {
    if (index < 0 || index >= static_cast<int>(m_filledWith.size())) return 0;
    return m_filledWith[static_cast<size_t>(index)];
}

void ModelController::StartMachine() {
    if (m_started) return;
    m_started = true;
    StartRoutine("IE_RunMachine", IE_RunMachine());
}

// The waits add up to 11.5 seconds, and the last mould move runs one second beyond the end of the
// routine. Each wait is matched to the tweens before it, so a changed duration needs its wait
// changed too.
engine::Routine ModelController::IE_RunMachine() {
    MgrAudio& audio = App::Audio();
    audio.Play("robot_move_bottle", false, 1, 1);
    engine::tween::moveX(gameObject(), kInPlaceX, 2, Space::Self);
    co_await WaitForSeconds(2);

    if (node1) engine::tween::moveY(*node1, kNozzleDownY, 1.5f, Space::Self);
    co_await WaitForSeconds(1.5);

    engine::SequenceHandle suck;
    if (bubbleCircle) {
        std::vector<engine::Vec3> points;
        if (engine::PointPath* path = engine::PointPath::find(kBubblePath))
            points = path->worldPoints();
        else
            engine::Log::warning("ModelController: no point path \"" + std::string(kBubblePath) +
                                 "\"; the bubble stays put");
        // Puts the bubble at the start of the path before it grows, so that the first pass doesn't
        // begin wherever the scene left it. Without points it only grows in place.
        if (!points.empty()) bubbleCircle->transform().setPosition(points.front());
        suck = engine::tween::sequence();
        suck.append(engine::tween::scale(*bubbleCircle, engine::Vec3{0.5f, 0.5f, 0.5f}, 0.5f)
                        .startAt(engine::Vec3{0, 0, 0}));
        if (!points.empty())
            suck.append(engine::tween::path(*bubbleCircle, points, 1).ease(engine::Ease::Linear));
        suck.loops(engine::kInfiniteLoops, engine::LoopType::Restart).id(kSuckWater);
    }
    // With a path, one bubble loop takes 0.5 + 1 = 1.5 seconds, so the sound falls on the moment
    // when the bubble is full size and sets off.
    InvokeRepeating("PlayBubbleSound", 0.5f, 1.5f);
    // Six seconds is also the time until the suction is stopped: 1 + 2 + 2 + 1.
    if (waterInPotPoint) engine::tween::moveY(*waterInPotPoint, kPotLevelY, 6, Space::Self);
    co_await WaitForSeconds(1);

    Plunge(0);
    co_await WaitForSeconds(2);
    Plunge(1);
    co_await WaitForSeconds(2);
    Plunge(2);
    co_await WaitForSeconds(1);

    engine::tween::kill(kSuckWater, true);
    CancelInvoke("PlayBubbleSound");
    // The mould slides in at its low height first and is raised under the injectors only after
    // this move is over.
    if (model) engine::tween::moveX(*model, 0, 2, Space::Self);
    audio.Play("bottle_three_robot", false, 1, 1);
    co_await WaitForSeconds(2);

    if (model) engine::tween::moveY(*model, kMouldUnderY, 1, Space::Self);
}

void ModelController::PlayBubbleSound() { App::Audio().PlayDetached("bister_appear", 1, 1); }

// Only moves the head and the liquid to their full pose; the shot count is left alone. The index
// test covers a list with fewer than three entries.
void ModelController::Plunge(int index) {
    if (index < 0 || index >= static_cast<int>(m_injectors.size())) return;
    PlasticInjector& inj = m_injectors[static_cast<size_t>(index)];
    if (inj.head) engine::tween::moveY(*inj.head, kHeadFull, 1.5f, Space::Self);
    if (inj.plasticLiquid) engine::tween::scaleY(*inj.plasticLiquid, kLiquidFull, 1.5f);
    App::Audio().PlayDetached("plunger", 1, 1);
}

// A call for a busy or empty injector is dropped, not queued. Nothing here checks that the machine
// has filled the injectors, so the caller has to hold input back until then.
void ModelController::Inject(int index) {
    if (index < 0 || index >= static_cast<int>(m_injectors.size())) return;
    // The record is changed in place: its count and its busy flag are what the next call sees.
    PlasticInjector& inj = m_injectors[static_cast<size_t>(index)];
    if (inj.canInjectTimes <= 0 || inj.isOperating) return;
    StartRoutine(IE_Inject(index));
}

engine::Routine ModelController::IE_Inject(int index) {
    // This reference is used across all the waits below, so m_injectors must not be resized while
    // a shot is running.
    PlasticInjector& inj = m_injectors[static_cast<size_t>(index)];
    App::Audio().PlayDetached("press_water", 1, 1);
    inj.isOperating = true;
    // Counted before the pose is worked out, so that done includes this shot: with 2 shots the
    // first leaves 1, done is 1 and the head goes to -0.9.
    inj.canInjectTimes -= 1;
    const int total = ShotsOf(index);
    const int done = total - inj.canInjectTimes;
    if (inj.head) engine::tween::moveY(*inj.head, HeadY(done, total), kShotSeconds, Space::Self);
    if (inj.plasticLiquid) engine::tween::scaleY(*inj.plasticLiquid, LiquidScale(done, total), kShotSeconds);
    if (engine::SpriteRenderer* out = inj.plasticLiquidOutside.get()) {
        engine::tween::fade(*out, 1, 0.1f);
        // The last shot left the outflow at its full length, so it goes back to zero height before
        // growing to 2.5 again.
        out->size = {0.6f, 0};
        engine::tween::drawnSize(*out, engine::Vec2{0.6f, 2.5f}, 1);
    }
    co_await WaitForSeconds(kShotSeconds);

    engine::Handle<engine::GameObject> bottle;
    // The scene's bottle serves as the pattern and stays where it is; each shot makes a copy. If
    // there is none, the shot still counts and the routine runs on.
    if (inj.skel_bottle) {
        engine::GameObject* copy =
            engine::Instantiate(inj.skel_bottle->gameObject(), newBottleParent.get(), true);
        if (copy) {
            copy->setActive(true);
            bottle = engine::Handle<engine::GameObject>(copy);
            if (auto* skel = copy->getComponent<engine::SkeletonAnimation>())
                skel->SetAnimation(0, inj.bottleAnimationName, false);
        }
    }
    App::Audio().PlayDetached("bottle_model", 1, 1);
    co_await WaitForSeconds(kDropAfter);

    if (bottle) {
        if (auto* c = bottle->getComponent<engine::Collider2D>()) c->setEnabled(true);
        auto* body = bottle->getComponent<engine::Rigidbody2D>();
        if (!body) body = bottle->addComponent<engine::Rigidbody2D>();
        body->bodyType = engine::RigidbodyType2D::Dynamic;
    }
    // Counts fall at the start of a shot, so of two overlapping last shots the earlier one already
    // sees every injector empty here. It raises the end 2.333 seconds after it began, and
    // isFinished stops the later one from raising it again.
    if (!isFinished && AllInjectorsEmpty()) RaiseEnd();
    co_await WaitForSeconds(delayTime);

    if (engine::SpriteRenderer* out = inj.plasticLiquidOutside.get()) engine::tween::fade(*out, 0, 0.4f);
    co_await WaitForSeconds(0.5);
    // The injector is free again only after the outflow has faded, which takes 0.4 of the last 0.5
    // seconds. With the default delayTime it is busy for 1 + 1.333 + 1 + 0.5 = 3.833 seconds.
    inj.isOperating = false;
}

bool ModelController::AllInjectorsEmpty() const {
    return std::none_of(m_injectors.begin(), m_injectors.end(),
                        [](const auto& i) { return i.canInjectTimes > 0; });
}

void ModelController::RaiseEnd() {
    // Set before the handlers run, so that nothing they set off can raise the end a second time.
    isFinished = true;
    const auto handlers = endAction;  // a handler may add or clear
    for (const auto& fn : handlers)
        if (fn) fn();
}

namespace {
const engine::Registrar<ModelController> reg("ModelController", [](auto& t) {
    t.field("m_injectors", &ModelController::m_injectors)
        .field("node1", &ModelController::node1)
        .field("model", &ModelController::model)
        .field("bubbleCircle", &ModelController::bubbleCircle)
        .field("waterInPotPoint", &ModelController::waterInPotPoint)
        .field("newBottleParent", &ModelController::newBottleParent)
        .field("delayTime", &ModelController::delayTime);
    t.method("PlayBubbleSound", &ModelController::PlayBubbleSound);
    // Reports the first bad record by its index, counted from 0. An empty list passes here and is
    // caught by the minimum of three below, the number IE_RunMachine plunges.
    t.check("m_injectors", [](const ModelController& m) -> std::optional<std::string> {
        for (size_t i = 0; i < m.m_injectors.size(); ++i) {
            const PlasticInjector& inj = m.m_injectors[i];
            const std::string at = "entry " + std::to_string(i);
            if (!inj.head || !inj.plasticLiquid || !inj.plasticLiquidOutside)
                return at + " lacks its head, liquid or outflow";
            if (!inj.skel_bottle) return at + " has no bottle to copy (skel_bottle)";
            if (inj.canInjectTimes < 1)
                return at + " has no shot to give (canInjectTimes " + std::to_string(inj.canInjectTimes) +
                       ")";
        }
        return std::nullopt;
    });
    t.minSize("m_injectors", 3).required("node1").required("model").required("bubbleCircle");
});
}  // namespace

}  // namespace game

void engine::FieldCodec<game::PlasticInjector>::read(game::PlasticInjector& v, const Json& j,
                                                     LoadContext& ctx) {
    if (!j.is_object()) throw FieldError("expected an injector record");
    // Filled apart from v, so an error thrown halfway leaves v as it was. Keys that are absent
    // keep their defaults, such as 2 for canInjectTimes.
    game::PlasticInjector r;
    for (auto& [k, val] : j.items()) {
        if (k == "head")
            FieldCodec<Handle<GameObject>>::read(r.head, val, ctx);
        else if (k == "plasticLiquid")
            FieldCodec<Handle<GameObject>>::read(r.plasticLiquid, val, ctx);
        else if (k == "plasticLiquidOutside")
            FieldCodec<Handle<SpriteRenderer>>::read(r.plasticLiquidOutside, val, ctx);
        else if (k == "leftModel")
            FieldCodec<Handle<GameObject>>::read(r.leftModel, val, ctx);
        else if (k == "rightModel")
            FieldCodec<Handle<GameObject>>::read(r.rightModel, val, ctx);
        else if (k == "canInjectTimes")
            FieldCodec<int>::read(r.canInjectTimes, val, ctx);
        else if (k == "skel_bottle")
            FieldCodec<Handle<SkeletonAnimation>>::read(r.skel_bottle, val, ctx);
        else if (k == "bottleAnimationName")
            FieldCodec<std::string>::read(r.bottleAnimationName, val, ctx);
        else
            throw FieldError("unknown injector entry '" + k + "'");
    }
    v = r;
}

// The keys have to match those in read, which throws on a name it doesn't know. isOperating is
// left out because it only has meaning while a shot runs.
engine::Json engine::FieldCodec<game::PlasticInjector>::write(const game::PlasticInjector& v,
                                                              SaveContext& ctx) {
    return {{"head", FieldCodec<Handle<GameObject>>::write(v.head, ctx)},
            {"plasticLiquid", FieldCodec<Handle<GameObject>>::write(v.plasticLiquid, ctx)},
            {"plasticLiquidOutside", FieldCodec<Handle<SpriteRenderer>>::write(v.plasticLiquidOutside, ctx)},
            {"leftModel", FieldCodec<Handle<GameObject>>::write(v.leftModel, ctx)},
            {"rightModel", FieldCodec<Handle<GameObject>>::write(v.rightModel, ctx)},
            {"canInjectTimes", v.canInjectTimes},
            {"skel_bottle", FieldCodec<Handle<SkeletonAnimation>>::write(v.skel_bottle, ctx)},
            {"bottleAnimationName", v.bottleAnimationName}};
}
