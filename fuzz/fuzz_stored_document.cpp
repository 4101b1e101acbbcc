// Stored documents: the JSON reader of data models, fed text as the preferences store holds it.
// A document that reads must write back, and its written form must read back to the same text.
#include <memory>

#include "FuzzSupport.h"
#include "data/gamedata/GameData.h"
#include "data/gamedata/GameDataModel.h"
#include "data/gamedata/GameDataTypes.h"
#include "data/items/CoinsCurrency.h"
#include "data/items/ItemTypes.h"
#include "data/user/User.h"
#include "data/user/UserExtension.h"
#include "data/user/UserTypes.h"
#include "platform/types/JsonDocument.h"
// The records the document tests use: shaped like the player's, with items held through a base.
#include "platform/types/TestRecords.h"

using namespace tidora;

namespace {

const TypeRegistry& Registry() {
    static const std::unique_ptr<TypeRegistry> registry = [] {
        auto made = std::make_unique<TypeRegistry>();
        test_records::Register(*made);
        return made;
    }();
    return *registry;
}

// The game's own records, apart: the test records above carry some of the same names.
const TypeRegistry& GameRegistry() {
    static const std::unique_ptr<TypeRegistry> registry = [] {
        auto made = std::make_unique<TypeRegistry>();
        AutoBindDataModels models;
        RegisterItemTypes(*made);
        RegisterUserTypes(*made);
        RegisterGameDataTypes(*made, models);
        return made;
    }();
    return *registry;
}

template <typename Record>
void RoundTrip(std::string_view text) {
    Record record{};
    if (!JsonDocument::Read(text, record, Registry())) {
        return;
    }
    const JsonWriteResult written = JsonDocument::Write(record, Registry());
    fuzz::Require(written.Ok());
    Record again{};
    fuzz::Require(JsonDocument::Read(written.text, again, Registry()).Ok());
    const JsonWriteResult rewritten = JsonDocument::Write(again, Registry());
    fuzz::Require(rewritten.Ok() && rewritten.text == written.text);
}

// A record held by pointer, as the storage reads the game's own documents.
template <typename Record>
std::shared_ptr<Record> RoundTripShared(std::string_view text) {
    std::shared_ptr<Record> record = std::make_shared<Record>();
    if (!JsonDocument::Read(text, record, GameRegistry())) {
        return nullptr;
    }
    const JsonWriteResult written = JsonDocument::Write(*record, GameRegistry());
    fuzz::Require(written.Ok());
    std::shared_ptr<Record> again = std::make_shared<Record>();
    fuzz::Require(JsonDocument::Read(written.text, again, GameRegistry()).Ok());
    const JsonWriteResult rewritten = JsonDocument::Write(*again, GameRegistry());
    fuzz::Require(rewritten.Ok() && rewritten.text == written.text);
    return record;
}

// The player's model takes whatever record was read and answers its reads without a fault.
void UsePlayer(std::shared_ptr<UserModel> record) {
    User user;
    fuzz::Require(user.SetPersistence(record, *GameRegistry().Find<UserModel>()));
    fuzz::Require(user.GetItems<tidora::CoinsCurrency>().size() >= 1);
    user.SetCoinsCount(user.CoinsCount() + 1);
    const std::vector<std::string> subLevels = {"a", "b"};
    fuzz::Require(!UserExtension::GetTargetLevelId(user, subLevels).empty());
    fuzz::Require(!UserExtension::GetCoinsText(user).empty());
    for (const std::shared_ptr<IItem>& item : std::vector<std::shared_ptr<IItem>>(record->Items)) {
        if (item) {
            user.EquipItem(item->Id(), true);
        }
    }
    user.IncAttemptsCount();  // no storage here: the save is refused and logged
    record->GetBonusMultiplier();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const std::string_view text = fuzz::Text(data, size);
    RoundTrip<test_records::Profile>(text);
    RoundTrip<test_records::Node>(text);
    // A record held through its base: the run-time type comes from "$type".
    std::shared_ptr<test_records::Item> item = std::make_shared<test_records::CoinsCurrency>();
    JsonDocument::Read(text, item, Registry());
    // The game's own documents.
    if (std::shared_ptr<UserModel> player = RoundTripShared<UserModel>(text)) {
        UsePlayer(std::move(player));
    }
    if (std::shared_ptr<GameData> progress = RoundTripShared<GameData>(text)) {
        GameDataModel model;
        fuzz::Require(model.SetPersistence(progress, *GameRegistry().Find<GameData>()));
        fuzz::Require(model.GetSublevelAttemptsItem("CupMode") != nullptr);
    }
    return 0;
}
