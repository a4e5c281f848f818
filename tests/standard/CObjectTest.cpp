// CObjectTest.cpp - the text interface shared by the value classes.
#include "standard/CObject.h"

#include <gtest/gtest.h>

namespace {

// Stores the text on assignment, reports success only for non-empty text and reads it back in
// angle brackets, so each result shows the override ran through a CObject reference.
class CName : public tav::CObject {
public:
    using CObject::operator=;
    bool string(const std::string& text) override {
        m_text = text;
        return !text.empty();
    }
    std::string string() const override { return "<" + m_text + ">"; }

private:
    std::string m_text;
};

class COther : public CName {};

} // namespace

TEST(CObject, TextInterfaceRunsTheDerivedClass) {
    CName name;
    tav::CObject& object = name;
    EXPECT_TRUE(object = std::string("abc"));
    EXPECT_FALSE(object = std::string());
    object = std::string("x");
    EXPECT_EQ(static_cast<std::string>(object), "<x>");
}

TEST(CObject, ClassNameIsTheSameForEveryObject) {
    CName a;
    COther b;
    // The two objects have different dynamic types, yet their class names must match.
    EXPECT_EQ(a.className(), b.className());
    EXPECT_FALSE(a.className().empty());
}
