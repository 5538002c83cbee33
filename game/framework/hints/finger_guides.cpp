/*
 * Animates the hint hands with tweens and timed routines. Both kinds scale their hands to zero in
 * Start, wait kAppearDelay through Invoke, then grow them and launch their routine from Appear.
 * The tap plays its tweeners once, while the swipe repeats until its routine is stopped from
 * outside. Object and tweener handles may be empty, so the steps test them before use. The codec
 * at the end turns the swipe's MyFinger entries into JSON objects and back.
 */
#include "game/framework/hints/finger_guides.h"

#include "engine/core/runtime.h"
#include "engine/data/registry.h"

namespace game {

namespace {
constexpr engine::Vec3 kOne{1, 1, 1};
constexpr engine::Vec3 kZero{0, 0, 0};

// Half a second to full size; the callers' Start has set the scale to zero, so the hand comes up
// from nothing.
void growIn(engine::GameObject& obj) {
    engine::TweenScale::Begin(obj, 0.5f, kOne)->method = engine::TweenMethod::EaseInOut;
}

// Plays whichever of the two tweeners the object carries, so a part with only one of them, or an
// empty slot, needs no special case.
void playForward(engine::GameObject* obj) {
    if (!obj) return;
    if (auto* s = obj->getComponent<engine::TweenScale>()) s->PlayForward();
    if (auto* a = obj->getComponent<engine::TweenAlpha>()) a->PlayForward();
}
}  // namespace

void FingerGuideBase::FadeOutAndDestroy() {
    // Rebuilt on each call, so a second call does not list the same sprites twice.
    renderers.clear();
    for (auto* r : gameObject().getComponentsInChildren<engine::SpriteRenderer>(true)) {
        renderers.emplace_back(r);
        engine::TweenAlpha::Begin(r->gameObject(), kFadeTime, 0);
    }
    // The delay equals the fade time, so the object goes when its sprites have reached alpha 0.
    engine::Destroy(&gameObject(), kFadeTime);
}

// ---- tapping hand ----

void FingerGuideClick::Start() {
    transform().setLocalScale(kZero);
    // The method is given by name, so renaming Appear means changing this string too.
    Invoke("Appear", kAppearDelay);
}

void FingerGuideClick::Appear() {
    growIn(gameObject());
    StartRoutine("IE_Click", IE_Click());
}

engine::Routine FingerGuideClick::IE_Click() {
    // Matches the half second of growIn, which Appear starts just before this routine, so the tap
    // begins with the hand at full size.
    co_await engine::WaitForSeconds(0.5f);
    if (finger) finger->PlayForward();
    playForward(fingerPoint.get());
    playForward(circular1.get());
    playForward(circular2.get());
}

// ---- swiping hands ----

void FingerGuideSlide::Start() {
    for (auto& f : myFinger) {
        if (f.hand) f.hand->transform().setLocalScale(kZero);
        // Sets the world rotation, not the local one, so the finger's parent stands upright
        // however the objects above it are turned.
        if (f.finger && f.finger->parent()) f.finger->parent()->transform().setRotation(engine::Quat{});
    }
    Invoke("Appear", kAppearDelay);
}

void FingerGuideSlide::Appear() {
    for (auto& f : myFinger) {
        if (f.hand) growIn(*f.hand);
        if (f.depthTween) {
            // Overwrites the tweener's own end point and time, so both follow this component's
            // fields; with the defaults it goes to (0, 3, 0) in 1 s.
            f.depthTween->to = {0, depth, 0};
            f.depthTween->duration = duration;
        }
    }
    StartRoutine("IE_Slide", IE_Slide());
}

engine::Routine FingerGuideSlide::IE_Slide() {
    // One round with two hands and duration 1: press at 0.5 s, touch point at 0.6 s, first swipe
    // at 0.9 s, second at 1.1 s, reset at 2.3 s.
    for (;;) {
        // In the first round this waits out the grow-in; in later rounds it is the rest between
        // swipes.
        co_await engine::WaitForSeconds(0.5f);
        for (auto& f : myFinger)  // the press
            if (f.finger) engine::TweenScale::Begin(*f.finger, 0.2f, {0.85f, 0.85f, 0.85f});
        // Shorter than the 0.2 s press, so the touch point starts to show while the finger is
        // still going down.
        co_await engine::WaitForSeconds(0.1f);
        for (auto& f : myFinger)  // the touch point shows
            if (f.fingerPoint) engine::TweenScale::Begin(*f.fingerPoint, 0.2f, kOne);
        co_await engine::WaitForSeconds(0.3f);
        // This loop suspends between hands, so it counts by index and fetches the entry anew each
        // turn; an iterator held over the wait would break if the vector changed.
        for (size_t i = 0; i < myFinger.size(); ++i) {
            MyFinger& f = myFinger[i];
            if (f.hand)
                engine::TweenPosition::Begin(*f.hand, duration, {length, 0, 0})->method =
                    engine::TweenMethod::EaseInOut;
            if (f.depthTween) f.depthTween->PlayForward();
            // Also runs after the last hand, which gives the last swipe 0.2 s to spare before the
            // reset.
            co_await engine::WaitForSeconds(kNextHandDelay);
        }
        co_await engine::WaitForSeconds(duration);
        ResetFingers();
    }
}

// Undoes one round so the next can start from the same state. The hands' own scale is left alone,
// so they stay grown and only jump back to their start position.
void FingerGuideSlide::ResetFingers() {
    for (auto& f : myFinger) {
        if (f.hand) f.hand->transform().setLocalPosition(kZero);
        if (f.depthTween) f.depthTween->ResetToBeginning();
        if (f.finger) f.finger->transform().setLocalScale(kOne);
        if (f.fingerPoint) f.fingerPoint->transform().setLocalScale(kZero);
    }
}

namespace {
const engine::Registrar<FingerGuideBase> regBase("FingerGuideBase", [](auto& t) {
    t.method("Appear", &FingerGuideBase::Appear);
    t.method("FadeOutAndDestroy", &FingerGuideBase::FadeOutAndDestroy);
});
const engine::Registrar<FingerGuideClick> regClick("FingerGuideClick", [](auto& t) {
    t.template base<FingerGuideBase>();
    t.field("finger", &FingerGuideClick::finger)
        .field("fingerPoint", &FingerGuideClick::fingerPoint)
        .field("circular1", &FingerGuideClick::circular1)
        .field("circular2", &FingerGuideClick::circular2);
});
const engine::Registrar<FingerGuideSlide> regSlide("FingerGuideSlide", [](auto& t) {
    t.template base<FingerGuideBase>();
    t.field("length", &FingerGuideSlide::length)
        .field("depth", &FingerGuideSlide::depth)
        .field("duration", &FingerGuideSlide::duration)
        .field("myFinger", &FingerGuideSlide::myFinger);
    t.method("ResetFingers", &FingerGuideSlide::ResetFingers);
});
}  // namespace

}  // namespace game

void engine::FieldCodec<game::MyFinger>::read(game::MyFinger& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) throw FieldError("expected {\"hand\", \"depthTween\", \"finger\", \"fingerPoint\"}");
    // Filled apart and assigned at the end, so an error thrown midway leaves v as it was. Keys may
    // be left out and keep their default handle, but an unknown key is an error, so a misspelt
    // name does not pass unnoticed.
    game::MyFinger f;
    for (auto& [k, val] : j.items()) {
        if (k == "hand")
            FieldCodec<Handle<GameObject>>::read(f.hand, val, ctx);
        else if (k == "depthTween")
            FieldCodec<Handle<TweenPosition>>::read(f.depthTween, val, ctx);
        else if (k == "finger")
            FieldCodec<Handle<GameObject>>::read(f.finger, val, ctx);
        else if (k == "fingerPoint")
            FieldCodec<Handle<GameObject>>::read(f.fingerPoint, val, ctx);
        else
            throw FieldError("unknown finger entry '" + k + "'");
    }
    v = f;
}

// Writes all four keys, with empty handles included; the names must stay the same as those in
// read, which refuses others.
engine::Json engine::FieldCodec<game::MyFinger>::write(const game::MyFinger& v, SaveContext& ctx) {
    return {{"hand", FieldCodec<Handle<GameObject>>::write(v.hand, ctx)},
            {"depthTween", FieldCodec<Handle<TweenPosition>>::write(v.depthTween, ctx)},
            {"finger", FieldCodec<Handle<GameObject>>::write(v.finger, ctx)},
            {"fingerPoint", FieldCodec<Handle<GameObject>>::write(v.fingerPoint, ctx)}};
}
