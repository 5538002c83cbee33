// The hidden scene-jump grid: twenty presses anywhere open it (twenty more close it); each of
// its fifteen buttons loads a level, end or recycling scene through the scene loader.
#pragma once
#include <array>
#include <string_view>

#include "engine/debug/dev_panel.h"

namespace game {

class RecycleSceneLoader : public engine::DevPanel {
  public:
    static constexpr int kPressesToToggle = 20;
    static constexpr int kColumns = 5, kRows = 3;
    struct Cell {
        std::string_view caption, scene;
    };
    // [column][row]
    static constexpr std::array<std::array<Cell, kRows>, kColumns> kCells{{
        {{{"垃圾车", "village"}, {"垃圾粉碎分类", "villageend"}, {"垃圾焚烧", "villageendrecycle"}}},
        {{{"叉车", "cardump"}, {"废车粉碎", "cardumpend"}, {"轮胎回收", "cardumpendrecycle"}}},
        {{{"扫雪车", "snowfield"}, {"雪球垃圾分类", "snowfieldend"}, {"废纸箱回收", "snowfieldendrecycle"}}},
        {{{"扫地车", "businesszone"},
          {"瓶子食物分类", "businesszoneend"},
          {"塑料瓶回收", "businesszoneendrecycle"}}},
        {{{"锤车", "buildingruins"},
          {"废铁石头分类", "buildingruinsend"},
          {"废铁回收", "buildingruinsendrecycle"}}},
    }};

    // Shared by every instance, for as long as the application runs.
    static bool showMenu;
    int pressCount = 0;

    // The button of a cell in screen pixels (origin bottom left): (c W/5, r 70) from the top left,
    // (W/5 - 10) x 60.
    static engine::Rect CellRect(int column, int row, float screenW, float screenH);
    // What pressing a cell's button does.
    static void Press(int column, int row);

    void Awake() override;
    void Update() override;
    void OnDevGui() override;
};

}  // namespace game
