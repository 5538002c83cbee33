// Walking an animation's time: which markers (events) and cycle ends a stretch of play passes.
// Shared by keyframe clips and skeleton tracks so both count events and loop ends the same way.
#pragma once
#include <cmath>
#include <cstddef>
#include <vector>

namespace engine {

// Walks play time from `from` to `to` (seconds since the animation started) of an animation
// `length` seconds long, looping or not, with markers at sorted times in [0, length]. Each marker
// sits once in every cycle, at play time cycleStart + marker; it fires when the walk passes that
// point, from < point <= to (a point at play time 0 fires on the first walk away from 0). In play
// order it calls onMarker(index, at) for each marker passed and onCycleEnd(at) at each loop end,
// or at the one end of a one-shot (markers at a cycle's end fire before that end, those at the
// next cycle's start after it). A callback returning false stops the walk. Consecutive walks
// that share their end points report every point exactly once.
template <class OnMarker, class OnCycleEnd>
void walkTimeline(double from, double to, double length, bool loop, const std::vector<float>& markers,
                  OnMarker onMarker, OnCycleEnd onCycleEnd) {
    if (!(to > from)) return;
    auto passed = [&](double at) { return (from < at && at <= to) || (at == 0 && from == 0); };
    // Fires the markers of the cycle starting at `start`; false when a callback stopped the walk.
    auto fireCycle = [&](double start) {
        for (size_t i = 0; i < markers.size(); ++i) {
            double at = start + markers[i];
            if (at > to) break;
            if (passed(at) && !onMarker(i, at)) return false;
        }
        return true;
    };
    if (length <= 0) {
        if (from == 0 && fireCycle(0)) onCycleEnd(0.0);
        return;
    }
    if (!loop) {
        if (fireCycle(0) && passed(length)) onCycleEnd(length);
        return;
    }
    // A walk over absurdly many cycles (a tiny length, a huge step) reports at most this many.
    constexpr int kMaxCycles = 10000;
    double cycle = std::floor(from / length);
    for (int n = 0; n < kMaxCycles; ++n, cycle += 1) {
        double start = cycle * length, end = start + length;
        if (!fireCycle(start)) return;
        if (end > to || !onCycleEnd(end)) return;
    }
}

}  // namespace engine
