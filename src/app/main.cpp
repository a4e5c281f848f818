// main.cpp - the program's entry: everything happens in the start-up.
#include "app/CProgramStartup.h"

int main(int argc, char** argv) {
    return tav::CProgramStartup::applicationMain(argc, argv);
}
