// Tracks of a skeleton: each track plays one entry at a time and keeps a queue of entries to
// follow it. Tracks are independent; a higher track's pose lies over a lower one's where it keys
// the same bones and slots.
//
// Timing rules:
// - setAnimation replaces the track's current entry at once and clears its queue.
// - addAnimation appends an entry. With delay > 0 it starts `delay` seconds after the previous
//   entry's start (on an empty track: `delay` seconds after the call). With delay <= 0 it starts
//   when the previous entry completes; after a looping entry, at the end of the loop running at
//   the time of the call.
// - The current entry (and its name) switches exactly when the next one starts; time beyond the
//   switch point within a frame goes to the new entry, so timelines do not drift with frame length.
// - A one-shot that ended with nothing queued stays current, holding its last frame.
// - An entry that takes over from another on its track cross-fades from the pose the other had
//   at the switch, over its mixDuration (the data's mix for that pair, set when it is made and
//   writable until it starts); clearing a track drops its pose at once.
// Notifications: Start when an entry becomes current (a set entry: at the next update, so a
// handler added to the returned entry hears it), Complete at each loop end or the one end of a
// one-shot, End when an entry stops being current, and data events when play passes their time.
// Each goes to the entry's own event, then to the state-wide one. Handlers may set, add, clear
// or destroy the owner while being called.
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/core/event.h"

namespace engine {

class TrackEntry {
  public:
    TrackEntry(std::shared_ptr<const SkeletonData> data, const SkeletonAnimationDef& anim, int track,
               bool loop)
        : loop(loop), data_(std::move(data)), anim_(&anim), track_(track) {}
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;

    const std::string& animationName() const { return anim_->name; }
    const SkeletonAnimationDef& animation() const { return *anim_; }
    int trackIndex() const { return track_; }
    float duration() const { return anim_->duration; }
    // Seconds played since it started.
    double trackTime() const { return trackTime_; }
    // Position inside the animation: wrapped when looping, held at the end of a one-shot.
    double animationTime() const;
    // A one-shot reached its end, or a looping entry finished at least one loop.
    bool isComplete() const { return completions_ > 0; }
    int completions() const { return completions_; }

    bool loop;
    // Queued: seconds after the previous entry's start (on an empty track, after it was queued)
    // at which it starts; set by addAnimation's rules and writable until it starts.
    // Current: seconds it still holds its first frame before its time runs.
    float delay = 0;
    // Seconds of cross-fade from the entry it takes over from.
    float mixDuration = 0;

    // The entry it is still cross-fading from (held at its time of the switch), or null.
    const TrackEntry* mixingFrom() const { return mixingFrom_.get(); }
    // How far the cross-fade has come: 0 at the switch, 1 once it is over (or without one).
    float mixAlpha() const;

    Event<TrackEntry&> onStart, onComplete, onEnd;
    Event<TrackEntry&, const SkeletonEventDef&> onEvent;

  private:
    friend class SkeletonState;
    std::shared_ptr<const SkeletonData> data_;  // keeps anim_ alive as long as the entry
    std::shared_ptr<TrackEntry> mixingFrom_;
    const SkeletonAnimationDef* anim_;
    int track_;
    double trackTime_ = 0;
    int completions_ = 0;
    bool startSent_ = false;
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class SkeletonState {
  public:
    static constexpr int kMaxTracks = 8;

    // `label` names the owner in warnings.
    explicit SkeletonState(std::shared_ptr<const SkeletonData> data = nullptr, std::string label = {});
    ~SkeletonState();
    SkeletonState(const SkeletonState&) = delete;
    SkeletonState& operator=(const SkeletonState&) = delete;

    void setLabel(std::string label) { label_ = std::move(label); }
    // New data clears every track.
    void setData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* data() const { return data_.get(); }

    // Unknown names (and tracks outside 0..kMaxTracks-1) log a warning, change nothing and
    // return null.
    TrackEntryPtr setAnimation(int track, std::string_view name, bool loop);
    TrackEntryPtr addAnimation(int track, std::string_view name, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();

    TrackEntryPtr current(int track) const;
    const std::string& currentName(int track) const;  // "" when the track plays nothing
    // The current entry of the track is a one-shot that has not reached its end yet.
    bool isOneShotPlaying(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }
    // Entries waiting on a track (not the current one).
    std::vector<TrackEntryPtr> queued(int track) const;

    // Advances every track by dt seconds (already scaled); dt <= 0 holds everything still.
    void update(float dt);

    Event<TrackEntry&> onStart, onComplete, onEnd;
    Event<TrackEntry&, const SkeletonEventDef&> onEvent;

  private:
    struct Track {
        TrackEntryPtr current;
        std::deque<TrackEntryPtr> queue;
        std::vector<TrackEntryPtr> ended;  // End notifications still to send
        double idle = 0;                   // seconds since an entry was queued on the empty track
        uint64_t generation = 0;           // bumped by set and clear
    };
    Track* track(int index, bool create);
    const SkeletonAnimationDef* find(std::string_view name, const char* what) const;
    // `next` takes over from `previous` (either may be null): starts its cross-fade.
    static void takeOver(TrackEntry& next, const TrackEntryPtr& previous);
    void advanceTrack(Track& tr, float dt);
    // Advances a track whose step sends no notification (no start, end, event or completion is
    // due and nothing is queued), without the guards a handler needs; false when one may be due.
    static bool advanceQuietly(Track& tr, float dt);

    std::shared_ptr<const SkeletonData> data_;
    std::string label_;
    std::vector<std::unique_ptr<Track>> tracks_;
    std::shared_ptr<bool> alive_;  // false once destroyed: checked after every notification
};

}  // namespace engine
