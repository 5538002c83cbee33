/*
 * Applies a clip's curves to an object and its children, and sends the clip's events. Binding only
 * stores the clip and root; the first sample resolves each curve's path to a target, and later
 * samples reuse those targets. Targets and curves are matched by index. Objects are held through
 * handles, so one destroyed in the meantime is skipped.
 */
#include "engine/anim/clip_binding.h"

#include <cmath>

#include "engine/anim/sprite_hooks.h"
#include "engine/anim/timeline.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Returns the value of the last key at or before t, or the first key's value when t is earlier
// than all of them. With keys at 0 and 1, t = 0.5 gives the first and t = 1 the second. The keys
// must be in ascending time order because the loop stops at the first later one. Null means there
// are no keys.
template <class V>
const V* stepValue(const std::vector<std::pair<float, V>>& keys, double t) {
    if (keys.empty()) return nullptr;
    const V* v = &keys.front().second;
    for (const auto& k : keys) {
        if (k.first > t) break;
        v = &k.second;
    }
    return v;
}

// Treats the target as consecutive floats and writes only the animated ones: first = 1 and count =
// 1 changes y and leaves x and z as they were. The range must fit inside the vector or colour
// passed in.
void writeComponents(float* dst, const ClipCurve& c, float t) {
    for (int i = 0; i < c.count; ++i) dst[c.first + i] = c.channels[i].evaluate(t);
}

// Converting Euler angles to a quaternion rounds, so an exact comparison could report a held
// rotation as changed.
bool nearlyEqual(Quat a, Quat b) {
    return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f &&
           std::fabs(a.w - b.w) < 1e-6f;
}

void applyCurve(const ClipCurve& c, GameObject& obj, float t) {
    Transform& tr = obj.transform();
    switch (c.property) {
        case ClipProperty::Position: {
            Vec3 p = tr.localPosition(), v = p;
            writeComponents(&v.x, c, t);
            if (!(v == p)) tr.setLocalPosition(v);
            break;
        }
        case ClipProperty::Scale: {
            Vec3 s = tr.localScale(), v = s;
            writeComponents(&v.x, c, t);
            if (!(v == s)) tr.setLocalScale(v);
            break;
        }
        case ClipProperty::Rotation: {
            // Starts from the current angles so that axes without a channel keep their value.
            Vec3 e = tr.localEulerAngles();
            writeComponents(&e.x, c, t);
            Quat q = Quat::euler(e);
            if (!nearlyEqual(q, tr.localRotation())) tr.setLocalRotation(q);
            break;
        }
        case ClipProperty::Active:
            if (const bool* v = stepValue(c.flags, t))
                if (obj.activeSelf() != *v) obj.setActive(*v);
            break;
        case ClipProperty::Color: {
            Color col;
            // An object that yields no colour is skipped.
            if (!SpriteHooks::getColor(obj, col)) break;
            Color v = col;
            writeComponents(&v.r, c, t);
            if (!(v == col)) SpriteHooks::setColor(obj, v);
            break;
        }
        case ClipProperty::Sprite:
            if (const std::string* v = stepValue(c.sprites, t)) SpriteHooks::setSprite(obj, *v);
            break;
    }
}

}  // namespace

void ClipBinding::bind(std::shared_ptr<const AnimationClip> clip, GameObject& root) {
    clip_ = std::move(clip);
    root_ = Handle<GameObject>(root);
    resolved_ = false;
    targets_.clear();
}

// Runs once per bind. The flag is set first, so a missing root or child is not looked up again, or
// warned about again, on later samples.
void ClipBinding::resolve() {
    resolved_ = true;
    GameObject* root = root_.get();
    if (!root) return;
    for (const ClipCurve& c : clip_->curves) {
        GameObject* target = c.path.empty() ? root : root->transform().find(c.path);
        if (!target)
            Log::warning("animation clip '" + clip_->name + "' on '" + root->name() + "': no child '" +
                         c.path + "'");
        // Added even when null, to keep targets in step with the curves.
        targets_.emplace_back(target);
    }
}

void ClipBinding::sample(double t) {
    if (!clip_) return;
    if (!resolved_) resolve();
    float ft = static_cast<float>(t);
    // Loops over the targets, not the curves, because the list stays empty when the root was
    // already gone at resolve time.
    for (size_t i = 0; i < targets_.size(); ++i)
        if (GameObject* obj = targets_[i].get()) applyCurve(clip_->curves[i], *obj, ft);
}

void ClipBinding::fireEvents(double from, double to, GameObject& receiver,
                             const std::function<bool()>& stillValid) const {
    if (!clip_ || clip_->events.empty()) return;
    Handle<GameObject> self(receiver);
    std::shared_ptr<const AnimationClip> keep = clip_;  // the binding may be rebound by a handler
    walkTimeline(
        from, to, keep->length, keep->loop, keep->eventTimes,
        [&](size_t i, double) {
            const ClipEvent& e = keep->events[i];
            if (!receiver.sendMessage(e.function, &e.argument))
                Log::warning("animation event '" + e.function + "' of clip '" + keep->name +
                             "' has no receiver on '" + receiver.name() + "'");
            // A handler may have destroyed the receiver, so the handle is tested before the
            // caller's own check.
            return self && stillValid();
        },
        [](double) { return true; });
}

}  // namespace engine
