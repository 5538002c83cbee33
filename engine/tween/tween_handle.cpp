/*
 * Lets game code configure and control a tween through a weak pointer. Option calls resolve it
 * with live(), change the fields of the running object and return a handle for chaining; on an
 * empty or finished handle they change nothing. Endpoint options pass through beforeStart(),
 * because the tween reads them only once, when it starts. Sequence calls forward the appended
 * items to the Sequence behind the handle.
 */
#include "engine/tween/tween_handle.h"

#include "engine/core/log.h"
#include "engine/tween/property_tween.h"
#include "engine/tween/sequence.h"

namespace engine {

// ---- TweenOps ----

template <class Self>
TweenBase* TweenOps<Self>::live() const {
    // The lock is released on return, so the raw pointer is for immediate use only. Don't hold it
    // across anything that can run callbacks or end the tween, since it may be freed then.
    auto p = ptr_.lock();
    return p && !p->dead() ? p.get() : nullptr;  // the system keeps a live tween alive
}

template <class Self>
bool TweenOps<Self>::isActive() const {
    TweenBase* t = live();
    return t && t->lifeOk();
}

template <class Self>
bool TweenOps<Self>::isPlaying() const {
    TweenBase* t = live();
    return t && t->lifeOk() && !t->paused;
}

template <class Self>
void TweenOps<Self>::kill(bool complete) const {
    if (auto p = ptr_.lock()) p->kill(complete);  // keeps it alive through its callbacks
}

template <class Self>
void TweenOps<Self>::pause() const {
    if (TweenBase* t = live()) t->paused = true;
}

template <class Self>
void TweenOps<Self>::play() const {
    if (TweenBase* t = live()) t->paused = false;
}

// The value is copied into the countdown by the first update and again by a rewind; a change in
// between does not alter the wait already running.
template <class Self>
Self TweenOps<Self>::delay(float seconds) const {
    if (TweenBase* t = live()) t->delay = seconds;
    return self();
}

template <class Self>
Self TweenOps<Self>::loops(int count, LoopType type) const {
    if (TweenBase* t = live()) {
        // Every negative count is stored as kInfiniteLoops and 0 becomes 1: loops(-5) never ends
        // by itself, loops(0) runs once.
        t->loops = count < 0 ? kInfiniteLoops : std::max(count, 1);
        t->loopType = type;
    }
    return self();
}

template <class Self>
Self TweenOps<Self>::id(std::string id) const {
    if (TweenBase* t = live()) t->id = std::move(id);
    return self();
}

template <class Self>
Self TweenOps<Self>::update(UpdateMode mode) const {
    if (TweenBase* t = live()) t->mode = mode;
    return self();
}

template <class Self>
Self TweenOps<Self>::target(const GameObject& obj) const {
    if (TweenBase* t = live()) t->target = Handle<GameObject>(obj);
    return self();
}

// There is one slot, so a second call replaces the earlier function together with its owner. The
// owner also counts in lifeOk(): its death ends the tween even while the target lives.
template <class Self>
Self TweenOps<Self>::onComplete(const Object& owner, std::function<void()> fn) const {
    if (TweenBase* t = live()) t->onComplete = {Handle<Object>(owner), std::move(fn)};
    return self();
}

template <class Self>
Self TweenOps<Self>::onUpdate(const Object& owner, std::function<void()> fn) const {
    if (TweenBase* t = live()) t->onUpdate = {Handle<Object>(owner), std::move(fn)};
    return self();
}

// The member templates are defined only in this source file, and the header declares these
// instantiations extern. A new handle type deriving from TweenOps needs its own pair of lines, or
// its calls will not link.
template class TweenOps<TweenHandle>;
template class TweenOps<SequenceHandle>;

// ---- TweenHandle ----

TweenHandle TweenHandle::ease(Ease e) const {
    if (TweenBase* t = live()) {
        t->ease = e;
        // A curve takes precedence over the enum in eased(), so one left in place would hide the
        // new ease.
        t->curve = nullptr;
    }
    return *this;
}

// Passing an empty curve brings the stored enum ease back into use.
TweenHandle TweenHandle::ease(EaseCurve curve) const {
    if (TweenBase* t = live()) t->curve = std::move(curve);
    return *this;
}

TweenHandle TweenHandle::duration(float seconds) const {
    // The cast yields null for a sequence, which is then left unchanged. On a running tween
    // progress is elapsed_ / duration, so the value can jump: 0.5 s into a 1 s tween is halfway,
    // but a quarter once the duration becomes 2.
    if (auto* t = dynamic_cast<Tweener*>(live())) {
        if (t->nested())
            Log::warning("tween: duration of a tween inside a sequence is fixed once appended");
        else
            t->duration = seconds;
    }
    return *this;
}

namespace {
// Runs f at once, so callers may capture locals by reference. A null tween is skipped without a
// warning. started() turns true only after the delay, so a waiting tween still accepts these
// options.
template <class F>
bool beforeStart(TweenBase* t, const char* what, F&& f) {
    if (!t) return false;
    if (t->started()) {
        Log::warning(std::string("tween: ") + what + " after the tween started is ignored");
        return false;
    }
    f();
    return true;
}
}  // namespace

TweenHandle TweenHandle::relative(bool on) const {
    TweenBase* t = live();
    beforeStart(t, "relative", [&] {
        // Each PropertyTweener<T> is a separate type with its own flag, so every value type is
        // tried in turn. A new animatable type needs another branch here.
        if (auto* f = dynamic_cast<PropertyTweener<float>*>(t))
            f->relative = on;
        else if (auto* v2 = dynamic_cast<PropertyTweener<Vec2>*>(t))
            v2->relative = on;
        else if (auto* v3 = dynamic_cast<PropertyTweener<Vec3>*>(t))
            v3->relative = on;
        else if (auto* c = dynamic_cast<PropertyTweener<Color>*>(t))
            c->relative = on;
        else
            Log::warning("tween: relative does not apply to this tween");
    });
    return *this;
}

// An exact type match is tried first. Failing that, a Vec2 or a float may widen to a Vec3 tween:
// from(0.5f) on a scale tween starts at (0.5, 0.5, 0.5). Other mismatches log an error and leave
// the tween as it was.
template <class T>
TweenHandle TweenHandle::setFrom(T value, bool isFrom) const {
    TweenBase* t = live();
    beforeStart(t, isFrom ? "from" : "startAt", [&] {
        auto apply = [&](auto* p, auto v) { (isFrom ? p->fromValue : p->startValue) = v; };
        if (auto* p = dynamic_cast<PropertyTweener<T>*>(t))
            apply(p, value);
        else if constexpr (std::is_same_v<T, Vec2>) {
            if (auto* p3 = dynamic_cast<PropertyTweener<Vec3>*>(t))
                apply(p3, Vec3(value));
            else
                Log::error("tween: from/startAt value type does not match the tween");
        } else if constexpr (std::is_same_v<T, float>) {
            // A number on a vector tween sets every component (uniform scale).
            if (auto* p3 = dynamic_cast<PropertyTweener<Vec3>*>(t))
                apply(p3, Vec3(value, value, value));
            else
                Log::error("tween: from/startAt value type does not match the tween");
        } else
            Log::error("tween: from/startAt value type does not match the tween");
    });
    return *this;
}

TweenHandle TweenHandle::from(float v) const { return setFrom(v, true); }
TweenHandle TweenHandle::from(Vec2 v) const { return setFrom(v, true); }
TweenHandle TweenHandle::from(Vec3 v) const { return setFrom(v, true); }
TweenHandle TweenHandle::from(Color v) const { return setFrom(v, true); }
TweenHandle TweenHandle::startAt(float v) const { return setFrom(v, false); }
TweenHandle TweenHandle::startAt(Vec2 v) const { return setFrom(v, false); }
TweenHandle TweenHandle::startAt(Vec3 v) const { return setFrom(v, false); }
TweenHandle TweenHandle::startAt(Color v) const { return setFrom(v, false); }

// ---- SequenceHandle ----

SequenceHandle::SequenceHandle(const std::shared_ptr<Sequence>& s) : TweenOps(s) {}

// The unchecked downcast relies on the constructors: a non-empty SequenceHandle can only be built
// from a shared_ptr<Sequence>.
Sequence* SequenceHandle::seq() const { return static_cast<Sequence*>(live()); }

// get() returns null once the tween has been freed, and a dead tween that is still held comes
// through too; neither is filtered before reaching the sequence.
SequenceHandle SequenceHandle::append(const TweenHandle& tween) const {
    if (Sequence* s = seq()) s->append(tween.get());
    return *this;
}

SequenceHandle SequenceHandle::append(const SequenceHandle& sequence) const {
    if (Sequence* s = seq()) s->append(sequence.get());
    return *this;
}

SequenceHandle SequenceHandle::appendInterval(float seconds) const {
    if (Sequence* s = seq()) s->appendInterval(seconds);
    return *this;
}

SequenceHandle SequenceHandle::appendCallback(const Object& owner, std::function<void()> fn) const {
    if (Sequence* s = seq()) s->appendCallback({Handle<Object>(owner), std::move(fn)});
    return *this;
}

float SequenceHandle::duration() const {
    Sequence* s = seq();
    return s ? static_cast<float>(s->duration()) : 0.0f;
}

}  // namespace engine
