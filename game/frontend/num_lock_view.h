// The parental number lock on the template "Lock/NumLockView". The framework opens it
// (MgrPrefab::ShowNumLock) and hands over the two calls; the view's question, buttons and timing
// belong to the front end.
#pragma once
#include <functional>

#include "engine/core/game_object.h"
#include "engine/data/registry.h"

namespace game {

class NumLockView : public engine::Component {
public:
    // Stores the call made once the lock is passed and the call made when it is closed without
    // passing; either may be empty.
    void SetCallbacks(std::function<void()> onPass, std::function<void()> onClose) {
        m_OnPass = std::move(onPass);
        m_OnClose = std::move(onClose);
    }
    bool HasPassCallback() const { return static_cast<bool>(m_OnPass); }
    bool HasCloseCallback() const { return static_cast<bool>(m_OnClose); }

protected:
    std::function<void()> m_OnPass;
    std::function<void()> m_OnClose;
};

}  // namespace game
