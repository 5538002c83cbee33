// Flip-book animation without a widget: the frame names taken from an atlas's sprite names, and
// a clock that steps through the frames with the frame delta, each frame shown for its own
// duration. Durations are bounds-checked: a frame beyond the duration list uses the default,
// and writes outside the frames are refused.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The names that start with `prefix`, sorted byte-wise ("walk_10" before "walk_2").
std::vector<std::string> flipBookFrames(std::span<const std::string> names, std::string_view prefix);

class FlipBookClock {
  public:
    explicit FlipBookClock(int frameCount = 0, float defaultDuration = 1.0f / 12) {
        reset(frameCount, defaultDuration);
    }
    // Starts over at frame 0 with `frameCount` frames, every one `defaultDuration` long.
    void reset(int frameCount, float defaultDuration);

    bool loop = true;  // false: holds the last frame

    int frameCount() const { return count_; }
    int frame() const { return frame_; }
    bool finished() const {
        return !loop && count_ > 0 && frame_ == count_ - 1 && elapsed_ >= durationOf(frame_);
    }
    float durationOf(int frame) const;
    // False (nothing changed) outside 0..frameCount()-1 or for a duration that is not > 0.
    bool setDuration(int frame, float seconds);
    // Adds the frame delta; true when the shown frame changed.
    bool advance(float dt);

  private:
    int count_ = 0;
    int frame_ = 0;
    float elapsed_ = 0;
    float default_ = 1.0f / 12;
    std::vector<float> durations_;
};

}  // namespace engine
