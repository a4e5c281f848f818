// COptionPtrPoolTest.cpp - the recycled option pools: one named pool per value type, failures of the model.
#include "dhcp_base/COptionPtrPool.h"

#include "dhcp_base/COptionType.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(COptionPtrPool, MissOfAnEmptyPoolNamesThePoolAndTheOptionModel) {
    COptionPtrPool pools;
    ASSERT_NE(pools.pool(OPTION_8BIT), nullptr);
    CException e = test::catchException([&] { pools.pool(OPTION_8BIT)->top(); });
    EXPECT_EQ(e.message().text(), "Cache miss in smart pointer pool.");
    EXPECT_EQ(e.reason().text(), "Cache '8 bit options' is empty.");
    EXPECT_EQ(e.module(), "dhcp_base");
    EXPECT_EQ(e.message().module(), "dhcp_base");
}

} // namespace
} // namespace tav
