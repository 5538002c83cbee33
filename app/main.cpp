#include "app/boot.h"
#include "game/framework/seams/services.h"

int main(int argc, char** argv) {
    const int status = engine::runMain(argc, argv, game::gameHooks());
    // Settings still being written reach their file before the process ends.
    game::Services::setPrefs(nullptr);
    return status;
}
