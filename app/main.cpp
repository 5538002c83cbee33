#include "game/framework/boot.h"

int main(int argc, char** argv) { return engine::runMain(argc, argv, game::gameHooks()); }
