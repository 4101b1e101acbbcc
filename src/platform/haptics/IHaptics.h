#pragma once

#include <string_view>

namespace tidora {

// The kinds of haptic pulse the game plays.
enum class HapticPulse { LightImpact, Success, Failure };

std::string_view ToString(HapticPulse pulse);

// Haptic feedback of the device. The global switch (the player's vibration setting) suppresses
// every pulse while it is off, so callers pulse unconditionally where the feedback belongs.
class IHaptics {
public:
    virtual ~IHaptics() = default;

    virtual void Pulse(HapticPulse pulse) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;

    void LightImpact() { Pulse(HapticPulse::LightImpact); }
    void Success() { Pulse(HapticPulse::Success); }
    void Failure() { Pulse(HapticPulse::Failure); }
};

// Holds the global switch and hands only the pulses that pass it to the device.
class SwitchedHaptics : public IHaptics {
public:
    void Pulse(HapticPulse pulse) final;
    bool Enabled() const final { return m_enabled; }
    void SetEnabled(bool enabled) final { m_enabled = enabled; }

protected:
    virtual void PlayPulse(HapticPulse pulse) = 0;

private:
    bool m_enabled = true;  // a fresh install has haptics on
};

}  // namespace tidora
