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

// Passes fixed values for every argument but the text and the level, so each case differs only in
// what it writes and at which severity; the expectations show none of those fixed values reaching
// the view.
void write(CDocsisLogTarget& target, const std::string& text, int level = tav::SEVERITY_WARNING) {
    target.output("host", "vornalix", 7, "main", "dhcp_base", 16, level, 1001, 1002, text);
}

TEST(CDocsisLogTarget, AppendsOnlyTheTextInNavy) {
    QCETextView view(nullptr, 1000000);
    CDocsisLogTarget target(nullptr, &view);
    EXPECT_EQ(target.name(), "docsis");
    EXPECT_FALSE(target.isOwned()) << "the log must never delete the window's view";
    // The '&' and '<more>' must come back unchanged from toPlainText, so the line is added as
    // plain text and not read as markup.
    write(target, "Cannot find attributes for tag 99 & <more>, vendor id 0.");
    EXPECT_EQ(view.toPlainText(), "Cannot find attributes for tag 99 & <more>, vendor id 0.");
    // The colour is read from the first fragment of the first block, which holds the whole single
    // line written above.
    const QTextBlock block = view.document()->begin();
    EXPECT_EQ(block.begin().fragment().charFormat().foreground().color(), QColor("navy"));
}

// The view is the user's log: what the framework writes for whoever develops it stays out.
TEST(CDocsisLogTarget, ShowsTheLevelsMeantForTheUser) {
    QCETextView view(nullptr, 1000000);
    CDocsisLogTarget target(nullptr, &view);
    write(target, "error", tav::SEVERITY_ERROR);
    write(target, "warning", tav::SEVERITY_WARNING);
    write(target, "info", tav::SEVERITY_INFO);
    write(target, "audit", tav::SEVERITY_AUDIT);
    write(target, "debug", tav::SEVERITY_DEBUG);
    write(target, "verbose", tav::SEVERITY_VERBOSE);
    // Error, warning, info and audit appear while debug and verbose are dropped; the lines are
    // joined by LF, with no LF after the last.
    EXPECT_EQ(view.toPlainText(), "error\nwarning\ninfo\naudit");
}

TEST(CDocsisLogTarget, AnySettingLeavesItEnabledAndUnchanged) {
    QCETextView view(nullptr, 1000000);
    CDocsisLogTarget target(nullptr, &view);
    // Neither a setting naming a file and a level nor an empty one may disable the target or
    // change what the view gets.
    target.reconfigure("file=/tmp/nowhere;level=debug");
    target.reconfigure("");
    EXPECT_TRUE(target.isEnabled());
    write(target, "still here");
    EXPECT_EQ(view.toPlainText(), "still here");
}

TEST(CDocsisLogTarget, StopsWritingOnceTheViewIsDeleted) {
    auto view = std::make_unique<QCETextView>(nullptr, 1000000);
    CDocsisLogTarget target(nullptr, view.get());
    // The view is deleted before the write; the case passes only if writing neither touches it nor
    // disables the target.
    view.reset();
    write(target, "after the window closed");
    EXPECT_TRUE(target.isEnabled());
}

TEST(CDocsisLogTarget, KeepsEightBitTextIntact) {
    QCETextView view(nullptr, 1000000);
    CDocsisLogTarget target(nullptr, &view);
    // The two-byte UTF-8 sequence must come back as one character, so the text is taken as UTF-8
    // and not byte by byte.
    write(target, "Datei \xC3\xA4nderung");
    EXPECT_EQ(view.toPlainText(), QString::fromUtf8("Datei \xC3\xA4nderung"));
}

} // namespace

namespace {

TEST(CDocsisLogTarget, ProgramLogShowsLinesOnlyAfterTheViewIsAttached) {
    CDocsisController controller("vornalix", "1.1", "test");
    controller.initialize();
    // With only the "null" target configured, the warning below reaches no view, and it is absent
    // from the expected text.
    EXPECT_EQ(controller.config()->get("system.log.targets"), "null");
    QCETextView view(nullptr, 1000000);
    controller.log().log(tav::SEVERITY_WARNING, tav::CMessage("before the window"), 0);

    CDocsisLogTarget target(&controller, &view);
    // A line reaches the view only after the target is attached and the log configured.
    controller.docsisLog().attachView(&target);
    controller.log().configure();
    controller.log().log(tav::SEVERITY_WARNING, tav::CMessage("Definition %1 is missing.") << 24, 0);
    // Configuring announces each target at debug level, which is not the user's: each line's text alone.
    EXPECT_EQ(view.toPlainText().toStdString(), "Definition 24 is missing.");
    EXPECT_EQ(controller.docsisLog().registry().targets().count("stdout"), 0u)
        << "configuring twice makes no standard-output target";
    // The controller is declared before the view and the target, so it is destroyed after them;
    // detaching here ends its hold on the target while both still exist.
    controller.docsisLog().detachView();
}

} // namespace
