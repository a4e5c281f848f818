// QCETextViewTest.cpp - the log view: colours, escaping, line feeds, scrolling, idle and the limit signal.
#include "dhcp_ui/QCETextView.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

using tav::QCETextView;

// Reading back the plain text gives the input character for character. The angle brackets, the
// ampersands and the already escaped entity therefore reach the document as literal text, not as
// markup. The limit of one million characters is far above anything appended here.
TEST(QCETextView, EscapesEveryRichTextCharacter) {
    QCETextView view(nullptr, 1000000);
    view.slotAppendNavy("a < b && c > d <b>bold</b> &amp;");
    EXPECT_EQ(view.toPlainText(), "a < b && c > d <b>bold</b> &amp;");
}

TEST(QCETextView, LineFeedsStayInOneParagraph) {
    QCETextView view(nullptr, 1000000);
    // One append makes one block even when its text holds a line feed, so the count is 1. The
    // block count grows only with the next append: "third" makes it 2.
    view.slotAppendMaroon("first\nsecond");
    EXPECT_EQ(view.document()->blockCount(), 1);
    EXPECT_EQ(view.toPlainText(), "first\nsecond");
    view.slotAppendNavy("third");
    EXPECT_EQ(view.document()->blockCount(), 2);
}

// Each append opens its own block, so walking the blocks from begin() follows the call order. The
// In slot is expected to colour like Maroon and Out like Navy.
TEST(QCETextView, SlotsUseTheirColours) {
    QCETextView view(nullptr, 1000000);
    view.slotAppendMaroon("m");
    view.slotAppendIn("i");
    view.slotAppendNavy("n");
    view.slotAppendOut("o");
    const QColor maroon("maroon");
    const QColor navy("navy");
    const QColor expected[] = {maroon, maroon, navy, navy};
    QTextBlock block = view.document()->begin();
    for (const QColor& colour : expected) {
        ASSERT_TRUE(block.isValid());
        // Only the first fragment of each block is checked. On failure the block's text is printed
        // so that the wrong slot can be seen.
        EXPECT_EQ(block.begin().fragment().charFormat().foreground().color(), colour)
            << block.text().toStdString();
        block = block.next();
    }
}

TEST(QCETextView, EachAppendScrollsToTheEndAndSignalsIdleOnce) {
    QCETextView view(nullptr, 1000000);
    // The view is shown at 200 by 100 so that fifty lines overflow it. That gives the scroll bar a
    // maximum above 0, and value equal to maximum then proves a scroll rather than holding
    // trivially at 0.
    view.resize(200, 100);
    view.show();
    QSignalSpy idle(&view, &QCETextView::idle);
    for (int i = 0; i < 50; ++i)
        view.slotAppendNavy(QString("line %1").arg(i));
    EXPECT_EQ(idle.count(), 50);
    EXPECT_GT(view.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
}

// The view holds exactly 1000000 characters, which is not over the limit, so the empty append
// raises no signal. That append still adds a paragraph break, making 1000001. The next append
// finds the held length above the limit and signals it, 1000001, before "more" is added.
TEST(QCETextView, SignalsTheLengthBeforeAppendingWhenOverTheLimit) {
    QCETextView view(nullptr, 1000000);
    EXPECT_EQ(view.characterLimit(), 1000000u);
    view.setPlainText(QString(1000000, 'x'));
    QSignalSpy limit(&view, &QCETextView::charLimit);
    view.slotAppendNavy("");
    EXPECT_EQ(limit.count(), 0);
    const qsizetype held = view.toPlainText().size();
    ASSERT_EQ(held, 1000001);
    view.slotAppendNavy("more");
    ASSERT_EQ(limit.count(), 1);
    EXPECT_EQ(limit.takeFirst().at(0).value<uint32_t>(), 1000001u);
}
