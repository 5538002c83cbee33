/*
 * Runs a controller's state machine for one object. The controller is loaded on first use, so
 * parameter and Play calls work before Awake, and each change of state goes through enter. Every
 * LateUpdate advances the play time, samples the clip, fires the events passed and then tries one
 * transition. The current state index selects both the state definition and its binding, so the
 * two lists must stay the same length; the parameter values likewise run parallel to the
 * controller's parameters.
 */
#include "engine/anim/animator.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// currentStateName returns a reference, so its empty case needs a string that outlives the call.
const std::string kNoState;

const engine::Registrar<Animator> g_reg("Animator", [](auto& t) {
    t.field("controller", &Animator::controller)
        .field("updateMode", &Animator::updateMode)
        .field("speed", &Animator::speed);
});
}  // namespace

// Loads the controller when the path differs from the last one tried, and otherwise reports the
// earlier result. The path is remembered before loading, so a failed load is not repeated every
// frame.
bool Animator::ensureLoaded() {
    if (controller.path.empty()) return false;
    if (loadedFrom_ == controller.path) return data_ != nullptr;
    loadedFrom_ = controller.path;
    data_ = AnimatorControllers::get(controller.path);
    // Cleared before the null check so that a failed load leaves no state index or values from the
    // previous controller.
    state_ = -1;
    values_.clear();
    bindings_.clear();
    if (!data_) return false;
    bindings_.resize(data_->states.size());
    // Only bools take their default; triggers start unset.
    for (const AnimatorParameter& p : data_->parameters)
        values_.push_back(p.kind == AnimatorParameterKind::Bool && p.defaultValue);
    enter(data_->defaultState);
    return true;
}

// Returns -1 when no controller is loaded, or when the name is missing or belongs to the other
// kind. The const_cast allows loading on demand from const getters.
int Animator::parameterIndex(const std::string& name, AnimatorParameterKind kind) const {
    if (!const_cast<Animator*>(this)->ensureLoaded()) return -1;
    int i = data_->findParameter(name);
    if (i >= 0 && data_->parameters[i].kind == kind) return i;
    if (warned_.insert(name).second)
        Log::warning("Animator on '" + gameObject().name() + "': no " +
                     (kind == AnimatorParameterKind::Bool ? "bool" : "trigger") + " parameter '" + name +
                     "' in '" + data_->name + "'");
    return -1;
}

void Animator::SetBool(const std::string& name, bool value) {
    int i = parameterIndex(name, AnimatorParameterKind::Bool);
    if (i >= 0) values_[i] = value;
}

bool Animator::GetBool(const std::string& name) const {
    int i = parameterIndex(name, AnimatorParameterKind::Bool);
    return i >= 0 && values_[i];
}

void Animator::SetTrigger(const std::string& name) {
    int i = parameterIndex(name, AnimatorParameterKind::Trigger);
    if (i >= 0) values_[i] = true;
}

void Animator::ResetTrigger(const std::string& name) {
    int i = parameterIndex(name, AnimatorParameterKind::Trigger);
    if (i >= 0) values_[i] = false;
}

int Animator::stateIndex(const std::string& stateName) {
    if (!ensureLoaded()) {
        Log::warning("Animator on '" + gameObject().name() + "': no controller to play '" + stateName + "'");
        return -1;
    }
    int i = data_->findState(stateName);
    if (i < 0)
        Log::warning("Animator on '" + gameObject().name() + "': no state '" + stateName + "' in '" +
                     data_->name + "'");
    return i;
}

void Animator::Play(const std::string& stateName) {
    int i = stateIndex(stateName);
    if (i >= 0 && i != state_) enter(i);
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    int i = stateIndex(stateName);
    if (i < 0) return;
    const AnimationClip* clip = data_->states[i].clip.get();
    // Converts clip lengths to seconds: 0.5 of a 2 second clip starts at 1.0.
    enter(i, clip ? static_cast<double>(normalizedTime) * clip->length : 0.0);
}

const std::string& Animator::currentStateName() const {
    if (!const_cast<Animator*>(this)->ensureLoaded() || state_ < 0) return kNoState;
    return data_->states[state_].name;
}

// Not limited to 1, since the play time keeps growing past the clip's end: 5 seconds into a 2
// second clip gives 2.5.
float Animator::normalizedTime() const {
    if (!data_ || state_ < 0) return 0;
    const AnimationClip* clip = data_->states[state_].clip.get();
    return clip && clip->length > 0 ? static_cast<float>(stateTime_ / clip->length) : 0.0f;
}

// Sets the state first because binding() looks it up. A state's binding is made once and kept for
// later entries. Nothing is sampled here, so the pose changes at the next sample.
void Animator::enter(int state, double time) {
    state_ = state;
    stateTime_ = time;
    if (!binding() && data_->states[state].clip) binding().bind(data_->states[state].clip, gameObject());
}

// Takes the first transition in list order whose source, exit time and conditions all allow it.
// Without a clip the normalised time is 0, so an exit time above 0 is never reached.
bool Animator::tryTransition() {
    float norm = normalizedTime();
    for (const AnimatorTransition& t : data_->transitions) {
        if (t.from >= 0 && t.from != state_) continue;
        if (t.from < 0 && t.to == state_ && !t.toSelf) continue;
        if (t.hasExitTime && norm < t.exitTime) continue;
        bool holds = true;
        for (const AnimatorCondition& c : t.conditions)
            if (values_[c.parameter] != c.value) holds = false;
        if (!holds) continue;
        // Triggers are consumed only once every condition holds, so a transition that fails leaves
        // them set for another one or a later frame.
        for (const AnimatorCondition& c : t.conditions)
            if (data_->parameters[c.parameter].kind == AnimatorParameterKind::Trigger)
                values_[c.parameter] = false;
        enter(t.to);
        return true;
    }
    return false;
}

void Animator::Awake() { ensureLoaded(); }

void Animator::LateUpdate() {
    if (!ensureLoaded() || state_ < 0) return;
    float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    double step = static_cast<double>(dt) * speed * data_->states[state_].speed;
    double from = stateTime_;
    // With a negative speed the state rewinds and stops at its start.
    stateTime_ = std::max(0.0, stateTime_ + step);
    const AnimationClip* clip = binding().clip();
    if (clip) binding().sample(clip->clipTime(stateTime_));

    // Events may disable this animator, switch its state or destroy its object.
    Handle<Animator> self(this);
    int state = state_;
    // The handle is tested first because the other checks read members of an animator that a
    // handler may have destroyed.
    auto stillValid = [&] { return self && isActiveAndEnabled() && state_ == state; };
    // Events fire after sampling, so handlers see this frame's pose. Holding or rewinding fires
    // none.
    if (clip && step > 0) binding().fireEvents(from, stateTime_, gameObject(), stillValid);
    if (!self || !isActiveAndEnabled() || !data_ || state_ < 0) return;
    if (state_ != state) {  // an event played another state: show its first frame
        if (binding().clip()) binding().sample(binding().clip()->clipTime(stateTime_));
        return;
    }

    // One transition per update; the new state shows its first frame now.
    if (tryTransition() && binding().clip()) binding().sample(binding().clip()->clipTime(stateTime_));
}

}  // namespace engine
