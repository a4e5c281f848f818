// main.cpp - the widget tests' entry: one QApplication for all of them, then every GoogleTest case.
#include "dhcp_ui/QCArtwork.h"
#include "support/ModalWatchdog.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    // A dialog that no test closes fails its test within a bound instead of stalling the program.
    const tav::test::ModalWatchdog watchdog;
    tav::QCArtwork::registerResources();
    const int result = RUN_ALL_TESTS();
    tav::QCArtwork::unregisterResources();
    return result;
}
