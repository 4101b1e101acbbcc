// Remote values: one text offered to every remote key of the level list and the multiplier table,
// and read as the stored remaining-index state of both shuffled repeat orders.
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "core/modules/ConfigAsset.h"
#include "gamecore/levels/LevelMultipliersConfig.h"
#include "gamecore/levels/LevelTypes.h"
#include "gamecore/levels/LevelsConfig.h"
#include "gamecore/levels/RepeatRandomHalfLevelsConfig.h"
#include "gamecore/levels/RepeatRandomUniqueLevelsConfig.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/types/TypeBuilder.h"

using namespace tidora;

namespace {

// The lambda fills the registry once, on the first call; later inputs share the same read-only
// registry.
const TypeRegistry& Registry() {
    static const std::unique_ptr<TypeRegistry> registry = [] {
        auto made = std::make_unique<TypeRegistry>();
        made->Register<ConfigAsset>("Tidora.Core.Modules.ConfigAsset", "Tidora.Core.Modules");
        RegisterLevelTypes(*made);
        return made;
    }();
    return *registry;
}

// Returns a new table on each call, with one level key and one level info, "fridge". Tables from
// separate calls have equal content, so the check below can use its own copy.
std::shared_ptr<LevelsConfigAddressable> Table() {
    auto table = std::make_shared<LevelsConfigAddressable>();
    table->Levels = {AssetKey("0123456789abcdef0123456789abcdef")};
    table->LevelInfos = {{"fridge", true}};
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const std::string_view text = fuzz::Text(data, size);

    LevelsConfig levels;
    // The authored entries refer only to "fridge", which Table() knows, so the list is playable
    // before any remote text arrives.
    levels.Levels = {{"a", false, {"fridge"}}, {"b", true, {"fridge"}}, {"c", true, {"fridge", "fridge"}}};
    levels.SetKnownLevels(Table());
    levels.SetJsonToConfig(LevelsConfig::REMOTE_KEY, text, Registry());
    std::string reason;
    // A list that is taken can serve every index; one that is not leaves the playable authored one.
    fuzz::Require(LevelsConfig::IsPlayable(levels.Levels, Table().get(), reason));

    LevelMultipliersConfig multipliers;
    // The fixed seed makes a failing input give the same random choices when it is run again.
    multipliers.SetRandom(std::make_shared<Random>(1));
    multipliers.SetJsonToConfig("levels_multipliers_config_list", text, Registry());
    multipliers.SetJsonToConfig("show_multiplier_each_level", text, Registry());
    // Tries the first levels, one far up and a negative one. The results are dropped, since only a
    // fault matters here.
    for (int level : {0, 1, 7, 1000, -1}) {
        multipliers.GetLevelMultiplier(level, level);
    }

    for (const char* prefix :
         {RepeatRandomHalfLevelsConfig::KEY_PREFIX, RepeatRandomUniqueLevelsConfig::KEY_PREFIX}) {
        auto preferences = std::make_shared<MemoryPreferences>();
        preferences->SetString(std::string(prefix) + "rlik", text);
        // The number follows the input's length and may be out of range: an empty input stores -3,
        // three bytes store 0 and ten bytes store 7.
        preferences->SetInt(std::string(prefix) + "rlli", static_cast<int>(size) - 3);
        preferences->SetInt(std::string(prefix) + "rlll", 5);
        preferences->SetInt(std::string(prefix) + "rlpi", -static_cast<int>(size));
        std::shared_ptr<RepeatLevelsConfig> policy;
        // Wrapped in a string_view so that the characters are compared, not the addresses of the
        // two strings.
        if (std::string_view(prefix) == RepeatRandomHalfLevelsConfig::KEY_PREFIX) {
            policy = std::make_shared<RepeatRandomHalfLevelsConfig>();
        } else {
            policy = std::make_shared<RepeatRandomUniqueLevelsConfig>();
        }
        policy->SetServices(preferences, nullptr);
        levels.m_repeatLevelsConfig = policy;
        // The authored list ends at index 2, so when it is still in place all of these lie past
        // its end and need the repeat policy. The second 6 goes back after 7, so the indexes do
        // not only rise.
        for (int index : {4, 5, 6, 7, 6}) {
            fuzz::Require(levels.GetLevelConfig(index) != nullptr);
        }
    }
    return 0;
}
