/*
 * Maps tween progress to an eased value, one formula per curve, and converts curves to and from
 * their names. Evaluate settles progress at or beyond the ends first, so the formulas need to hold
 * only between 0 and 1; back and elastic curves may leave that range on the way. All bounce curves
 * derive from OutBounce. Both name lookups scan one table, so a new curve needs an entry there as
 * well as a case in Evaluate.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/math/MathUtil.h"

namespace tidora {

namespace {

// Sets how far the back curves swing out: InBack dips to about -0.1 near t = 0.42, and OutBack
// mirrors it, rising to about 1.1.
constexpr float BACK_OVERSHOOT = 1.70158f;
constexpr float BACK_OVERSHOOT_IN_OUT = BACK_OVERSHOOT * 1.525f;
// A factor on the sine's argument, not a length of time: with 10 * t inside, one full wave takes
// 0.3 of the tween. The in-out factor below, with 20 * t, gives a wave of 0.225.
constexpr float ELASTIC_PERIOD = 2.0f * math::PI / 3.0f;
constexpr float ELASTIC_PERIOD_IN_OUT = 2.0f * math::PI / 4.5f;

// Four parabolas of the same steepness, each shifted so that it reaches 1 where it meets the next:
// at t = 1 / d the first gives n / (d * d) = 1, and the second dips to 0.75 at 1.5 / d and is back
// at 1 at 2 / d.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out from a power curve: the first half is the in-curve squeezed, the second its mirror.
float InOutPower(float t, float power) {
    // The leading factor makes the halves meet: for power 3 at t = 0.5 the first gives 4 * 0.125 =
    // 0.5 and the second 1 - 1 / 2 = 0.5.
    return t < 0.5f ? std::pow(2.0f, power - 1.0f) * std::pow(t, power)
                    : 1.0f - std::pow(-2.0f * t + 2.0f, power) / 2.0f;
}

// Raise the count with each added entry: too many entries do not compile, but too few compile and
// leave blank ones at the end.
constexpr std::array<std::pair<Ease, std::string_view>, 31> NAMES{{
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
    // Exact ends for every family, so that a finished tween lands on its target bit for bit.
    if (t <= 0.0f) {
        // By its formula InExpo would start at 2^-10, about 0.001.
        return 0.0f;
    }
    if (t >= 1.0f) {
        // By its formula OutExpo would stop at about 0.999.
        return 1.0f;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * math::PI / 2.0f);
        case Ease::OutSine:
            return std::sin(t * math::PI / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(math::PI * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            // The in-curve turned about the centre: t = 0.25 gives 1 - 0.5625 = 0.4375. The other
            // out-curves of the power family follow the same pattern.
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return std::pow(t, 4.0f);
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return std::pow(t, 5.0f);
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack:
            return (BACK_OVERSHOOT + 1.0f) * t * t * t - BACK_OVERSHOOT * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0, which mirrors InBack; at u = -1 the terms sum to 0.
            const float u = t - 1.0f;
            return 1.0f + (BACK_OVERSHOOT + 1.0f) * u * u * u + BACK_OVERSHOOT * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = BACK_OVERSHOOT_IN_OUT;
            return t < 0.5f
                       ? (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) /
                             2.0f;
        }
        case Ease::InElastic:
            // The offset 10.75 puts the sine at -1 when t = 1, so the curve arrives at 1; 0.75 in
            // OutElastic does the same for its start at 0.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * ELASTIC_PERIOD);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * ELASTIC_PERIOD) + 1.0f;
        case Ease::InOutElastic: {
            const float s = std::sin((20.0f * t - 11.125f) * ELASTIC_PERIOD_IN_OUT);
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half plays a whole bounce at double speed and half height: t = 0.25 uses
            // OutBounce(0.5), about 0.766, and gives about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that matches no case, which then eases linearly; ToString falls back
    // to the same curve.
    return t;
}

std::string_view ToString(Ease ease) {
    for (const auto& [value, name] : NAMES) {
        if (value == ease) {
            return name;
        }
    }
    return "Linear";
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [value, text] : NAMES) {
        // The match is exact, including case: "inquad" finds nothing and gives nullopt, so the
        // caller chooses the fallback.
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace tidora
