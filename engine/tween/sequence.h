// A timeline of tweens, intervals and callbacks played one after another. Loops restart the
// timeline; each tween in it keeps the start value it read the first time it ran.
#pragma once
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace engine {

class Sequence final : public TweenBase {
  public:
    Sequence() { channel = Channel::Sequence; }

    // False (and logged) once the sequence has started, or when the tween already ran or sits elsewhere.
    bool append(std::shared_ptr<TweenBase> tween);
    bool appendInterval(float seconds);
    bool appendCallback(Callback cb);

    double span() const override;
    double duration() const { return total_; }
    // Kills the nested tweens that animate `obj` (KillAll on a target).
    int killNestedOn(const GameObject& obj, bool complete);

  protected:
    void advance(double dt) override;
    void writeFinal() override;
    void rewind() override;
    void onKilled() override;

  private:
    struct Item {
        double offset = 0, span = 0;
        std::shared_ptr<TweenBase> tween;  // null for intervals and callbacks
        Callback callback;
        bool done = false;  // passed in the current pass
    };
    bool refuseAppend() const;
    void run(double from, double to);  // plays the items between two pass times
    void rewindItems();

    std::vector<Item> items_;
    double total_ = 0;
    double elapsed_ = 0;
};

}  // namespace engine
