// main.cpp - the widget tests' entry: one QApplication for all of them, then every GoogleTest case.
#include "dhcp_ui/QCArtwork.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    tav::QCArtwork::registerResources();
    const int result = RUN_ALL_TESTS();
    tav::QCArtwork::unregisterResources();
    return result;
}
