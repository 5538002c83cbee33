// The top advert strip: reads "AdTopConfig.json", tints its background, and only with exactly
// three chosen apps loads their icons, slides in and lets the icons turn one after another
// (0.6 s apart, then 2 s, again and again). Without internet or an advert server it stays out.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/ui_texture.h"
#include "game/ads/ad_records.h"

namespace game {

class AiAdIcon;

class AiAdPanel : public engine::Component {
  public:
    static constexpr int kIcons = 3;
    static constexpr float kShakeStart = 1.5f;
    static constexpr float kShakeStep = 0.6f;
    static constexpr float kShakePause = 2.0f;

    // The root of "AdTopConfig.json" (process-wide); "" until chosen.
    static std::string AdUrl;
    static void SwithAdress();

    engine::Handle<engine::GameObject> Ad;
    std::vector<engine::Handle<AiAdIcon>> Icons;
    engine::Handle<engine::UITexture> BG;
    engine::Handle<engine::TweenPosition> TweenPosition;
    int UnitDis = 110;

    std::optional<AiAdMessage> aiAdMessage;
    AppIDList appIds;
    std::vector<AdUnitMessage> UnitList;
    int MaxNum = 0;

    void Start() override;

  private:
    engine::Routine AdTopShow();
    engine::Routine IE_ShakeAni();
};

}  // namespace game
