// QCDialogsTest.cpp - the program's own message boxes answer the keys a user presses as the caller chose.
#include "app/QCDialogs.h"

#include "support/CaseName.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct KeyCase {
    std::string name;
    QMessageBox::StandardButton defaultButton;
    Qt::Key key;
    QMessageBox::StandardButton answer;
};

/// A case is named by its name, not by the bytes of its copy, whose padding was never written.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class QCDialogsKeys : public testing::TestWithParam<KeyCase> {};

// The key goes where a user's would: to the button that has the focus in the box.
TEST_P(QCDialogsKeys, AYesOrNoQuestionAnswersTheKeyAsItsDefaultSays) {
    const KeyCase& c = GetParam();
    QTimer::singleShot(0, [key = c.key] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QWidget* focus = box->focusWidget();
        QTest::keyClick(focus != nullptr ? focus : box, key);
    });
    EXPECT_EQ(tav::QCDialogs::standard().message(nullptr, QMessageBox::Warning, "Warning", "Go on anyway?",
                                                 QMessageBox::Yes | QMessageBox::No, c.defaultButton),
              c.answer);
}

const KeyCase kKeys[] = {
    {"ReturnAnswersTheDefaultNo", QMessageBox::No, Qt::Key_Return, QMessageBox::No},
    {"YesTakesItsKey", QMessageBox::No, Qt::Key_Y, QMessageBox::Yes},
    {"EscapeAnswersNo", QMessageBox::No, Qt::Key_Escape, QMessageBox::No},
    // Left to Qt, Return answers Yes: why a question whose Yes loses work names its default.
    {"ReturnAnswersYesWithoutADefault", QMessageBox::NoButton, Qt::Key_Return, QMessageBox::Yes},
};
INSTANTIATE_TEST_SUITE_P(Keys, QCDialogsKeys, testing::ValuesIn(kKeys), tav::test::CaseName());

} // namespace
