// SDL events -> input events. Touch positions arrive normalised and are scaled to window pixels;
// mouse events that SDL synthesises from touches (and the reverse) are dropped so that each
// contact is seen once.
#include <SDL2/SDL.h>

#include "engine/input/input.h"
#include "engine/render/screen.h"

namespace engine {

namespace {

// Matches keycodes, not scancodes, so the letter keys follow the active keyboard layout rather
// than physical positions.
std::optional<Key> keyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_r:
            return Key::R;
        case SDLK_z:
            return Key::Z;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_a:
            return Key::A;
        case SDLK_d:
            return Key::D;
        case SDLK_w:
            return Key::W;
        case SDLK_s:
            return Key::S;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return std::nullopt;
    }
}

// SDL gives touch coordinates as fractions of the window: (0.5, 0.25) in 640x360 becomes (320,
// 90), still y down.
Vec2 touchPixels(const SDL_TouchFingerEvent& t) {
    return {t.x * static_cast<float>(Screen::width()), t.y * static_cast<float>(Screen::height())};
}

// An empty result means the event does not concern input, or is deliberately dropped.
std::optional<InputEvent> translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
            Vec2 p = touchPixels(e.tfinger);
            auto id = static_cast<int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) return InputEvent::touchDown(id, p);
            if (e.type == SDL_FINGERMOTION) return InputEvent::touchMove(id, p);
            return InputEvent::touchUp(id, p);
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Filtering both press and release by the same test keeps other buttons from ending
            // the primary button's finger.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            return e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::mouseDown(p) : InputEvent::mouseUp(p);
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return InputEvent::mouseMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL repeats key-down events while a key is held; only the first one is a press.
            if (e.key.repeat) return std::nullopt;
            auto k = keyOf(e.key.keysym.sym);
            if (!k) return std::nullopt;
            return e.type == SDL_KEYDOWN ? InputEvent::keyDown(*k) : InputEvent::keyUp(*k);
        }
        case SDL_WINDOWEVENT:
            // The releases of held keys and buttons may go to another window after this, so
            // everything held is ended now.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return InputEvent::cancelAll();
            return std::nullopt;
        case SDL_APP_WILLENTERBACKGROUND:
            return InputEvent::cancelAll();
        default:
            return std::nullopt;
    }
}

}  // namespace

// Only queues: finger and key state stay as they are until the input phase applies the event.
// False also covers input events that translate() drops, such as key repeats, unmapped keys and
// secondary mouse buttons.
bool InputSystem::handleSdlEvent(const SDL_Event& e) {
    auto ev = translate(e);
    if (!ev) return false;
    inject(*ev);
    return true;
}

}  // namespace engine
