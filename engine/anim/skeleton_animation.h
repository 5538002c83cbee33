// A skeletal character: skeleton data, tracks with set and queue (see skeleton_state.h), a time
// scale (0 pauses) and a colour. It advances in Update by the frame's scaled delta times its
// time scale. A SkeletonRenderer on the same object draws its pieces in the pose of the moment;
// show and hide switch that renderer, the animation keeps running. Instantiate copies the fields, and the
// animation playing on track 0 at the time of the copy becomes the copy's starting animation.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/anim_assets.h"
#include "engine/anim/skeleton_state.h"
#include "engine/data/registry.h"

namespace engine {

class SkeletonAnimation : public Component {
  public:
    // Editor fields.
    SkeletonRef skeletonData;   // assets/skeletons/<name>.json
    std::string animationName;  // started on track 0 at creation ("" = none)
    bool loop = true;           // whether that animation loops
    float timeScale = 1;        // 0 pauses; negative values count as 0
    Color color = Color::white();

    // Tracks (see SkeletonState). Unknown animation names log a warning and change nothing.
    TrackEntryPtr SetAnimation(int track, const std::string& name, bool loop);
    TrackEntryPtr AddAnimation(int track, const std::string& name, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntryPtr GetCurrent(int track) const { return state_.current(track); }
    const std::string& currentAnimationName(int track = 0) const { return state_.currentName(track); }
    bool isOneShotPlaying(int track = 0) const { return state_.isOneShotPlaying(track); }
    bool hasAnimation(const std::string& name) const;

    // Skeleton-wide notifications and the full track API (which may change the pose).
    SkeletonState& state() {
        ++poseVersion_;
        return state_;
    }
    const SkeletonState& state() const { return state_; }
    const SkeletonData* data() const { return state_.data(); }

    // Changes whenever the pose may have changed (an update, a set, a queue, a clear).
    uint64_t poseVersion() const { return poseVersion_; }

    // Show or hide the figure (the SkeletonRenderer's enabled flag); true without a renderer.
    void setVisible(bool on);
    bool visible() const;

    // Loads the skeleton and starts the animation the fields name unless one plays (Awake, and a
    // planning frame of an object not in the world yet); false without skeleton data.
    bool startFromFields();

    void Awake() override;
    void Update() override;

  private:
    bool ensureLoaded();
    void keepFieldsInStep(const TrackEntry& e);

    SkeletonState state_;
    std::optional<std::string> loadedFrom_;  // the data path state_ was loaded for
    uint64_t poseVersion_ = 0;
};

}  // namespace engine
