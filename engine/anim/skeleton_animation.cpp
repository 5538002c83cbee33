/*
 * Connects editor fields and frame time to a SkeletonState, which does the track work. Awake adds
 * a renderer, listens for started entries and starts the animation the fields name; Update then
 * advances the state. Changes to the tracks raise a pose version, and track 0 writes its animation
 * back to the fields so that a copy starts with it.
 */
#include "engine/anim/skeleton_animation.h"

#include <algorithm>

#include "engine/anim/skeleton_renderer.h"
#include "engine/core/time.h"

namespace engine {

namespace {
const Registrar<SkeletonAnimation> g_reg("SkeletonAnimation", [](auto& t) {
    t.field("skeletonData", &SkeletonAnimation::skeletonData)
        .field("animationName", &SkeletonAnimation::animationName)
        .field("loop", &SkeletonAnimation::loop)
        .field("timeScale", &SkeletonAnimation::timeScale)
        .field("color", &SkeletonAnimation::color);
    t.required("skeletonData");
    t.check("animationName", [](const SkeletonAnimation& s) -> std::optional<std::string> {
        if (s.animationName.empty() || s.skeletonData.empty()) return std::nullopt;
        auto data = Skeletons::get(s.skeletonData.path);
        // Data that failed to load gives no second message here.
        if (data && !data->findAnimation(s.animationName))
            return "no animation '" + s.animationName + "' in skeleton '" + s.skeletonData.path + "'";
        return std::nullopt;
    });
});
}  // namespace

bool SkeletonAnimation::ensureLoaded() {
    // An unset loadedFrom_ differs from an empty path. The path is stored before loading, so a
    // broken file is not loaded again every frame.
    if (loadedFrom_ && *loadedFrom_ == skeletonData.path) return state_.data() != nullptr;
    loadedFrom_ = skeletonData.path;
    ++poseVersion_;
    state_.setLabel("SkeletonAnimation on '" + gameObject().name() + "'");
    state_.setData(skeletonData.empty() ? nullptr : Skeletons::get(skeletonData.path));
    return state_.data() != nullptr;
}

void SkeletonAnimation::keepFieldsInStep(const TrackEntry& e) {
    if (e.trackIndex() != 0) return;
    animationName = e.animationName();
    loop = e.loop;
}

TrackEntryPtr SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loopIt) {
    ensureLoaded();
    ++poseVersion_;
    TrackEntryPtr e = state_.setAnimation(track, name, loopIt);
    // Done here as well because the onStart listener exists only after Awake.
    if (e) keepFieldsInStep(*e);
    return e;
}

TrackEntryPtr SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loopIt, float delay) {
    ensureLoaded();
    // The fields stay as they are for a queued animation; the onStart listener updates them once
    // it starts.
    ++poseVersion_;
    return state_.addAnimation(track, name, loopIt, delay);
}

void SkeletonAnimation::ClearTrack(int track) {
    state_.clearTrack(track);
    ++poseVersion_;
    if (track == 0) animationName.clear();
}

void SkeletonAnimation::ClearTracks() {
    state_.clearTracks();
    ++poseVersion_;
    animationName.clear();
}

bool SkeletonAnimation::hasAnimation(const std::string& name) const {
    return state_.data() && state_.data()->findAnimation(name);
}

void SkeletonAnimation::setVisible(bool on) {
    if (SkeletonRenderer* r = getComponent<SkeletonRenderer>()) r->setEnabled(on);
}

bool SkeletonAnimation::visible() const {
    SkeletonRenderer* r = getComponent<SkeletonRenderer>();
    return !r || r->enabled();
}

bool SkeletonAnimation::startFromFields() {
    if (!ensureLoaded()) return false;
    // An occupied track 0 is kept, so calling this again does not restart the animation.
    if (!animationName.empty() && !state_.current(0)) SetAnimation(0, animationName, loop);
    return true;
}

void SkeletonAnimation::Awake() {
    gameObject().getOrAddComponent<SkeletonRenderer>();
    // Added before startFromFields so that a start raised there is heard too.
    state_.onStart.add(this, [this](TrackEntry& e) { keepFieldsInStep(e); });
    startFromFields();
}

void SkeletonAnimation::Update() {
    ensureLoaded();
    const float dt = Time::deltaTime() * std::max(timeScale, 0.0f);
    // A paused frame leaves the version alone, while update still runs with 0.
    if (dt > 0) ++poseVersion_;
    state_.update(dt);
}

}  // namespace engine
