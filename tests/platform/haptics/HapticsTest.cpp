/*
 * Checks that the recording haptics service keeps pulses in call order and drops those requested
 * while it is switched off.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/haptics/RecordingHaptics.h"

namespace tidora {
namespace {

TEST(HapticsTest, RecordsPulsesInOrderOnlyWhileTheSwitchIsOn) {
    RecordingHaptics haptics;
    IHaptics& service = haptics;
    EXPECT_TRUE(service.Enabled());

    service.LightImpact();
    service.Success();
    service.SetEnabled(false);
    service.Failure();
    service.LightImpact();
    service.SetEnabled(true);
    // The Failure sent while off is not replayed on switching back on, so this one alone is
    // counted.
    service.Failure();

    EXPECT_EQ(haptics.Pulses(), (std::vector<HapticPulse>{HapticPulse::LightImpact, HapticPulse::Success,
                                                          HapticPulse::Failure}));
    EXPECT_EQ(haptics.Count(HapticPulse::LightImpact), 1u);
    EXPECT_EQ(haptics.Count(HapticPulse::Failure), 1u);
}

}  // namespace
}  // namespace tidora
