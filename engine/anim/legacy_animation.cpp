/*
 * Plays keyframe clips by name on one object. The clip states are built from the clip fields on
 * demand: lookups, Play and each LateUpdate first compare the current asset paths with those the
 * states were built from, and rebuild on a difference. Play only rewinds a state and marks it as
 * playing; LateUpdate then advances its time, samples the pose and fires events. A count of
 * rebuilds tells LateUpdate when an event handler has replaced the states it is walking.
 */
#include "engine/anim/legacy_animation.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {
const engine::Registrar<Animation> g_reg("Animation", [](auto& t) {
    t.field("clips", &Animation::clips)
        .field("clip", &Animation::clip)
        .field("playAutomatically", &Animation::playAutomatically);
});
}  // namespace

void Animation::ensureLoaded() {
    std::vector<std::string> names;
    if (!clip.empty()) names.push_back(clip.path);
    for (const AnimationRef& r : clips)
        if (!r.empty() && r.path != clip.path) names.push_back(r.path);
    // Paths are compared in order, default first. A rebuild resets time, speed and playing, and a
    // clip that failed to load is not tried again until the paths change.
    if (names == loadedNames_) return;
    loadedNames_ = names;
    ++builds_;
    states_.clear();
    hasDefault_ = false;
    for (const std::string& n : names) {
        std::shared_ptr<const AnimationClip> c = AnimationClips::get(n);
        if (!c) continue;
        // The default path heads the list, so once loaded it is states_[0], which Play() relies
        // on.
        if (n == clip.path) hasDefault_ = true;
        ClipState s;
        s.name = c->name;
        s.binding.bind(std::move(c), gameObject());
        states_.push_back(std::move(s));
    }
}

Animation::ClipState* Animation::state(const std::string& name) {
    ensureLoaded();
    for (ClipState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animation::Play() {
    ensureLoaded();
    if (!hasDefault_) {
        Log::warning("Animation on '" + gameObject().name() + "': no default clip to play");
        return false;
    }
    return Play(states_.front().name);
}

bool Animation::Play(const std::string& name) {
    ClipState* s = state(name);
    if (!s) {
        Log::warning("Animation on '" + gameObject().name() + "': no clip '" + name + "'");
        return false;
    }
    for (ClipState& other : states_) other.playing = false;
    s->time = 0;
    s->playing = true;
    return true;
}

void Animation::Stop() {
    for (ClipState& s : states_) s.playing = false;
}

void Animation::Stop(const std::string& name) {
    if (ClipState* s = state(name)) s->playing = false;
}

bool Animation::isPlaying() const {
    for (const ClipState& s : states_)
        if (s.playing) return true;
    return false;
}

bool Animation::IsPlaying(const std::string& name) const {
    for (const ClipState& s : states_)
        if (s.name == name) return s.playing;
    return false;
}

void Animation::setSpeed(const std::string& name, float speed) {
    if (ClipState* s = state(name))
        s->speed = speed;
    else
        Log::warning("Animation on '" + gameObject().name() + "': no clip '" + name + "'");
}

void Animation::Awake() { ensureLoaded(); }

void Animation::Start() {
    // A clip already started by another component before Start is left running.
    if (playAutomatically && !clip.empty() && !isPlaying()) Play();
}

void Animation::LateUpdate() {
    ensureLoaded();
    Handle<Animation> self(this);
    const uint64_t built = builds_;
    for (size_t i = 0; i < states_.size(); ++i) {
        ClipState& s = states_[i];
        if (!s.playing) continue;
        const AnimationClip& c = *s.binding.clip();
        double from = s.time;
        // At 1.0 s, a delta of 0.02 with speed 2 gives 1.04. A negative speed runs back and holds
        // at 0.
        s.time = std::max(0.0, s.time + static_cast<double>(Time::deltaTime()) * s.speed);
        s.binding.sample(c.clipTime(s.time));
        // Events may disable this component, replay or stop clips, change its clips or destroy it.
        auto stillValid = [&] { return self && isActiveAndEnabled() && builds_ == built && s.playing; };
        // Holding still or running backwards fires no events.
        if (s.time > from) s.binding.fireEvents(from, s.time, gameObject(), stillValid);
        // A rebuild destroys the state s refers to, so this must come before s is read again.
        if (!self || !isActiveAndEnabled() || builds_ != built) return;
        if (!c.loop && s.time >= c.length) s.playing = false;
    }
}

}  // namespace engine
