// QCOptionSelectorTest.cpp - the option selector: which definitions it lists, which it greys, the
// description, and how OK, Cancel and a double click choose.
#include "app/QCOptionSelector.h"

#include "SpecFixture.h"
#include "dhcp_ui/QCETreeWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <vector>

using tav::CGeneralPtr;
using tav::COption;
using tav::CTagPath;
using tav::QCOptionSelector;

namespace {

// Tests the option selector dialog on the fixture's spec world. Each test builds a document from
// text, makes a selector for a parent option (an empty pointer for the top level) over that
// document, and checks the rows it lists, which rows are greyed, the description box, and how OK,
// Cancel and a double click set the result and the selected definition. The helpers flatten the
// tree into one string per row, so a whole listing is checked in one comparison, and find single
// rows by their tag in column 0.
class QCOptionSelectorDialog : public testing::Test {
protected:
    /// "tag name" of every row, children indented by two blanks per level, "(grey)" behind greyed rows.
    static QStringList rows(const QTreeWidget* list) {
        // Each top-level row is walked depth first, so every child follows its parent, indented
        // one level deeper.
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            _rows(list->topLevelItem(i), 0, out);
        return out;
    }

    static QTreeWidgetItem* row(const QTreeWidget* list, const QString& tag) {
        // MatchRecursive searches the children too, so "24/1" is found under 24; MatchExactly
        // keeps "24" from matching "24/1". A missing or repeated tag fails the test, and value(0)
        // then gives null rather than throwing.
        const QList<QTreeWidgetItem*> found = list->findItems(tag, Qt::MatchExactly | Qt::MatchRecursive, 0);
        EXPECT_EQ(found.size(), 1) << tag.toStdString();
        return found.value(0);
    }

    // A real mouse click, so the button emits its signals as it would for a user.
    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    tav::test::SpecWorld world;

private:
    static void _rows(const QTreeWidgetItem* item, int level, QStringList& out) {
        // A row counts as grey if it is either disabled or not selectable, so both ways of greying
        // it show the same marker.
        const bool grey =
            !item->flags().testFlag(Qt::ItemIsEnabled) || !item->flags().testFlag(Qt::ItemIsSelectable);
        // Two blanks per level, then the tag and the name: a greyed first-level row with tag 24/1
        // and name Reference gives "  24/1 Reference (grey)".
        out << QString(level * 2, QLatin1Char(' ')) + item->text(0) + QLatin1Char(' ') + item->text(1) +
                   (grey ? QStringLiteral(" (grey)") : QString());
        for (int i = 0; i < item->childCount(); ++i)
            _rows(item->child(i), level + 1, out);
    }
};

TEST_F(QCOptionSelectorDialog, ListsTheAllowedTopLevelWithContainersShowingWhatTheyHold) {
    // An empty parent asks for the top level, and an empty document uses nothing up, so only what
    // the spec forbids is missing.
    QCOptionSelector dialog(nullptr, world.context.get(), CGeneralPtr<COption>(), world.document(""));

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("TLV Selector"));
    // The forbidden 18 and the document store's own definition are not offered.
    EXPECT_EQ(rows(dialog.listOptions),
              (QStringList{"3 NetworkAccess", "21 Server", "24 UpstreamFlow", "  24/1 Reference (grey)",
                           "  24/2 FlowId (grey)", "  24/10 Priority (grey)", "43 Vendor",
                           "  43/8 VendorId (grey)", "65535 Wide", "0x10000 Wider"}));
}

TEST_F(QCOptionSelectorDialog, GreysADefinitionTheDocumentHoldsAsOftenAsItMay) {
    // NetworkAccess once is already too often, while three Wides still leave Wide on offer.
    CGeneralPtr<COption> root = world.document("NetworkAccess = 1\nWide = 1\nWide = 2\nWide = 3\n");
    QCOptionSelector dialog(nullptr, world.context.get(), CGeneralPtr<COption>(), root);

    // The pattern is anchored at the start, so indented child rows and the other tags drop out.
    EXPECT_EQ(rows(dialog.listOptions).filter(QRegularExpression("^(3|65535) ")),
              (QStringList{"3 NetworkAccess (grey)", "65535 Wide"}));
}

TEST_F(QCOptionSelectorDialog, BelowAContainerCountsTheInstancesOfThatContainer) {
    CGeneralPtr<COption> root =
        world.document("UpstreamFlow = { Reference = 1 }\nUpstreamFlow = { FlowId = 2 }\n");
    // The root stores its children as a vector of options; at(0) and at(1) are the two flows in
    // the order written.
    const auto& flows =
        root->storage<std::vector<CGeneralPtr<COption>>>(); // Each flow holds its one Reference or FlowId,
                                                            // whatever the other flow holds.
    QCOptionSelector first(nullptr, world.context.get(), flows.at(0), root);
    // With a container as parent its children are listed unindented at the top, and only the first
    // flow's Reference is greyed.
    EXPECT_EQ(rows(first.listOptions),
              (QStringList{"24/1 Reference (grey)", "24/2 FlowId", "24/10 Priority"}));
    QCOptionSelector second(nullptr, world.context.get(), flows.at(1), root);
    EXPECT_EQ(rows(second.listOptions),
              (QStringList{"24/1 Reference", "24/2 FlowId (grey)", "24/10 Priority"}));
}

TEST_F(QCOptionSelectorDialog, BelowAVendorContainerListsTheDefinitionsOfItsVendor) {
    // The first Vendor carries an identifier, the second is empty.
    CGeneralPtr<COption> root = world.document("Vendor = { VendorId = FF-FF-FF }\nVendor = { }\n");
    const auto& vendors = root->storage<std::vector<CGeneralPtr<COption>>>();

    QCOptionSelector general(nullptr, world.context.get(), vendors.at(0), root);
    // The container holds its one identifier already.
    EXPECT_EQ(rows(general.listOptions), (QStringList{"43/1 Policy", "43/8 VendorId (grey)"}));
    general.show();
    general.listOptions->setCurrentItem(row(general.listOptions, "43/1"));
    click(general.buttonOK);
    EXPECT_EQ(general.result(), QDialog::Accepted);
    EXPECT_EQ(general.selectedDefinition().name(), "Policy");
    // The chosen definition carries its container's vendor, FF-FF-FF read as 0xffffff.
    EXPECT_EQ(general.selectedDefinition().vendorId(), tav::CVendorID(0xffffff));

    // Without an identifier the container's children are those of no vendor.
    QCOptionSelector bare(nullptr, world.context.get(), vendors.at(1), root);
    // With no vendor known, only the identifier itself is offered.
    EXPECT_EQ(rows(bare.listOptions), (QStringList{"43/8 VendorId"}));
}

TEST_F(QCOptionSelectorDialog, OkTakesTheHighlightedRowNotAnEarlierSelection) {
    QCOptionSelector dialog(nullptr, world.context.get(), CGeneralPtr<COption>(), world.document(""));
    dialog.show();
    dialog.listOptions->setCurrentItem(row(dialog.listOptions, "3"));
    // The highlight moves on without the selection, as it does when the keys move it with Ctrl held.
    dialog.listOptions->setCurrentItem(row(dialog.listOptions, "21"), 0, QItemSelectionModel::NoUpdate);
    ASSERT_EQ(dialog.listOptions->selectedItems().value(0)->text(0), "3");

    click(dialog.buttonOK);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // OK follows the highlight: 21 is Server.
    EXPECT_EQ(dialog.selectedDefinition().name(), "Server");
}

TEST_F(QCOptionSelectorDialog, ShowsTheDescriptionInNavyAsWritten) {
    QCOptionSelector dialog(nullptr, world.context.get(), CGeneralPtr<COption>(), world.document(""));

    dialog.listOptions->setCurrentItem(row(dialog.listOptions, "3"));

    const QString html = dialog.editDescription->toHtml();
    // The HTML is checked for the colour, since the plain text carries none.
    EXPECT_TRUE(html.contains(QStringLiteral("#000080"))) << html.toStdString();
    // The angle brackets and ampersand come out as written, so the description is shown as text,
    // not read as markup.
    EXPECT_EQ(dialog.editDescription->toPlainText(),
              QStringLiteral("Lets the modem <forward> traffic & more"));
    // Making a row current is enough for OK to be enabled.
    EXPECT_TRUE(dialog.buttonOK->isEnabled());
}

TEST_F(QCOptionSelectorDialog, TheDescriptionTakesNoTyping) {
    QCOptionSelector dialog(nullptr, world.context.get(), CGeneralPtr<COption>(), world.document(""));
    dialog.show();
    dialog.listOptions->setCurrentItem(row(dialog.listOptions, "3"));
    const QString shown = dialog.editDescription->toPlainText();

    // Typed, deleted and pasted into, as a user would, the box keeps the description.
    QTest::mouseClick(dialog.editDescription->viewport(), Qt::LeftButton);
    QTest::keyClicks(dialog.editDescription, QStringLiteral("typed"));
    QTest::keyClick(dialog.editDescription, Qt::Key_Backspace);
    QTest::keyClick(dialog.editDescription, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(dialog.editDescription, Qt::Key_Delete);
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    dialog.editDescription->paste();
    // The clipboard is cleared so the pasted text does not reach later tests.
    QApplication::clipboard()->clear();

    // Compared as std::string so a failure prints both texts readably.
    EXPECT_EQ(dialog.editDescription->toPlainText().toStdString(), shown.toStdString());
    EXPECT_EQ(shown.toStdString(), "Lets the modem <forward> traffic & more");
}

TEST_F(QCOptionSelectorDialog, OkChoosesTheSelectedDefinition) {
    QCOptionSelector dialog(nullptr, world.context.get(), CGeneralPtr<COption>(), world.document(""));
    dialog.show();

    dialog.listOptions->setCurrentItem(row(dialog.listOptions, "0x10000"));
    click(dialog.buttonOK);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedDefinition().name(), "Wider");
    // Tags above 65535 are listed in hexadecimal, but the tag path holds the number: 0x10000 is
    // 65536.
    EXPECT_EQ(dialog.selectedDefinition().tagPath(), CTagPath(65536u));
}

TEST_F(QCOptionSelectorDialog, OkWithNothingSelectedKeepsTheDialogOpen) {
    QCOptionSelector dialog(nullptr, world.context.get(), CGeneralPtr<COption>(), world.document(""));
    dialog.show();

    // With no row current OK neither accepts nor closes, and a dialog not yet done reports
    // Rejected.
    click(dialog.buttonOK);

    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(QCOptionSelectorDialog, CancelLeavesTheDefinitionUnset) {
    QCOptionSelector dialog(nullptr, world.context.get(), CGeneralPtr<COption>(), world.document(""));
    dialog.show();
    dialog.listOptions->setCurrentItem(row(dialog.listOptions, "3"));

    click(dialog.buttonCancel);

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Cancel leaves the definition unset even though row 3 was current.
    EXPECT_EQ(dialog.selectedDefinition().tagPath(), CTagPath(CTagPath::kNotSet));
}

TEST_F(QCOptionSelectorDialog, DoubleClickOnALeafChoosesIt) {
    QCOptionSelector dialog(nullptr, world.context.get(), CGeneralPtr<COption>(), world.document(""));
    dialog.show();
    // The window must be exposed before visualItemRect gives real geometry for the mouse to aim
    // at.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTreeWidgetItem* wide = row(dialog.listOptions, "65535");
    // The centre of the row in viewport coordinates, where both clicks land.
    const QPoint at = dialog.listOptions->visualItemRect(wide).center();

    // A view takes a double click only on the row the press before it hit, as a user's hand gives it.
    QTest::mouseClick(dialog.listOptions->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(dialog.listOptions->viewport(), Qt::LeftButton, Qt::NoModifier, at);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedDefinition().name(), "Wide");
}

TEST_F(QCOptionSelectorDialog, DoubleClickOnAContainerOnlyFoldsIt) {
    QCOptionSelector dialog(nullptr, world.context.get(), CGeneralPtr<COption>(), world.document(""));
    dialog.show();
    QTreeWidgetItem* flow = row(dialog.listOptions, "24");

    // The slot is called directly with the container row; it does not close the dialog.
    dialog.slotDoubleClicked(flow, 0);

    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(QCOptionSelectorDialog, WithoutAContextTheListIsEmptyAndOkDoesNothing) {
    // No context and no document: nothing can be listed or chosen.
    QCOptionSelector dialog(nullptr, nullptr, CGeneralPtr<COption>(), CGeneralPtr<COption>());
    dialog.show();

    // OK with an empty list leaves the dialog open, as with nothing selected.
    click(dialog.buttonOK);

    EXPECT_EQ(dialog.listOptions->topLevelItemCount(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
