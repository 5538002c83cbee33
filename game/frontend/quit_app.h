// The back key (Escape, or the platform back key) of a scene: quit, go to a scene, or ask first
// with the leave-confirmation dialog. A live one destroys its object whenever the scene loader
// accepts a load.
#pragma once
#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/data/field_codec.h"
#include "engine/data/registry.h"

namespace game {

class QuitApp : public engine::Component {
  public:
    enum class BackType : int { Defult = 0, Quit = 1, Title = 2, EXP = 3 };
    static constexpr const char* kConfirmTemplate = "Confirm/ConfirmView";

    BackType backType = BackType::Title;
    std::string LevelName = "title";

    // The back key is down in this frame (held counts in every frame).
    static bool BackKeyHeld();

    void Awake() override;
    void Update() override;

  private:
    void OpenConfirm();
    void OnLoadRequest(const std::string& scene);
};

}  // namespace game

template <>
struct engine::EnumNames<game::QuitApp::BackType> {
    static constexpr std::array names{"Defult", "Quit", "Title", "EXP"};
};
