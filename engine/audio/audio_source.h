// A sound source on an object: plays one clip with loop, volume, pitch and a start delay.
//
// The source's state and position follow the game frames, never the device: the audio system
// advances every playing source once per frame (after LateUpdate) by the frame's unscaled delta
// times pitch, so sound goes on at time scale 0 and headless runs reach the same states as
// windowed ones. The output only renders what this state says.
//
//   Play()          starts at 0 (a playing or paused source restarts at 0)
//   PlayDelayed(d)  cuts the current sound at once and starts at 0 after d unscaled seconds;
//                   isPlaying() is true while it waits (the source is busy), time() stays 0
//   Pause()         holds the position (and a pending delay); UnPause() resumes
//   Stop()          ends it; time() returns to 0
// A non-looping clip ends after length / pitch seconds: isPlaying() turns false in that frame.
// A sound started during a frame first advances in the next frame.
//
// Every start and stop goes to the trace: "sound_play" {clip, loop, volume, pitch} and
// "sound_stop" {clip}. Disabling the source (or deactivating its object) stops it; enabling it
// plays it when playOnAwake is set.
#pragma once
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/data/registry.h"

namespace engine {

class AudioSource : public Component {
  public:
    const ClipPtr& clip() const { return clip_; }
    void setClip(ClipPtr c);  // a different clip stops the current sound
    bool loop() const { return loop_; }
    void setLoop(bool l) { loop_ = l; }
    float volume() const;  // in [0, 1]
    void setVolume(float v);
    float pitch() const;  // >= 0; 0 holds the position
    void setPitch(float p);
    bool mute() const { return mute_; }
    void setMute(bool m) { mute_ = m; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool p) { playOnAwake_ = p; }

    void Play();
    void PlayDelayed(float delay);
    void Pause();
    void UnPause();
    void Stop();

    bool isPlaying() const { return state_ != State::Stopped && !paused_; }
    bool isPaused() const { return state_ != State::Stopped && paused_; }
    bool isWaiting() const { return state_ == State::Waiting; }  // PlayDelayed's delay not over yet
    float time() const { return static_cast<float>(time_); }     // position in the clip, seconds
    void setTime(float t);                                       // seek, clamped into the clip
    float clipLength() const { return clip_ ? clip_->length() : 0.f; }
    // How long the clip plays at the current pitch (infinite at pitch 0).
    float duration() const;

    void OnEnable() override;
    void OnDisable() override;

    static void describe(TypeBuilder<AudioSource>& t);

  private:
    friend class AudioSystem;
    // Advances the clock by `dt` unscaled seconds (skipped in the frame the sound was started).
    void advance(float dt);
    bool audible() const { return state_ == State::Playing; }  // playing or paused: the output holds a voice
    uint64_t startCount() const { return startCount_; }        // changes at every (re)start or seek

    enum class State { Stopped, Waiting, Playing };
    void start();  // from any state to Playing at 0
    void end();    // to Stopped, with the trace line when a sound was audible
    void track();  // joins the audio system's list
    bool canPlay(const char* what) const;

    ClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    bool playOnAwake_ = false;
    bool mute_ = false;

    State state_ = State::Stopped;
    bool paused_ = false;
    bool tracked_ = false;
    double time_ = 0;
    double delayLeft_ = 0;
    uint64_t holdFrame_ = UINT64_MAX;  // frame in which the clock does not advance
    uint64_t startCount_ = 0;
};

}  // namespace engine
