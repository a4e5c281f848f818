// main.cpp - the program tests' entry: one QApplication with the program's names and icons, a settings
// store of its own in a temporary directory, then every GoogleTest case.
#include "FakeDialogs.h"
#include "app/QCProgramArtwork.h"
#include "support/ModalWatchdog.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QSettings>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("VornalixTests"));
    QCoreApplication::setApplicationName(QStringLiteral("Sarvelin"));
    // The windows under test read and write their settings here, never in the user's own store.
    const tav::test::TempDir settings("vornalix-settings");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settings.path()));
    tav::test::FakeDialogs::unscripted = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
    // A dialog that no test closes fails its test within a bound instead of stalling the program.
    const tav::test::ModalWatchdog watchdog;
    tav::QCProgramArtwork::registerResources();
    const int result = RUN_ALL_TESTS();
    tav::QCProgramArtwork::unregisterResources();
    return result;
}
