// QCMimeDataTest.cpp - clipboard data as plain text and as UTF-8 under its own type; the library's icons.
#include "dhcp_ui/QCMimeData.h"

#include "dhcp_ui/QCArtwork.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

using tav::QCMimeData;

// The clipboard takes ownership of the data, so it is made with new and never deleted here. The ü
// and ß check that the custom type carries UTF-8 bytes, while text() gives the same string back.
TEST(QCMimeData, CarriesTheTextTwice) {
    const QString text = QString::fromUtf8("option Grüße = 1");
    auto* data = new QCMimeData(text, "text/cablelabs-tlv-definition");
    QApplication::clipboard()->setMimeData(data);
    const QMimeData* pasted = QApplication::clipboard()->mimeData();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->text(), text);
    EXPECT_EQ(pasted->data("text/cablelabs-tlv-definition"), text.toUtf8());
    const QCMimeData other(text, QString("text/x-other"));
    EXPECT_EQ(other.data("text/x-other"), text.toUtf8());
}

// Each name is drawn at 32 by 32, and a null pixmap counts as a missing icon. The failing name is
// streamed into the message.
TEST(QCArtwork, EveryIconIsAvailable) {
    for (const char* name :
         {"expression", "arrow-down", "book", "arrow-up", "edit", "edit-find", "check", "file-open"})
        EXPECT_FALSE(tav::QCArtwork::icon(name).pixmap(32, 32).isNull()) << name;
}
