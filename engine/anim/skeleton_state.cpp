/*
 * Keeps the playback clock of each track and reports its milestones. Setting, adding and clearing
 * change a track at once, but the events are sent only from update. It first tries advanceQuietly,
 * for steps in which nothing is due; otherwise advanceTrack sends waiting End and Start events and
 * then spends dt piece by piece, switching entries on the way. Handlers may change the track or
 * destroy the whole state, so alive_ and the track's generation are checked after callbacks before
 * more is touched.
 */
#include "engine/anim/skeleton_state.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/timeline.h"
#include "engine/core/log.h"

namespace engine {

namespace {
const std::string kNone;
// Bounds the work of one track update when handlers keep queueing zero-length entries.
constexpr int kMaxStepsPerUpdate = 1000;
}  // namespace

double TrackEntry::animationTime() const {
    double d = anim_->duration;
    // Also keeps fmod from dividing by zero. With duration 2 and 5 seconds played, a loop is at 1
    // and a one-shot at 2.
    if (d <= 0) return 0;
    return loop ? std::fmod(trackTime_, d) : std::min(trackTime_, d);
}

float TrackEntry::mixAlpha() const {
    if (!mixingFrom_ || mixDuration <= 0) return 1;
    return static_cast<float>(std::min(trackTime_ / mixDuration, 1.0));
}

void SkeletonState::takeOver(TrackEntry& next, const TrackEntryPtr& previous) {
    next.mixingFrom_.reset();
    if (!previous || next.mixDuration <= 0) return;
    previous->mixingFrom_.reset();  // a fade still running on the old entry is cut short
    // Only a track's current entry has its time advanced, so the previous one stays at the moment
    // of the switch.
    next.mixingFrom_ = previous;
}

SkeletonState::SkeletonState(std::shared_ptr<const SkeletonData> data, std::string label)
    : data_(std::move(data)), label_(std::move(label)), alive_(std::make_shared<bool>(true)) {}

SkeletonState::~SkeletonState() { *alive_ = false; }

void SkeletonState::setData(std::shared_ptr<const SkeletonData> data) {
    clearTracks();
    data_ = std::move(data);
}

SkeletonState::Track* SkeletonState::track(int index, bool create) {
    if (index < 0 || index >= kMaxTracks) {
        if (create)
            Log::warning(label_ + ": track " + std::to_string(index) + " is out of range (0.." +
                         std::to_string(kMaxTracks - 1) + ")");
        return nullptr;
    }
    // Creating fills the gap as well: index 3 on an empty list makes tracks 0 to 3. Tracks are
    // held by pointer because a handler may grow the list while advanceTrack holds a Track
    // reference.
    if (index >= static_cast<int>(tracks_.size())) {
        if (!create) return nullptr;
        while (static_cast<int>(tracks_.size()) <= index) tracks_.push_back(std::make_unique<Track>());
    }
    return tracks_[index].get();
}

const SkeletonAnimationDef* SkeletonState::find(std::string_view name, const char* what) const {
    if (!data_) {
        Log::warning(label_ + ": " + what + " '" + std::string(name) + "' without skeleton data");
        return nullptr;
    }
    const SkeletonAnimationDef* def = data_->findAnimation(name);
    if (!def)
        Log::warning(label_ + ": " + what + " '" + std::string(name) + "': no such animation in '" +
                     data_->name + "'");
    return def;
}

TrackEntryPtr SkeletonState::setAnimation(int index, std::string_view name, bool loop) {
    const SkeletonAnimationDef* def = find(name, "set animation");
    if (!def) return nullptr;
    Track* tr = track(index, true);
    if (!tr) return nullptr;
    // Tells an advanceTrack that is calling a handler right now to stop working on this track.
    ++tr->generation;
    // End waits in this list until the next update; queued entries dropped below were never
    // current and get none.
    if (tr->current) tr->ended.push_back(tr->current);
    tr->queue.clear();
    tr->idle = 0;
    TrackEntryPtr previous = tr->current;
    tr->current = std::make_shared<TrackEntry>(data_, *def, index, loop);
    if (previous) tr->current->mixDuration = data_->mixDuration(previous->animationName(), def->name);
    takeOver(*tr->current, previous);
    return tr->current;
}

TrackEntryPtr SkeletonState::addAnimation(int index, std::string_view name, bool loop, float delay) {
    const SkeletonAnimationDef* def = find(name, "add animation");
    if (!def) return nullptr;
    Track* tr = track(index, true);
    if (!tr) return nullptr;
    auto entry = std::make_shared<TrackEntry>(data_, *def, index, loop);
    const TrackEntry* prev = !tr->queue.empty() ? tr->queue.back().get() : tr->current.get();
    if (prev) entry->mixDuration = data_->mixDuration(prev->animationName(), def->name);
    if (!prev) {
        tr->idle = 0;
        entry->delay = std::max(delay, 0.0f);
    } else if (delay > 0) {
        entry->delay = delay;
    } else {
        // The start is counted from the previous entry's own start. A loop of duration 2 at time 5
        // gives 6; a one-shot of duration 2 already at 3 gives 3, which is due at once. A previous
        // entry that is still queued has time 0, so a loop there plays one round.
        double d = prev->duration(), t = prev->trackTime_;
        double start = prev->loop ? (d > 0 ? d * (1 + std::floor(t / d)) : t) : std::max(d, t);
        entry->delay = static_cast<float>(start);
    }
    tr->queue.push_back(entry);
    return entry;
}

void SkeletonState::clearTrack(int index) {
    Track* tr = track(index, false);
    if (!tr) return;
    ++tr->generation;
    if (tr->current) tr->ended.push_back(tr->current);
    tr->current.reset();
    tr->queue.clear();
}

void SkeletonState::clearTracks() {
    for (int i = 0; i < trackCount(); ++i) clearTrack(i);
}

TrackEntryPtr SkeletonState::current(int index) const {
    if (index < 0 || index >= trackCount()) return nullptr;
    return tracks_[index]->current;
}

const std::string& SkeletonState::currentName(int index) const {
    TrackEntryPtr e = current(index);
    return e ? e->animationName() : kNone;
}

bool SkeletonState::isOneShotPlaying(int index) const {
    TrackEntryPtr e = current(index);
    return e && !e->loop && !e->isComplete();
}

std::vector<TrackEntryPtr> SkeletonState::queued(int index) const {
    if (index < 0 || index >= trackCount()) return {};
    return {tracks_[index]->queue.begin(), tracks_[index]->queue.end()};
}

void SkeletonState::update(float dt) {
    std::shared_ptr<bool> alive;                   // taken only once a handler may run
    for (size_t i = 0; i < tracks_.size(); ++i) {  // handlers may add tracks
        if (advanceQuietly(*tracks_[i], dt)) continue;
        if (!alive) alive = alive_;
        advanceTrack(*tracks_[i], dt);
        // After destruction not even tracks_ may be read, so the loop cannot go on.
        if (!*alive) return;
    }
}

bool SkeletonState::advanceQuietly(Track& tr, float dt) {
    TrackEntry* cur = tr.current.get();
    if (!cur || dt <= 0 || !tr.ended.empty() || !tr.queue.empty() || !cur->startSent_ || cur->delay > 0)
        return false;
    const SkeletonAnimationDef& anim = cur->animation();
    if (!anim.eventTimes.empty()) return false;
    const double from = cur->trackTime_, to = from + static_cast<double>(dt);
    const double length = anim.duration;
    // The walk from `from` to `to` would pass a cycle end (or the one end of a one-shot).
    bool passesEnd;
    // A zero-length entry counts as ending only in the step that leaves time 0. For a loop of
    // length 2 going from 3.9 to 4.1 the end is floor(1.95) * 2 + 2 = 4, so that step is not
    // quiet.
    if (length <= 0)
        passesEnd = from == 0;
    else if (cur->loop)
        passesEnd = std::floor(from / length) * length + length <= to;  // as walkTimeline reckons it
    else
        passesEnd = from < length && length <= to;
    if (passesEnd) return false;
    if (cur->mixAlpha() >= 1) cur->mixingFrom_.reset();
    cur->trackTime_ = to;
    return true;
}

void SkeletonState::advanceTrack(Track& tr, float dt) {
    std::shared_ptr<bool> alive = alive_;
    // interrupted() tests the flag first because `tr` is gone once the state is destroyed. next()
    // leaves the generation alone, so an ordinary switch does not count as an interruption.
    const uint64_t generation = tr.generation;
    // True when a handler destroyed the state or set/cleared this track: stop for this frame.
    auto interrupted = [&] { return !*alive || tr.generation != generation; };
    // The callers pass a local shared pointer, so the entry outlives a handler that clears the
    // track.
    auto notify = [&](Event<TrackEntry&> TrackEntry::*entryEvent,
                      Event<TrackEntry&> SkeletonState::*stateEvent, const TrackEntryPtr& e) {
        ((*e).*entryEvent)(*e);
        if (!interrupted()) (this->*stateEvent)(*e);
        return !interrupted();
    };

    while (!tr.ended.empty()) {
        TrackEntryPtr e = tr.ended.front();
        // Removed before its handlers run, so an early return cannot send it twice; entries still
        // listed wait for the next update.
        tr.ended.erase(tr.ended.begin());
        if (!notify(&TrackEntry::onEnd, &SkeletonState::onEnd, e)) return;
    }
    auto start = [&] {
        TrackEntryPtr e = tr.current;
        e->startSent_ = true;
        return notify(&TrackEntry::onStart, &SkeletonState::onStart, e);
    };
    if (tr.current && !tr.current->startSent_ && !start()) return;
    // A zero step still delivers the waiting End and Start events above.
    if (dt <= 0) return;
    if (tr.current && tr.current->mixAlpha() >= 1) tr.current->mixingFrom_.reset();

    // Ends the current entry and makes the queue's head current.
    auto next = [&] {
        TrackEntryPtr old = tr.current;
        tr.current = tr.queue.front();
        tr.queue.pop_front();
        // While queued, delay was a start time; left as it was, it would now hold the first frame
        // for that long.
        tr.current->delay = 0;
        takeOver(*tr.current, old);
        if (old && !notify(&TrackEntry::onEnd, &SkeletonState::onEnd, old)) return false;
        return start();
    };

    double remaining = dt;
    for (int step = 0; step < kMaxStepsPerUpdate; ++step) {
        if (!tr.current) {
            if (tr.queue.empty()) return;
            // With delay 1, idle 0.75 and 0.5 seconds remaining, 0.25 is waited and the new entry
            // gets the other 0.25.
            double need = tr.queue.front()->delay - tr.idle;
            if (need > remaining) {
                tr.idle += remaining;
                return;
            }
            remaining -= std::max(need, 0.0);
            if (!next()) return;
            continue;
        }
        TrackEntryPtr cur = tr.current;
        if (cur->delay > 0) {  // holding its first frame
            if (remaining <= cur->delay) {
                cur->delay -= static_cast<float>(remaining);
                return;
            }
            remaining -= cur->delay;
            cur->delay = 0;
        }
        double target = cur->trackTime_ + remaining;
        // Stops at the head's start, but does not move backwards when that start is already past.
        if (!tr.queue.empty() && tr.queue.front()->delay <= target)
            target = std::max<double>(tr.queue.front()->delay, cur->trackTime_);
        remaining -= target - cur->trackTime_;

        const SkeletonAnimationDef& anim = cur->animation();
        walkTimeline(
            cur->trackTime_, target, anim.duration, cur->loop, anim.eventTimes,
            [&](size_t i, double at) {
                // Handlers see the time of the event itself, not the end of the frame.
                cur->trackTime_ = at;
                cur->onEvent(*cur, anim.events[i]);
                if (!interrupted()) onEvent(*cur, anim.events[i]);
                return !interrupted();
            },
            [&](double at) {
                cur->trackTime_ = at;
                // Counted first, so isComplete() is already true inside the handlers.
                ++cur->completions_;
                return notify(&TrackEntry::onComplete, &SkeletonState::onComplete, cur);
            });
        if (interrupted()) return;
        cur->trackTime_ = target;

        // The head's start has come (perhaps queued by a handler just now, or already overdue):
        // time past its start point carries over to it.
        if (!tr.queue.empty() && tr.queue.front()->delay <= cur->trackTime_) {
            // If a handler queued an entry with delay 1 while this one stands at 1.4, the new
            // entry gets 0.4 seconds on top of what remains.
            remaining += cur->trackTime_ - tr.queue.front()->delay;
            if (!next()) return;
            continue;
        }
        return;
    }
}

}  // namespace engine
