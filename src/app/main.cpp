/*
 * Drops the program name and hands the remaining arguments to runGame.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_main.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return tanker::app::runGame(args);
}
