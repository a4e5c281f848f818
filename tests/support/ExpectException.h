// ExpectException.h - asserts that a statement throws a CException with an exact message and reason.
#pragma once

#include "standard/CException.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tav::test {

/// Runs the statement and returns the CException it throws; fails the test when it throws nothing or
/// something else.
inline CException catchException(const std::function<void()>& statement) {
    try {
        statement();
    } catch (const CException& e) {
        return e;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "threw std::exception: " << e.what();
        return CException();
    }
    ADD_FAILURE() << "threw nothing";
    return CException();
}

} // namespace tav::test

/// Expects the statement to throw a CException whose message and reason render as given.
#define EXPECT_THROW_TEXT(statement, expectedMessage, expectedReason)                                        \
    do {                                                                                                     \
        ::tav::CException caught_ = ::tav::test::catchException([&] { statement; });                         \
        EXPECT_EQ(caught_.message().text(), std::string(expectedMessage));                                   \
        EXPECT_EQ(caught_.reason().text(), std::string(expectedReason));                                     \
    } while (0)
