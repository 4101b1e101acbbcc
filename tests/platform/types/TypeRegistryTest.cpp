/*
 * Checks a type registry through a fixture that fills it from the shared test records before each
 * test. The tests read registered types back by C++ type and by full name, follow base links to
 * inherited fields, and then register clashing entries to see them refused. The captured log is
 * the evidence for refusals, so the tests and the setup share one error count.
 */
#include "platform/types/TypeRegistry.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/types/TestRecords.h"

namespace tidora {
namespace {

using namespace test_records;

class TypeRegistryTest : public ::testing::Test {
protected:
    TypeRegistryTest() {
        // Console output is switched through a static call, so the setting outlives the fixture
        // and the destructor has to turn it back on for later tests.
        Log::SetConsoleEnabled(false);
        Register(registry);
    }
    ~TypeRegistryTest() override { Log::SetConsoleEnabled(true); }

    TypeRegistry registry;
    CaptureLogSink log;
};

TEST_F(TypeRegistryTest, NamesComeFromRegistration) {
    const TypeInfo* coins = registry.Find<CoinsCurrency>();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(registry.Find("Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency"), coins);
    EXPECT_EQ(coins->ShortName(), "CoinsCurrency");
    EXPECT_EQ(coins->Assembly(), "Orvel.Core.Modules");
    EXPECT_EQ(coins->QualifiedName(),
              "Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency, Orvel.Core.Modules");
    const CoinsCurrency object;
    const Item& asBase = object;
    // The object is passed as an Item reference, so the lookup has to go by its dynamic type to
    // reach the CoinsCurrency entry.
    EXPECT_EQ(registry.RuntimeTypeOf(asBase), coins);
}

TEST_F(TypeRegistryTest, BasesGiveInheritedFieldsInOrderAndCreation) {
    const TypeInfo* coins = registry.Find<CoinsCurrency>();
    const TypeInfo* item = registry.Find<Item>();
    const TypeInfo* gem = registry.Find<GemItem>();
    EXPECT_TRUE(coins->IsA(*item));
    EXPECT_FALSE(item->IsA(*coins));
    EXPECT_FALSE(gem->IsA(*registry.Find<AbstractCurrency>()));
    EXPECT_FALSE(item->CanCreate());  // abstract
    EXPECT_TRUE(coins->CanCreate());

    std::vector<std::string> names;
    for (const FieldRef& ref : coins->AllFields()) {
        names.push_back(ref.field->Name() + (ref.field->IsReadOnly() ? " (read-only)" : ""));
    }
    // The currency makes the base's computed IsEquipable a stored, writable member in its place.
    EXPECT_EQ(names, (std::vector<std::string>{"Id", "Value", "ReactiveValue (read-only)", "IsEquipable"}));
    // The lower-case spelling still finds IsEquipable, and the declaring type is the currency that
    // overrides it rather than Item.
    EXPECT_EQ(coins->FindField("isequipable").declaringType, registry.Find<AbstractCurrency>());
}

TEST_F(TypeRegistryTest, SecondRegistrationIsLoggedAndIgnored) {
    const size_t count = registry.Count();
    // The type is already taken here, under a new name. The chained Field call must still have
    // something to work on, yet leave the real GemItem entry without Extra.
    registry.Register<GemItem>("Other.Gem", "Other").Field("Extra", &GemItem::ReactiveValue);
    // The reverse clash: a different C++ type asks for the full name that GemItem holds.
    registry.Register<Node>("Modules.Core.Modules.Scripts.Model.Item.GemItem", "Other");
    EXPECT_EQ(registry.Count(), count);
    EXPECT_EQ(registry.Find("Other.Gem"), nullptr);
    EXPECT_EQ(registry.Find<GemItem>()->FullName(), "Modules.Core.Modules.Scripts.Model.Item.GemItem");
    EXPECT_FALSE(registry.Find<GemItem>()->FindField("Extra"));
    EXPECT_EQ(log.Count(LogSeverity::Error, "registered twice"), 2u);
}

}  // namespace
}  // namespace tidora
