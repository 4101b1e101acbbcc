/*
 * Follows one index table through a chain of touches, where each expected index depends on the
 * downs and lifts before it; only a down gives an unknown touch an index.
 */
#include <gtest/gtest.h>

#include "platform/input/TouchFingerIndices.h"

namespace tidora {
namespace {

TEST(TouchFingerIndicesTest, TouchesTakeTheLowestFreeIndexAfterTheMouseAndGiveItBackWhenTheyLift) {
    TouchFingerIndices fingers;
    EXPECT_EQ(fingers.IndexOf(700, false), -1) << "a touch that never went down is nobody";
    EXPECT_EQ(fingers.IndexOf(700, true), 1);
    EXPECT_EQ(fingers.IndexOf(31, true), 2);
    EXPECT_EQ(fingers.IndexOf(700, false), 1) << "a moving touch keeps its index";
    EXPECT_EQ(fingers.IndexOf(700, true), 1) << "and so does a repeated down";
    fingers.Release(700);
    EXPECT_EQ(fingers.IndexOf(700, false), -1);
    EXPECT_EQ(fingers.IndexOf(5, true), 1) << "the freed index is taken again before a new one";
    // Touch 5 holds 1 and touch 31 still holds 2, so 3 is the lowest left.
    EXPECT_EQ(fingers.IndexOf(6, true), 3);
    EXPECT_EQ(fingers.IndexOf(31, false), 2);
}

}  // namespace
}  // namespace tidora
