// CMessageTest.cpp - rendering, translation by setText, module names and copies of messages.
#include "standard/CMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using tav::CMessage;

// Arguments fill %1 and %2 in the order they are streamed. Calling text() twice gives the same
// result, so rendering does not use up the arguments. An argument with no matching placeholder,
// like the 7 below, is dropped without error.
TEST(CMessage, RendersArgumentsInPlaceholderOrder) {
    CMessage m("Depth %1 is larger than the maximum allowed depth of %2.");
    m << static_cast<size_t>(101) << static_cast<size_t>(100);
    EXPECT_EQ(m.text(), "Depth 101 is larger than the maximum allowed depth of 100.");
    EXPECT_EQ(m.text(), "Depth 101 is larger than the maximum allowed depth of 100.");

    CMessage file("Cannot open file '%1'.");
    file << std::string("a.txt") << 7;
    EXPECT_EQ(file.text(), "Cannot open file 'a.txt'.");
}

// With no arguments streamed, the placeholders stay in the text unchanged.
TEST(CMessage, WithoutArgumentsKeepsPlaceholders) {
    CMessage m("Cannot access argument %1.");
    EXPECT_EQ(m.text(), "Cannot access argument %1.");
}

// setText replaces the template but keeps the streamed arguments, so a translated text renders
// with the same values.
TEST(CMessage, SetTextRendersTranslationWithSameArguments) {
    CMessage m("Cannot stat '%1'.");
    m << "x";
    m.setText("Kann '%1' nicht lesen.");
    EXPECT_EQ(m.text(), "Kann 'x' nicht lesen.");
}

// A default message has id -1 and module "standard". A constructor given only text takes its
// module from TAV_MODULE_NAME.
TEST(CMessage, IdentityAndModule) {
    CMessage empty;
    EXPECT_EQ(empty.id(), -1);
    EXPECT_EQ(empty.module(), "standard");
    EXPECT_EQ(CMessage("x", "vornalix").module(), "vornalix");
    EXPECT_EQ(CMessage("x").module(), TAV_MODULE_NAME);
}

// The copy must hold its own argument text: the 250-character argument still renders after the
// source is destroyed. clear() empties the text and resets the id to -1, but the module stays.
TEST(CMessage, CopySurvivesSourceAndClearKeepsModule) {
    auto source = std::make_unique<CMessage>("%1 and %2", "exp_eval");
    *source << std::string(250, 'z') << 3;
    CMessage copy = *source;
    source.reset();
    EXPECT_EQ(copy.text(), std::string(250, 'z') + " and 3");

    copy.setId(17);
    copy.clear();
    EXPECT_EQ(copy.text(), "");
    EXPECT_EQ(copy.id(), -1);
    EXPECT_EQ(copy.module(), "exp_eval");
}
