#include "app/boot.h"

int main(int argc, char** argv) { return engine::runMain(argc, argv, game::gameHooks()); }
