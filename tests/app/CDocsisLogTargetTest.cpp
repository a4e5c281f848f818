// CDocsisLogTargetTest.cpp - the "docsis" log target: the line's text alone, in navy, only while the view
// lives.
#include "app/CDocsisLogTarget.h"

#include "dhcp_ui/QCETextView.h"
#include "docsis_base/CDocsisController.h"
#include "docsis_base/CDocsisLog.h"
#include "standard/CException.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>

using tav::CDocsisLogTarget;
using tav::QCETextView;

namespace {

void write(CDocsisLogTarget& target, const std::string& text) {
    target.output("host", "vornalix", 7, "main", "dhcp_base", 16, 2, 1001, 1002, text);
}

TEST(CDocsisLogTarget, AppendsOnlyTheTextInNavy) {
    QCETextView view(nullptr, 1000000);
    CDocsisLogTarget target(nullptr, &view);
    EXPECT_EQ(target.name(), "docsis");
    EXPECT_FALSE(target.isOwned()) << "the log must never delete the window's view";
    write(target, "Cannot find attributes for tag 99 & <more>, vendor id 0.");
    EXPECT_EQ(view.toPlainText(), "Cannot find attributes for tag 99 & <more>, vendor id 0.");
    const QTextBlock block = view.document()->begin();
    EXPECT_EQ(block.begin().fragment().charFormat().foreground().color(), QColor("navy"));
}

TEST(CDocsisLogTarget, AnySettingLeavesItEnabledAndUnchanged) {
    QCETextView view(nullptr, 1000000);
    CDocsisLogTarget target(nullptr, &view);
    target.reconfigure("file=/tmp/nowhere;level=debug");
    target.reconfigure("");
    EXPECT_TRUE(target.isEnabled());
    write(target, "still here");
    EXPECT_EQ(view.toPlainText(), "still here");
}

TEST(CDocsisLogTarget, StopsWritingOnceTheViewIsDeleted) {
    auto view = std::make_unique<QCETextView>(nullptr, 1000000);
    CDocsisLogTarget target(nullptr, view.get());
    view.reset();
    write(target, "after the window closed");
    EXPECT_TRUE(target.isEnabled());
}

TEST(CDocsisLogTarget, KeepsEightBitTextIntact) {
    QCETextView view(nullptr, 1000000);
    CDocsisLogTarget target(nullptr, &view);
    write(target, "Datei \xC3\xA4nderung");
    EXPECT_EQ(view.toPlainText(), QString::fromUtf8("Datei \xC3\xA4nderung"));
}

} // namespace

namespace {

TEST(CDocsisLogTarget, ProgramLogShowsLinesOnlyAfterTheViewIsAttached) {
    CDocsisController controller("vornalix", "1.1", "test");
    controller.initialize();
    EXPECT_EQ(controller.config()->get("system.log.targets"), "null");
    QCETextView view(nullptr, 1000000);
    controller.log().log(tav::SEVERITY_WARNING, tav::CMessage("before the window"), 0);

    CDocsisLogTarget target(&controller, &view);
    controller.docsisLog().attachView(&target);
    controller.log().configure();
    controller.log().log(tav::SEVERITY_WARNING, tav::CMessage("Definition %1 is missing.") << 24, 0);
    // Configuring announces each target; after that, each line's text alone.
    const QStringList lines = view.toPlainText().split('\n');
    EXPECT_EQ(lines.last().toStdString(), "Definition 24 is missing.");
    EXPECT_FALSE(view.toPlainText().contains("before the window"));
    EXPECT_EQ(controller.docsisLog().registry().targets().count("stdout"), 0u)
        << "configuring twice makes no standard-output target";
    controller.docsisLog().detachView();
}

} // namespace
