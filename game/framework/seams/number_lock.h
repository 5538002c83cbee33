// What the framework asks of the parental number lock it opens over the interface: the call made
// once the lock is passed and the call made when it is closed without passing. The component on
// the lock's template implements it; the framework finds it by this interface alone.
#pragma once
#include <functional>

namespace game {

class NumberLock {
  public:
    virtual ~NumberLock() = default;
    // Either call may be empty.
    virtual void SetCallbacks(std::function<void()> onPass, std::function<void()> onClose) = 0;
};

}  // namespace game
