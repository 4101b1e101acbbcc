/*
 * Supplies one shared list of keys and values, a function that stores them and one that checks
 * them, so that different stores and reopened stores are held to the same data. Call PutSamples
 * first, then ExpectSamples on the same store or on one reopened from the same file. Both pick the
 * typed setter or getter from the kind held in each sample's variant.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/storage/IPreferences.h"
#include "platform/storage/PreferenceValues.h"

namespace tidora::test {

struct PreferenceSample {
    std::string key;
    PreferenceValue value;
};

// Keys and values that a store must keep verbatim: every kind at its limits, keys from anywhere.
inline const std::vector<PreferenceSample>& PreferenceSamples() {
    // Strings with a NUL inside are built with an explicit length, as a plain literal would stop
    // at the NUL: "nul\0inside" is 3 + 1 + 6 = 10 characters. Text samples are wrapped in
    // std::string so that the variant holds text.
    static const std::vector<PreferenceSample> samples = {
        {"AudioManager_IsSoundActive", 1},
        {"rrhlc.rlll", -1},
        {"int.min", std::numeric_limits<int>::min()},
        {"int.max", std::numeric_limits<int>::max()},
        {"float.tenth", 0.1f},
        {"float.negative.infinity", -std::numeric_limits<float>::infinity()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"Modules.Core.Modules.Scripts.Model.User.User", std::string("{\n  \"LevelNumber\": 3\n}")},
        {"empty.value", std::string()},
        {"", std::string("under the empty key")},
        {"ключ 🧊 冷蔵庫", std::string("значение ✓")},
        {"'; DROP TABLE prefs; --", std::string("Robert'); DROP TABLE prefs;--")},
        {"key ?1 with :name and @parameter", std::string("?2")},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {"large", std::string(4096, 'q')},
    };
    return samples;
}

inline void PutSamples(IPreferences& preferences) {
    for (const auto& sample : PreferenceSamples()) {
        if (const auto* text = std::get_if<std::string>(&sample.value)) {
            preferences.SetString(sample.key, *text);
        } else if (const auto* integer = std::get_if<int>(&sample.value)) {
            preferences.SetInt(sample.key, *integer);
        } else {
            // The last kind left; std::get throws if a sample ever holds another one, so a new
            // kind needs its own branch here and in ExpectSamples.
            preferences.SetFloat(sample.key, std::get<float>(sample.value));
        }
    }
}

// The fallbacks differ from every sample, so a missing key cannot pass for a stored one.
inline void ExpectSamples(const IPreferences& preferences) {
    for (const auto& sample : PreferenceSamples()) {
        SCOPED_TRACE("key '" + sample.key + "'");
        EXPECT_TRUE(preferences.HasKey(sample.key));
        if (const auto* text = std::get_if<std::string>(&sample.value)) {
            EXPECT_EQ(preferences.GetString(sample.key, "fallback"), *text);
        } else if (const auto* integer = std::get_if<int>(&sample.value)) {
            EXPECT_EQ(preferences.GetInt(sample.key, 12345), *integer);
        } else if (std::isnan(std::get<float>(sample.value))) {
            // NaN is unequal even to itself, so EXPECT_EQ would fail on a correct value. The
            // fallback is a number, so a missing key still fails.
            EXPECT_TRUE(std::isnan(preferences.GetFloat(sample.key, 1.5f)));
        } else {
            // Exact comparison on purpose: 0.1f must come back with the same value, not merely a
            // close one.
            EXPECT_EQ(preferences.GetFloat(sample.key, 1.5f), std::get<float>(sample.value));
        }
    }
}

}  // namespace tidora::test
