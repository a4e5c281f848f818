// CaseName.h - names the cases of a parameterised test after the name field of their case struct.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace tav::test {

/// The name generator for INSTANTIATE_TEST_SUITE_P over a table of cases that have a `name` field.
struct CaseName {
    template <class T> std::string operator()(const testing::TestParamInfo<T>& info) const {
        return info.param.name;
    }
};

} // namespace tav::test
