/*
 * Picks frame names by prefix and turns passing time into a frame index. reset() gives every frame
 * the default duration, dropping earlier setDuration() values, and advance() carries leftover time
 * into the next frame.
 */
#include "engine/render/flipbook.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<std::string> flipBookFrames(std::span<const std::string> names, std::string_view prefix) {
    std::vector<std::string> out;
    for (const std::string& n : names)
        if (n.starts_with(prefix)) out.push_back(n);
    // Byte order puts "walk_10" before "walk_2", so numbers need leading zeros.
    std::sort(out.begin(), out.end());  // char_traits<char> compares bytes as unsigned
    return out;
}

void FlipBookClock::reset(int frameCount, float defaultDuration) {
    count_ = std::max(0, frameCount);
    default_ = defaultDuration > 0 && std::isfinite(defaultDuration) ? defaultDuration : 1.0f / 12;
    durations_.assign(static_cast<size_t>(count_), default_);
    frame_ = 0;
    elapsed_ = 0;
}

float FlipBookClock::durationOf(int frame) const {
    if (frame < 0 || frame >= static_cast<int>(durations_.size())) return default_;
    return durations_[static_cast<size_t>(frame)];
}

bool FlipBookClock::setDuration(int frame, float seconds) {
    if (frame < 0 || frame >= count_ || !(seconds > 0) || !std::isfinite(seconds)) return false;
    durations_[static_cast<size_t>(frame)] = seconds;
    return true;
}

bool FlipBookClock::advance(float dt) {
    if (count_ == 0 || !(dt > 0) || !std::isfinite(dt)) return false;
    const int before = frame_;
    elapsed_ += dt;
    if (loop) {
        // Whole rounds change nothing: a long pause leaves less than one round to step through.
        float total = 0;
        for (float d : durations_) total += d;
        // elapsed_ counts from the start of the current frame, and a whole round from any frame
        // ends on it again. With four frames of 0.25 s, 2.5 s from frame 1 leaves 0.5 s and ends
        // on frame 3.
        if (total > 0 && elapsed_ >= total) elapsed_ = std::fmod(elapsed_, total);
    }
    for (int steps = 0; steps < 2 * count_ && elapsed_ >= durationOf(frame_); ++steps) {
        if (frame_ + 1 < count_) {
            elapsed_ -= durationOf(frame_);
            ++frame_;
        } else if (loop) {
            elapsed_ -= durationOf(frame_);
            frame_ = 0;
        } else {
            // Capped so that time does not pile up while the last frame is held.
            elapsed_ = durationOf(frame_);  // holds the last frame
            break;
        }
    }
    return frame_ != before;
}

}  // namespace engine
