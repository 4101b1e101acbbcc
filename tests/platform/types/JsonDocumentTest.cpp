/*
 * Checks the JSON reader and writer against the records of TestRecords.h: the exact text written,
 * what is accepted from other writers, and the error reported for bad input. Read and Write look
 * types up in the registry that the fixture fills before each test body. SampleProfile and
 * PROFILE_DOCUMENT are two forms of the same data, so a change to one needs the matching change to
 * the other. The table of bad documents feeds one test, which compares the target's text before
 * and after each failed read.
 */
#include "platform/types/JsonDocument.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/types/TestRecords.h"

namespace tidora {
namespace {

using namespace test_records;
using ::testing::HasSubstr;

// GoogleTest builds a new fixture for each TEST_F, so a type that one test adds to the registry,
// such as Holder, is gone in the next.
class JsonDocumentTest : public ::testing::Test {
protected:
    // The console switch is static and outlives the fixture, which is why the destructor has to
    // turn it on again.
    JsonDocumentTest() {
        Log::SetConsoleEnabled(false);
        Register(registry);
    }
    ~JsonDocumentTest() override { Log::SetConsoleEnabled(true); }

    // Returns the base pointer, so the result goes straight into Items. The id is not set here
    // because the CoinsCurrency constructor does that.
    static std::shared_ptr<Item> MakeCoins(double value) {
        auto coins = std::make_shared<CoinsCurrency>();
        coins->SetValue(value);
        return coins;
    }
    // Keeps the GemItem type in the return value, so the result fits Profile::Gem and also
    // converts to the shared_ptr<Item> of Favourite.
    static std::shared_ptr<GemItem> MakeGem(std::string id, double value) {
        auto gem = std::make_shared<GemItem>();
        gem->SetId(std::move(id));
        gem->SetValue(value);
        return gem;
    }

    // Uses EXPECT because the ASSERT macros only work in functions returning void. A failed write
    // is recorded and its text still returned, so the caller's own comparison runs too.
    std::string WriteText(const Profile& profile) {
        JsonWriteResult written = JsonDocument::Write(profile, registry);
        EXPECT_TRUE(written.Ok()) << written.error;
        return written.text;
    }

    TypeRegistry registry;
    // Being a member, it exists before the test body starts, so messages logged during a Read can
    // be counted afterwards.
    CaptureLogSink log;
};

// The exact text other programs read and write.
constexpr const char* PROFILE_DOCUMENT = R"({
  "CurrentTimeBonus": {
    "AddPercentes": 50.0,
    "EndTime": 638000000000000000
  },
  "CurrentLevelIndex": {
    "Value": 3,
    "HasValue": true
  },
  "CurrentLevelNumber": 4,
  "PlayTime": 0.1,
  "SoundEnabled": false,
  "Luck": 2,
  "Cell": {
    "x": 1,
    "y": -2,
    "z": 3
  },
  "Tint": {
    "r": 1.0,
    "g": 0.5,
    "b": 0.25,
    "a": 1.0
  },
  "Items": [
    {
      "$type": "Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency, Orvel.Core.Modules",
      "Id": "Coins",
      "Value": 120.0,
      "ReactiveValue": {
        "Value": 120.0,
        "HasValue": true
      },
      "IsEquipable": false
    },
    {
      "$type": "Modules.Core.Modules.Scripts.Model.Item.GemItem, Orvel.Core.Modules",
      "Id": "gem.ruby",
      "Value": 2.5,
      "ReactiveValue": {
        "Value": 2.5,
        "HasValue": true
      },
      "IsEquipable": true
    }
  ],
  "Gem": {
    "Id": "gem.green",
    "Value": 1.0,
    "ReactiveValue": {
      "Value": 1.0,
      "HasValue": true
    },
    "IsEquipable": true
  },
  "Counters": {
    "a": 1,
    "b": 2
  },
  "Unlocked": [
    "fridge",
    "lunchbox"
  ],
  "FailsCount": 2
})";

// Id and Favourite stay unset, and the expected text has no member for either at its root: an
// empty optional and a null pointer are left out, not written as null.
Profile SampleProfile() {
    Profile profile;
    // The end time does not fit in 32 bits, so a path that narrowed it to int would show up here.
    profile.CurrentTimeBonus = {50, 638000000000000000};
    profile.CurrentLevelIndex.SetValue(3);
    profile.CurrentLevelNumber = 4;
    // 0.1f widened to double prints as 0.10000000149011612. The expected text has 0.1, so the
    // writer must format floats at float precision.
    profile.PlayTime = 0.1f;
    profile.SoundEnabled = false;
    // Rare has the value 2 but is the second enumerator. The expected "Luck": 2 therefore proves
    // that the value is stored and not the position, which would be 1.
    profile.Luck = Rarity::Rare;
    profile.Cell = {1, -2, 3};
    profile.Tint = {1, 0.5f, 0.25f, 1};
    auto coins = std::make_shared<CoinsCurrency>();
    coins->SetValue(120);
    auto ruby = std::make_shared<GemItem>();
    ruby->SetId("gem.ruby");
    ruby->SetValue(2.5);
    profile.Items = {coins, ruby};
    profile.Gem = std::make_shared<GemItem>();
    profile.Gem->SetId("gem.green");
    profile.Gem->SetValue(1);
    // Given out of order, yet the text lists "a" before "b", because std::map keeps its keys
    // sorted.
    profile.Counters = {{"b", 2}, {"a", 1}};
    profile.Unlocked = {"fridge", "lunchbox"};
    profile.FailsCount = 2;
    return profile;
}

// Compares the whole string, so member order, the two-space indent and number style all count. A
// float of 50 must come out as 50.0, while the integer 4 stays 4.
TEST_F(JsonDocumentTest, WritesTheStoredFormatExactly) {
    EXPECT_EQ(WriteText(SampleProfile()), PROFILE_DOCUMENT);
}

TEST_F(JsonDocumentTest, ReadsItsOwnDocumentBack) {
    Profile read;
    // Shows that a list is replaced and not appended to: appending would leave three entries, with
    // "stale" first.
    read.Unlocked = {"stale"};
    ASSERT_TRUE(JsonDocument::Read(PROFILE_DOCUMENT, read, registry).Ok());

    EXPECT_EQ(read.CurrentTimeBonus.AddPercentes, 50.0f);
    EXPECT_EQ(read.CurrentTimeBonus.EndTime, 638000000000000000);
    EXPECT_EQ(read.CurrentLevelIndex.Value(), 3);
    EXPECT_EQ(read.CurrentLevelNumber, 4);
    EXPECT_FALSE(read.Id.has_value());
    EXPECT_EQ(read.PlayTime, 0.1f);
    EXPECT_FALSE(read.SoundEnabled);
    EXPECT_EQ(read.Luck, Rarity::Rare);
    EXPECT_EQ(read.Cell, (Vector3Int{1, -2, 3}));
    EXPECT_EQ(read.Tint, (Color{1, 0.5f, 0.25f, 1}));
    // Stops the test on a wrong size, since the lines below index into the list.
    ASSERT_EQ(read.Items.size(), 2u);
    ASSERT_NE(dynamic_cast<CoinsCurrency*>(read.Items[0].get()), nullptr);
    EXPECT_EQ(read.Items[0]->Value(), 120.0);
    EXPECT_EQ(read.Items[0]->ReactiveValue.Value(), 120.0);
    ASSERT_NE(dynamic_cast<GemItem*>(read.Items[1].get()), nullptr);
    EXPECT_EQ(read.Items[1]->Id(), "gem.ruby");
    EXPECT_EQ(read.Favourite, nullptr);
    ASSERT_NE(read.Gem, nullptr);
    EXPECT_EQ(read.Gem->Id(), "gem.green");
    EXPECT_EQ(read.Counters, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    // The read-only list is filled with the stored contents; the read-only counter is not read.
    EXPECT_EQ(read.Unlocked, (std::vector<std::string>{"fridge", "lunchbox"}));
    EXPECT_EQ(read.FailsCount, 0);

    // Read left the counter at 0, so it is set by hand. Otherwise the text would end with
    // "FailsCount": 0 and the comparison would fail.
    read.FailsCount = 2;
    EXPECT_EQ(WriteText(read), PROFILE_DOCUMENT);
}

// The name is needed for Favourite because its declared type, Item, is abstract and would not tell
// a reader what to create. For Gem the declaration already says it.
TEST_F(JsonDocumentTest, TypeNameOnlyWhereTheRuntimeTypeDiffersFromTheDeclaredOne) {
    Profile profile;
    profile.Favourite = MakeGem("gem.a", 1);  // declared Item, holds a GemItem
    profile.Gem = MakeGem("gem.b", 1);        // declared GemItem, holds a GemItem
    Json document = Json::parse(WriteText(profile));

    ASSERT_TRUE(document["Favourite"].is_object());
    EXPECT_EQ(document["Favourite"].begin().key(), "$type");
    EXPECT_EQ(document["Favourite"]["$type"],
              "Modules.Core.Modules.Scripts.Model.Item.GemItem, Orvel.Core.Modules");
    EXPECT_FALSE(document["Gem"].contains("$type"));
    EXPECT_FALSE(document.contains("$type"));  // the root is written as what it is
}

TEST_F(JsonDocumentTest, ReadsDocumentsOfOtherWriters) {
    // Members in another order, "$type" last, a float written as an integer, an integer written
    // as 7.0, a member this build does not know, a name in other case and members left out.
    constexpr const char* text = R"({
        "Items": [
            {"Value": 3, "Id": "Coins", "Unknown": [1, {"x": 2}],
             "$type": "Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency, Orvel.Core.Modules"}
        ],
        "playTime": 2,
        "CurrentLevelNumber": 7.0,
        "CurrentLevelIndex": {"HasValue": true, "Value": 5},
        "Favourite": null,
        "Id": "player-1",
        "Retired": true
    })";
    Profile read;
    // Starts out non-null so that the explicit null in the document has something to clear. If
    // null were treated like a member left out, the old gem would remain.
    read.Favourite = MakeGem("old", 1);
    const JsonResult result = JsonDocument::Read(text, read, registry);
    ASSERT_TRUE(result.Ok()) << result.error;

    ASSERT_EQ(read.Items.size(), 1u);
    // "$type" is the last member of this element, so the reader has to find it before it can
    // create the object that receives Id and Value.
    ASSERT_NE(dynamic_cast<CoinsCurrency*>(read.Items[0].get()), nullptr);
    EXPECT_EQ(read.Items[0]->Value(), 3.0);
    EXPECT_EQ(read.PlayTime, 2.0f);
    // 7.0 is accepted because it has no fractional part; 1.5 for the same member is an error, as
    // the table of bad documents shows.
    EXPECT_EQ(read.CurrentLevelNumber, 7);
    EXPECT_EQ(read.CurrentLevelIndex.Value(), 5);
    EXPECT_EQ(read.Favourite, nullptr);
    EXPECT_EQ(read.Id, "player-1");
    // Left out: the record's defaults.
    EXPECT_TRUE(read.SoundEnabled);
    EXPECT_EQ(read.Tint, Color::White());
    EXPECT_EQ(read.CurrentTimeBonus.EndTime, 0);
    // Unknown members are told, not failed on.
    EXPECT_EQ(log.Count(LogSeverity::Info, "'Retired'"), 1u);
    // The value of this member is a nested array, yet one message covers it.
    EXPECT_EQ(log.Count(LogSeverity::Info, "'Unknown'"), 1u);
}

// Reading must set the existing observable and not put a new one in its place, or the subscription
// would hear nothing. A single 9 also shows that no interim value is sent and that subscribing
// does not report the initial 0.
TEST_F(JsonDocumentTest, ObserversOfTheTargetHearTheValuesRead) {
    Profile profile;
    std::vector<int> seen;
    Disposable subscription =
        profile.CurrentLevelIndex.SubscribeChanges([&](const int& v) { seen.push_back(v); });
    ASSERT_TRUE(
        JsonDocument::Read(R"({"CurrentLevelIndex": {"Value": 9, "HasValue": true}})", profile, registry));
    EXPECT_EQ(seen, std::vector<int>{9});
}

// A default-constructed observable holds nothing, but Value is still written, as false. Only
// HasValue separates this case from a stored false.
TEST_F(JsonDocumentTest, ObservableWithoutAValueSaysSo) {
    struct Holder {
        ObservableValue<bool> Flag;
    };
    registry.Register<Holder>("Tests.Holder", "Tests").Field("Flag", &Holder::Flag);
    JsonWriteResult written = JsonDocument::Write(Holder{}, registry);
    EXPECT_EQ(written.text, "{\n  \"Flag\": {\n    \"Value\": false,\n    \"HasValue\": false\n  }\n}");
}

// JSON has no literal for infinity or NaN, so the writer uses strings and the reader must take
// those strings where it expects a float.
TEST_F(JsonDocumentTest, NonFiniteFloatsRoundTripAsStrings) {
    Profile profile;
    profile.PlayTime = std::numeric_limits<float>::infinity();
    profile.CurrentTimeBonus.AddPercentes = std::numeric_limits<float>::quiet_NaN();
    const std::string text = WriteText(profile);
    EXPECT_THAT(text, HasSubstr(R"("PlayTime": "Infinity")"));
    EXPECT_THAT(text, HasSubstr(R"("AddPercentes": "NaN")"));
    Profile read;
    ASSERT_TRUE(JsonDocument::Read(text, read, registry));
    EXPECT_TRUE(std::isinf(read.PlayTime));
    // NaN is not equal to itself, so an equality check would fail even after a correct read.
    EXPECT_TRUE(std::isnan(read.CurrentTimeBonus.AddPercentes));
}

// The text has no "$type" and the pointer is declared as the abstract Item, so the type to create
// comes from the GemItem already held. An element without such an object fails, as in the
// "abstract element without $type" case.
TEST_F(JsonDocumentTest, RecordByPointerIsReplacedByOneOfItsRuntimeType) {
    std::shared_ptr<Item> item = MakeGem("gem.old", 1);
    ASSERT_TRUE(JsonDocument::Read(R"({"Id": "gem.new", "Value": 4})", item, registry));
    ASSERT_NE(dynamic_cast<GemItem*>(item.get()), nullptr);
    EXPECT_EQ(item->Id(), "gem.new");
    EXPECT_EQ(item->Value(), 4.0);

    // Keeps the address to show that a failed read neither swaps the object nor changes it: the
    // value is still the 4 from the read before.
    const Item* before = item.get();
    EXPECT_FALSE(JsonDocument::Read(R"({"Value": "four"})", item, registry));
    EXPECT_EQ(item.get(), before);
    EXPECT_EQ(item->Value(), 4.0);
}

// Covers the overloads that take a TypeInfo and an untyped pointer, for callers without the C++
// type at compile time. Their text must equal that of the typed overload.
TEST_F(JsonDocumentTest, CallersThatKnowOnlyTheRegisteredTypeReadAndWriteTheSame) {
    const TypeInfo& coinsType = *registry.Find<CoinsCurrency>();
    const TypeInfo& itemType = *registry.Find<Item>();
    CoinsCurrency coins;
    coins.SetValue(12);
    const JsonWriteResult written = JsonDocument::Write(coinsType, &coins, registry);
    ASSERT_TRUE(written.Ok()) << written.error;
    EXPECT_EQ(written.text, JsonDocument::Write(coins, registry).text);

    std::shared_ptr<void> created;
    ASSERT_TRUE(JsonDocument::ReadNew(written.text, coinsType, itemType, created, registry));
    // A cast from void checks nothing, so the pointer has to be an Item address, in line with the
    // itemType passed to ReadNew.
    const auto item = std::static_pointer_cast<Item>(created);
    ASSERT_NE(dynamic_cast<CoinsCurrency*>(item.get()), nullptr);
    EXPECT_EQ(item->Value(), 12.0);
}

// The text is a std::string because some rows are built at run time, while the other two members
// point to literals.
struct BadDocument {
    const char* name;
    std::string text;
    const char* error;  // a fragment of the error text
};

// Each expected fragment that gives a place uses a path from the root: $ is the document, .Name a
// member and [1] the second element, as in $.Items[1].Value.
std::vector<BadDocument> BadDocuments() {
    const std::string coins =
        "Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency, Orvel.Core.Modules";
    // Limits behind some rows: 99999999999 exceeds the int maximum of 2147483647, and 1e300 fits a
    // double but not a float. The oversized text is MAX_TEXT_BYTES letters plus 10 characters
    // around them. The 100000 brackets must be stopped by the depth limit, not by the stack.
    return {
        {"empty", "", "the document is empty"},
        {"blank", " \r\n\t", "the document is empty"},
        {"truncated", R"({"CurrentLevelNumber": 3, "Items": [{"Id": "Co)", "malformed JSON"},
        {"malformed", R"({"CurrentLevelNumber": 3,, })", "malformed JSON"},
        {"trailing text", R"({"CurrentLevelNumber": 3} x)", "malformed JSON"},
        {"array as root", "[1, 2]", "at $: expected an object (Profile), found an array"},
        {"string where number", R"({"CurrentLevelNumber": "3"})",
         "at $.CurrentLevelNumber: expected an integer, found a string"},
        {"fraction for an integer", R"({"CurrentLevelNumber": 1.5})",
         "at $.CurrentLevelNumber: 1.5 is not an integer"},
        {"integer out of range", R"({"CurrentLevelNumber": 99999999999})",
         "at $.CurrentLevelNumber: 99999999999 is out"},
        {"number where bool", R"({"SoundEnabled": 1})",
         "at $.SoundEnabled: expected true or false, found a number"},
        {"null where number", R"({"PlayTime": null})", "at $.PlayTime: expected a number, found null"},
        {"float out of range", R"({"PlayTime": 1e300})", "at $.PlayTime: "},
        {"object where list", R"({"Items": {"Id": "Coins"}})",
         "at $.Items: expected an array, found an object"},
        {"plain value for an observable", R"({"CurrentLevelIndex": 3})",
         "at $.CurrentLevelIndex: expected an object"},
        {"wrong kind inside an observable", R"({"CurrentLevelIndex": {"Value": true}})",
         "at $.CurrentLevelIndex.Value: expected an integer"},
        {"unknown $type", R"({"Items": [{"$type": "Shop.Gem, Shop"}]})",
         "at $.Items[0].$type: unknown type 'Shop.Gem, Shop'"},
        {"$type not a string", R"({"Favourite": {"$type": 5}})",
         "at $.Favourite.$type: expected a type name"},
        {"$type of an unrelated record",
         R"({"Favourite": {"$type": "Modules.Core.Modules.Scripts.Model.User.BonusTime, Orvel.Core.Modules"}})",
         "at $.Favourite.$type: 'Modules.Core.Modules.Scripts.Model.User.BonusTime' is not a"},
        {"$type of a sibling under a narrower declaration", R"({"Gem": {"$type": ")" + coins + R"("}})",
         "is not a Modules.Core.Modules.Scripts.Model.Item.GemItem"},
        {"abstract element without $type", R"({"Items": [{"Id": "x"}]})", "at $.Items[0]: "},
        {"$type naming another record inside a value record",
         R"({"CurrentTimeBonus": {"$type": ")" + coins + R"("}})",
         "at $.CurrentTimeBonus.$type: 'Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency' "
         "cannot be read as a"},
        {"bad element after good members",
         R"({"CurrentLevelNumber": 9, "Items": [{"$type": ")" + coins + R"(", "Value": 1}, {"$type": ")" +
             coins + R"(", "Value": "x"}]})",
         "at $.Items[1].Value: expected a number, found a string"},
        {"deeply nested", "{\"Items\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         "deeper than 64 levels"},
        {"over the size limit", "{\"Id\": \"" + std::string(JsonDocument::MAX_TEXT_BYTES, 'a') + "\"}",
         "more than the"},
    };
}

TEST_F(JsonDocumentTest, BadDocumentsFailWithWhatAndWhereAndLeaveTheTargetAsItWas) {
    for (const BadDocument& bad : BadDocuments()) {
        // The checks below do not stop the loop, so the trace tells which row a failure belongs
        // to.
        SCOPED_TRACE(bad.name);
        // A new, filled target for each row makes partial writes visible. In "bad element after
        // good members" a level number of 9 precedes the error, and the target must still hold 4.
        Profile target = SampleProfile();
        // Text is compared because the items are held by pointer, and comparing pointers would
        // miss a change inside an item.
        const std::string before = WriteText(target);

        // Declared outside the macro, which runs its statement in a scope of its own, so that the
        // checks below can use it.
        JsonResult result;
        EXPECT_NO_THROW(result = JsonDocument::Read(bad.text, target, registry));
        EXPECT_FALSE(result.Ok());
        EXPECT_THAT(result.error, HasSubstr(bad.error));
        EXPECT_EQ(WriteText(target), before);
    }
}

TEST_F(JsonDocumentTest, WritingACycleFailsInsteadOfOverflowingTheStack) {
    auto node = std::make_shared<Node>();
    node->Next = node;
    const JsonWriteResult written = JsonDocument::Write(*node, registry);
    // The node owns itself through Next, so without this reset its count would never reach zero
    // and it would leak. It has to come after Write, which needs the cycle.
    node->Next.reset();
    EXPECT_FALSE(written.Ok());
    EXPECT_THAT(written.error, HasSubstr("deeper than 64 levels"));
}

TEST_F(JsonDocumentTest, UnregisteredRuntimeTypeIsAnErrorNotASilentLoss) {
    // Overrides the pure virtual method so that it can be created, but is never registered.
    struct StrayItem : Item {
        bool IsEquipable() const override { return false; }
    };
    Profile profile;
    profile.Items = {MakeCoins(1), std::make_shared<StrayItem>()};
    const JsonWriteResult written = JsonDocument::Write(profile, registry);
    EXPECT_FALSE(written.Ok());
    // The index shows that the registered coins at 0 passed and the stray item at 1 failed. Two
    // fragments are checked so that the class name between them is left open.
    EXPECT_THAT(written.error, HasSubstr("at $.Items[1]: the class"));
    EXPECT_THAT(written.error, HasSubstr("is not registered"));
}

}  // namespace
}  // namespace tidora
