// QCOptionSelectorTest.cpp - the option selector: which definitions it lists, which it greys, the
// description, and how OK, Cancel and a double click choose.
#include "app/QCOptionSelector.h"

#include "SpecFixture.h"
#include "dhcp_ui/QCETreeWidget.h"

#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

using tav::CGeneralPtr;
using tav::COption;
using tav::CTagPath;
using tav::QCOptionSelector;

namespace {

class QCOptionSelectorDialog : public testing::Test {
protected:
    /// "tag name" of every row, children indented by two blanks per level, "(grey)" behind greyed rows.
    static QStringList rows(const QTreeWidget* list) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            _rows(list->topLevelItem(i), 0, out);
        return out;
    }

    static QTreeWidgetItem* row(const QTreeWidget* list, const QString& tag) {
        const QList<QTreeWidgetItem*> found = list->findItems(tag, Qt::MatchExactly | Qt::MatchRecursive, 0);
        EXPECT_EQ(found.size(), 1) << tag.toStdString();
        return found.value(0);
    }

    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    tav::test::SpecWorld world;

private:
    static void _rows(const QTreeWidgetItem* item, int level, QStringList& out) {
        const bool grey =
            !item->flags().testFlag(Qt::ItemIsEnabled) || !item->flags().testFlag(Qt::ItemIsSelectable);
        out << QString(level * 2, QLatin1Char(' ')) + item->text(0) + QLatin1Char(' ') + item->text(1) +
                   (grey ? QStringLiteral(" (grey)") : QString());
        for (int i = 0; i < item->childCount(); ++i)
            _rows(item->child(i), level + 1, out);
    }
};

TEST_F(QCOptionSelectorDialog, ListsTheAllowedTopLevelWithContainersShowingWhatTheyHold) {
    QCOptionSelector dialog(nullptr, world.context.get(), CTagPath(), world.document(""));

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("TLV Selector"));
    // The forbidden 18 and the document store's own definition are not offered.
    EXPECT_EQ(rows(dialog.listOptions),
              (QStringList{"3 NetworkAccess", "24 UpstreamFlow", "  24/1 Reference (grey)",
                           "  24/2 FlowId (grey)", "  24/10 Priority (grey)", "43 Vendor",
                           "  43/8 VendorId (grey)", "65535 Wide", "0x10000 Wider"}));
}

TEST_F(QCOptionSelectorDialog, GreysADefinitionTheDocumentHoldsAsOftenAsItMay) {
    CGeneralPtr<COption> root = world.document("NetworkAccess = 1\nWide = 1\nWide = 2\nWide = 3\n");
    QCOptionSelector dialog(nullptr, world.context.get(), CTagPath(), root);

    EXPECT_EQ(rows(dialog.listOptions).filter(QRegularExpression("^(3|65535) ")),
              (QStringList{"3 NetworkAccess (grey)", "65535 Wide"}));
}

TEST_F(QCOptionSelectorDialog, BelowAContainerListsItsSubOptionsAsChoosable) {
    CGeneralPtr<COption> root = world.document("UpstreamFlow = { Reference = 1 }\n");
    QCOptionSelector dialog(nullptr, world.context.get(), CTagPath(std::string("24")), root);

    // One Reference exists in the first flow, and a flow may carry one.
    EXPECT_EQ(rows(dialog.listOptions),
              (QStringList{"24/1 Reference (grey)", "24/2 FlowId", "24/10 Priority"}));
}

TEST_F(QCOptionSelectorDialog, ShowsTheDescriptionInNavyAsWritten) {
    QCOptionSelector dialog(nullptr, world.context.get(), CTagPath(), world.document(""));

    dialog.listOptions->setCurrentItem(row(dialog.listOptions, "3"));

    const QString html = dialog.editDescription->toHtml();
    EXPECT_TRUE(html.contains(QStringLiteral("#000080"))) << html.toStdString();
    EXPECT_EQ(dialog.editDescription->toPlainText(),
              QStringLiteral("Lets the modem <forward> traffic & more"));
    EXPECT_TRUE(dialog.buttonOK->isEnabled());
}

TEST_F(QCOptionSelectorDialog, OkChoosesTheSelectedDefinition) {
    QCOptionSelector dialog(nullptr, world.context.get(), CTagPath(), world.document(""));
    dialog.show();

    dialog.listOptions->setCurrentItem(row(dialog.listOptions, "0x10000"));
    click(dialog.buttonOK);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedDefinition().name(), "Wider");
    EXPECT_EQ(dialog.selectedDefinition().tagPath(), CTagPath(65536u));
}

TEST_F(QCOptionSelectorDialog, OkWithNothingSelectedKeepsTheDialogOpen) {
    QCOptionSelector dialog(nullptr, world.context.get(), CTagPath(), world.document(""));
    dialog.show();

    click(dialog.buttonOK);

    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(QCOptionSelectorDialog, CancelLeavesTheDefinitionUnset) {
    QCOptionSelector dialog(nullptr, world.context.get(), CTagPath(), world.document(""));
    dialog.show();
    dialog.listOptions->setCurrentItem(row(dialog.listOptions, "3"));

    click(dialog.buttonCancel);

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.selectedDefinition().tagPath(), CTagPath(CTagPath::kNotSet));
}

TEST_F(QCOptionSelectorDialog, DoubleClickOnALeafChoosesIt) {
    QCOptionSelector dialog(nullptr, world.context.get(), CTagPath(), world.document(""));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTreeWidgetItem* wide = row(dialog.listOptions, "65535");
    const QPoint at = dialog.listOptions->visualItemRect(wide).center();

    // A view takes a double click only on the row the press before it hit, as a user's hand gives it.
    QTest::mouseClick(dialog.listOptions->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(dialog.listOptions->viewport(), Qt::LeftButton, Qt::NoModifier, at);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedDefinition().name(), "Wide");
}

TEST_F(QCOptionSelectorDialog, DoubleClickOnAContainerOnlyFoldsIt) {
    QCOptionSelector dialog(nullptr, world.context.get(), CTagPath(), world.document(""));
    dialog.show();
    QTreeWidgetItem* flow = row(dialog.listOptions, "24");

    dialog.slotDoubleClicked(flow, 0);

    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(QCOptionSelectorDialog, WithoutAContextTheListIsEmptyAndOkDoesNothing) {
    QCOptionSelector dialog(nullptr, nullptr, CTagPath(), CGeneralPtr<COption>());
    dialog.show();

    click(dialog.buttonOK);

    EXPECT_EQ(dialog.listOptions->topLevelItemCount(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
