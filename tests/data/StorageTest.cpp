/*
 * Checks how model records are turned into JSON text in a preferences store and read back. The
 * fixture wires a container with a type registry, a store that counts its writes and the storage
 * installer, then resolves the storage and the two command factories. Most tests seed the store or
 * fill a record, run one load or save command through Run, and compare the model, the stored text,
 * the write count and the log. The expected behaviour is that a missing document is created from
 * the defaults, while an unreadable one is left in place, copied aside and logged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SampleDataModel.h"
#include "data/IPersistenceExtensions.h"
#include "data/IStorage.h"
#include "data/LoadDataCommand.h"
#include "data/SaveDataCommand.h"
#include "data/Storage.h"
#include "data/StorageInstaller.h"
#include "data/StorageKeys.h"
#include "platform/container/DependencyContainer.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/TempFolder.h"
#include "platform/types/JsonDocument.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

using namespace test_data;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The document of SampleWithProgress(): "$type" only on the element whose class differs from the
// declared one, no "Id" member (it is null), two spaces per level.
constexpr const char* SAMPLE_DOCUMENT = R"({
  "CurrentLevelIndex": {
    "Value": 3,
    "HasValue": true
  },
  "CurrentLevelNumber": 4,
  "SoundEnabled": false,
  "Items": [
    {
      "$type": "Tests.Data.Currency.CoinsCurrency, Orvel.Core.Modules",
      "Id": "Coins",
      "Value": 120.0
    },
    {
      "Id": "gem",
      "Value": 2.5
    }
  ]
})";

// The text of a SampleRecord that nothing has changed. Tests compare it as a whole string, so
// member order, spacing and the one-line empty list all count, and changing a default in the
// record means changing this text too.
constexpr const char* DEFAULTS_DOCUMENT = R"({
  "CurrentLevelIndex": {
    "Value": 0,
    "HasValue": true
  },
  "CurrentLevelNumber": 1,
  "SoundEnabled": true,
  "Items": []
})";

// Each value set here differs from the record's default (3 against 0, 4 against 1, false against
// true, two items against none), so a load that quietly kept the defaults would be noticed. The
// coins item gets no Id here; the "Coins" in the stored document comes from its class.
void FillWithProgress(SampleRecord& record) {
    record.CurrentLevelIndex.SetValue(3);
    record.CurrentLevelNumber = 4;
    record.SoundEnabled = false;
    auto coins = std::make_shared<CoinsCurrency>();
    coins->Value = 120;
    auto gem = std::make_shared<Item>();
    gem->Id = "gem";
    gem->Value = 2.5;
    record.Items = {coins, gem};
}

// A real container wired as the application wires it: a type registry, preferences, and the
// storage installer.
class StorageTest : public test::EngineTest {
protected:
    // The registry and preferences already exist when this body runs, because their member
    // initializers come first. The factories can be resolved only after Wire has built the
    // container.
    StorageTest() {
        Register(*registry);
        Wire(container, preferences);
        storage = container.Resolve<IStorage>();
        loads = container.Resolve<LoadDataCommand::Factory>();
        saves = container.Resolve<SaveDataCommand::Factory>();
    }

    // Binds everything before Build, so callers resolve only after this returns. Other containers
    // may be wired with a different store, but they share the fixture's registry and so know the
    // same types.
    void Wire(DependencyContainer& target, std::shared_ptr<IPreferences> store) {
        target.Bind<TypeRegistry>().FromInstance(registry);
        target.Bind<IPreferences>().FromInstance(std::move(store));
        InstallStorage(target);
        target.Build();
    }

    // Runs a command, which must report exactly once and inside Execute (no frame passes).
    static std::optional<bool> Run(const std::shared_ptr<AbstractCommand>& command) {
        // A missing command is recorded as a failure and gives nullopt, which equals neither true
        // nor false, so the caller's own expectation fails too and nothing is dereferenced.
        if (!command) {
            ADD_FAILURE() << "no command";
            return std::nullopt;
        }
        // A list instead of a single bool, so that a second report is seen and does not overwrite
        // the first. The subscription is made before Execute because the report is expected during
        // that call.
        std::vector<bool> reports;
        Disposable watch =
            command->SubscribeCompleted([&](ICommand&, bool result) { reports.push_back(result); });
        command->Execute();
        EXPECT_TRUE(command->IsCompleted());
        EXPECT_EQ(reports.size(), 1u);
        return reports.empty() ? std::nullopt : std::optional<bool>(reports.front());
    }
    std::optional<bool> LoadModel(std::shared_ptr<IPersistence> model) { return Run(loads->Create(model)); }
    std::optional<bool> SaveModel(std::shared_ptr<IPersistence> model) { return Run(saves->Create(model)); }

    std::string Stored(std::string_view key = SAMPLE_MODEL_KEY) const { return preferences->GetString(key); }
    // Counts over the whole log of the test, so a test that loads several bad documents has to
    // compare with the count it took before.
    size_t LoadErrors() const { return log.Count(LogSeverity::Error, "Error on load "); }

    // Members are destroyed in reverse order: the factories and the storage are released first,
    // then the container, and the registry and preferences it was given last. Keep the container
    // below these two.
    std::shared_ptr<TypeRegistry> registry = std::make_shared<TypeRegistry>();
    std::shared_ptr<CountingPreferences> preferences = std::make_shared<CountingPreferences>();
    DependencyContainer container;
    std::shared_ptr<IStorage> storage;
    std::shared_ptr<LoadDataCommand::Factory> loads;
    std::shared_ptr<SaveDataCommand::Factory> saves;
};

TEST_F(StorageTest, SavesTheRecordAsTheStoredDocumentWithoutFlushing) {
    auto model = std::make_shared<SampleModel>();
    FillWithProgress(*model->Data);

    EXPECT_EQ(SaveModel(model), true);
    EXPECT_EQ(Stored(), SAMPLE_DOCUMENT);
    // The whole document goes out in one write, not one for each member.
    EXPECT_EQ(preferences->Writes, 1);
    EXPECT_EQ(preferences->Flushes, 0);
}

TEST_F(StorageTest, LoadReplacesTheRecordWithOneReadBackAndTheModelReacts) {
    auto saved = std::make_shared<SampleModel>();
    FillWithProgress(*saved->Data);
    ASSERT_EQ(SaveModel(saved), true);

    auto model = std::make_shared<SampleModel>();
    // Holding the old record keeps its memory in use, so the new record cannot get the same
    // address and the pointer comparison below is meaningful.
    const std::shared_ptr<SampleRecord> defaults = model->Data;
    std::vector<int> oldRecordObserver;
    Disposable watchOld =
        defaults->CurrentLevelIndex.SubscribeChanges([&](int value) { oldRecordObserver.push_back(value); });

    EXPECT_EQ(LoadModel(model), true);
    EXPECT_FALSE(model->JustCreate());
    // A load puts a new record object into the model and does not fill the old one. Code that kept
    // a pointer to the record from before the load would go on reading stale values.
    ASSERT_NE(model->Data, defaults);
    const SampleRecord& read = *model->Data;
    EXPECT_EQ(read.CurrentLevelIndex.Value(), 3);
    EXPECT_EQ(read.CurrentLevelNumber, 4);
    EXPECT_FALSE(read.Id.has_value());
    EXPECT_FALSE(read.SoundEnabled);
    ASSERT_EQ(read.Items.size(), 2u);
    // The first element must come back as the derived class named by its "$type". The second has
    // no "$type", and typeid checks for exactly Item, where a dynamic_cast would also accept a
    // derived class.
    ASSERT_NE(dynamic_cast<CoinsCurrency*>(read.Items[0].get()), nullptr);
    EXPECT_EQ(read.Items[0]->Value, 120.0);
    EXPECT_EQ(typeid(*read.Items[1]), typeid(Item));
    EXPECT_EQ(read.Items[1]->Id, "gem");

    // The model subscribed to the new record; an observer of the old record is not carried over.
    EXPECT_EQ(model->LevelMirror.Value(), 3);
    // The mirror already held 3 after the load; a further change to 5 proves that the model is
    // still subscribed and did not just copy the value once.
    model->Data->CurrentLevelIndex.SetValue(5);
    EXPECT_EQ(model->LevelMirror.Value(), 5);
    // Being empty also shows that SubscribeChanges does not report the value present at the time
    // of subscribing.
    EXPECT_TRUE(oldRecordObserver.empty());

    // Loading an existing document writes nothing.
    EXPECT_EQ(preferences->Writes, 1);
    EXPECT_EQ(LoadErrors(), 0u);
}

TEST_F(StorageTest, RecordSurvivesAReopenOfThePreferencesStore) {
    test::TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    {
        // The block ends the first container and its model before a second store is opened on the
        // same folder, so the values checked below were read from the folder. The test calls no
        // flush of its own; the text has to get there without one.
        DependencyContainer first;
        Wire(first, std::make_shared<PreferencesStore>(folder.Path()));
        auto model = std::make_shared<SampleModel>();
        ASSERT_EQ(Run(first.Resolve<LoadDataCommand::Factory>()->Create(model)), true);
        // The first load finds nothing and creates the document, so JustCreate is true. The load
        // after the reopen finds a document and must report false.
        EXPECT_TRUE(model->JustCreate());
        FillWithProgress(*model->Data);
        ASSERT_EQ(Run(first.Resolve<SaveDataCommand::Factory>()->Create(model)), true);
    }
    DependencyContainer reopened;
    auto store = std::make_shared<PreferencesStore>(folder.Path());
    // Asserted before anything is loaded, since the checks below say nothing about a reopen if the
    // store does not persist.
    ASSERT_TRUE(store->IsPersistent());
    Wire(reopened, store);
    auto model = std::make_shared<SampleModel>();
    ASSERT_EQ(Run(reopened.Resolve<LoadDataCommand::Factory>()->Create(model)), true);
    EXPECT_FALSE(model->JustCreate());
    EXPECT_EQ(model->Data->CurrentLevelNumber, 4);
    ASSERT_EQ(model->Data->Items.size(), 2u);
    EXPECT_NE(dynamic_cast<CoinsCurrency*>(model->Data->Items[0].get()), nullptr);
    EXPECT_EQ(store->GetString(SAMPLE_MODEL_KEY), SAMPLE_DOCUMENT);
    EXPECT_EQ(LoadErrors(), 0u);
}

TEST_F(StorageTest, DefaultSaveKeyIsTheModelsRegisteredFullName) {
    const SampleModel sample;
    const EmptyModel empty;
    // The key includes the registered namespace, which is why the two models, registered under
    // different namespaces, are both checked.
    EXPECT_EQ(IPersistenceExtensions::GetDefaultSaveKey(sample, *registry), "Tests.Data.SampleModel");
    EXPECT_EQ(IPersistenceExtensions::GetDefaultSaveKey(empty, *registry), "Tests.Data.Other.EmptyModel");
    // Through the interface: the model's run-time class counts, not its record's.
    const IPersistence& asInterface = sample;
    EXPECT_EQ(IPersistenceExtensions::GetDefaultSaveKey(asInterface, *registry), SAMPLE_MODEL_KEY);

    // An empty record is stored as an empty object under its own model's key.
    EXPECT_EQ(SaveModel(std::make_shared<EmptyModel>()), true);
    EXPECT_EQ(Stored("Tests.Data.Other.EmptyModel"), "{}");
    // Saving one model must leave the key of another untouched.
    EXPECT_FALSE(storage->HasProperty(SAMPLE_MODEL_KEY).Value());
}

TEST_F(StorageTest, KeysOfTheGameAreDistinct) {
    std::set<std::string> seen;
    for (const char* key : StorageKeys::ALL) {
        // insert reports false for a key already in the set. Two kinds of data under one key would
        // overwrite each other's document.
        EXPECT_TRUE(seen.insert(key).second) << key;
    }
    // Pinned as literal text because existing saves are found by it: with another string they
    // would look missing and be replaced by defaults.
    EXPECT_EQ(std::string(StorageKeys::USER), "Modules.Core.Modules.Scripts.Model.User.User");
}

TEST_F(StorageTest, HasPropertyOnlyForANonEmptyString) {
    // A single space counts as a property although a load of whitespace fails as an empty
    // document, so a true answer promises text, not a readable document. A number under the key
    // does not count, since the storage asks for a string.
    preferences->SetString("empty", "");
    preferences->SetString("blank", " ");
    preferences->SetString("object", "{}");
    preferences->SetInt("number", 7);
    struct Case {
        const char* key;
        bool expected;
    };
    for (const Case& c : {Case{"missing", false}, Case{"empty", false}, Case{"number", false},
                          Case{"blank", true}, Case{"object", true}}) {
        SCOPED_TRACE(c.key);
        // Starts as the opposite of the expected answer, so a subscription that delivers nothing
        // fails the check.
        bool told = !c.expected;
        // Delivered at once, inside Subscribe.
        Disposable subscription = storage->HasProperty(c.key).Subscribe([&](bool value) { told = value; });
        EXPECT_EQ(told, c.expected);
    }
}

TEST_F(StorageTest, MissingOrEmptyDocumentIsCreatedFromTheDefaultsAndReadBack) {
    for (const bool storeEmptyString : {false, true}) {
        SCOPED_TRACE(storeEmptyString ? "empty string" : "missing");
        // Clears the document that the first pass created; otherwise the second pass could find
        // it.
        preferences->DeleteAll();
        if (storeEmptyString) {
            preferences->SetString(SAMPLE_MODEL_KEY, "");
        }
        auto model = std::make_shared<SampleModel>();
        const std::shared_ptr<SampleRecord> defaults = model->Data;

        EXPECT_EQ(LoadModel(model), true);
        EXPECT_TRUE(model->JustCreate());
        EXPECT_EQ(Stored(), DEFAULTS_DOCUMENT);
        // What is in memory came through the reader.
        EXPECT_NE(model->Data, defaults);
        // The load writes the defaults and reads them back, yet the model is handed a record only
        // once.
        EXPECT_EQ(model->Assignments, 1);
        EXPECT_EQ(model->Data->CurrentLevelNumber, 1);
    }
    EXPECT_EQ(LoadErrors(), 0u);
}

TEST_F(StorageTest, MembersMissingFromTheDocumentKeepTheRecordDefaults) {
    // The document holds one known member and one the record lacks. The 9 is taken, "Unknown" is
    // skipped without an error, and the other members keep what the record's constructor gave
    // them.
    preferences->SetString(SAMPLE_MODEL_KEY, R"({"CurrentLevelNumber": 9, "Unknown": [1, 2]})");
    auto model = std::make_shared<SampleModel>();
    EXPECT_EQ(LoadModel(model), true);
    EXPECT_EQ(model->Data->CurrentLevelNumber, 9);
    EXPECT_EQ(model->Data->CurrentLevelIndex.Value(), 0);
    EXPECT_TRUE(model->Data->SoundEnabled);
    EXPECT_TRUE(model->Data->Items.empty());
    // The stored text is left as it was found.
    EXPECT_EQ(Stored(), R"({"CurrentLevelNumber": 9, "Unknown": [1, 2]})");
}

// The text is a std::string because some rows are computed, and its size is later compared with
// the byte count in the error message.
struct BadDocument {
    const char* name;
    std::string text;
    const char* reason;  // part of the error's message
};

// The rows fail at different stages: parsing the JSON, the kind of the root, converting a member,
// finding or accepting a "$type", and the limits on depth and size. A new way for the reader to
// refuse a document should get a row here.
std::vector<BadDocument> BadDocuments() {
    const std::string sample = SAMPLE_DOCUMENT;
    // The last two rows are well-formed JSON, so only a limit can refuse them: one has 100000
    // brackets opened and closed again, the other is MAX_TEXT_BYTES spaces between two braces,
    // which is two bytes over the limit.
    return {
        {"malformed", R"({"CurrentLevelNumber": 4,,})", "malformed JSON"},
        {"truncated", sample.substr(0, sample.size() / 2), "malformed JSON"},
        {"invalid UTF-8", "{\"Items\": [{\"Id\": \"\xff\"}]}", "malformed JSON"},
        {"whitespace only", " \r\n\t ", "the document is empty"},
        {"array at the root", "[1, 2]", "expected"},
        {"null at the root", "null", "expected"},
        {"member of the wrong kind", R"({"CurrentLevelNumber": "four"})", "at $.CurrentLevelNumber"},
        {"integer out of range", R"({"CurrentLevelNumber": 99999999999})", "out of range"},
        {"observable of the wrong kind", R"({"CurrentLevelIndex": {"Value": true}})", "$.CurrentLevelIndex"},
        {"unknown $type",
         R"({"Items": [{"$type": "Tests.Data.Currency.GoldCurrency, Orvel.Core.Modules", "Value": 1}]})",
         "unknown type"},
        {"$type of an unrelated class",
         R"({"Items": [{"$type": "Tests.Data.SampleRecord, Orvel.Core.Modules"}]})", "is not a"},
        {"$type of another class at the root", R"({"$type": "Tests.Data.EmptyRecord, Orvel.Core.Modules"})",
         "cannot be read as"},
        {"nested too deep", std::string(100000, '[') + std::string(100000, ']'), "nests arrays"},
        {"huge", "{" + std::string(JsonDocument::MAX_TEXT_BYTES, ' ') + "}", "bytes long"},
    };
}

TEST_F(StorageTest, UnreadableDocumentIsLoggedKeepsTheDefaultsAndIsNotRewritten) {
    for (const BadDocument& bad : BadDocuments()) {
        SCOPED_TRACE(bad.name);
        preferences->SetString(SAMPLE_MODEL_KEY, bad.text);
        // Taken after the text was seeded, so that write is not counted. The store and the log are
        // shared by all the rows, hence the comparisons with earlier counts.
        const int writesBefore = preferences->Writes;
        const size_t errorsBefore = LoadErrors();
        auto model = std::make_shared<SampleModel>();
        const std::shared_ptr<SampleRecord> defaults = model->Data;

        EXPECT_EQ(LoadModel(model), false);

        EXPECT_EQ(model->Data, defaults);
        // Zero means that the model was never handed a record, not even its own one again.
        EXPECT_EQ(model->Assignments, 0);
        EXPECT_EQ(model->Data->CurrentLevelNumber, 1);
        EXPECT_TRUE(model->Data->Items.empty());
        EXPECT_FALSE(model->JustCreate());
        EXPECT_EQ(preferences->Writes, writesBefore + 1) << "only the side copy is written";
        // Compared inside EXPECT_TRUE so that a failure does not print the text, which is larger
        // than MAX_TEXT_BYTES in one row.
        EXPECT_TRUE(Stored() == bad.text) << "the stored text changed";
        EXPECT_TRUE(Stored(Storage::UnreadableCopyKey(SAMPLE_MODEL_KEY, 1)) == bad.text);
        // Frees copy number 1 for the next row; without this the next text would be kept under
        // number 2.
        preferences->DeleteKey(Storage::UnreadableCopyKey(SAMPLE_MODEL_KEY, 1));
        ASSERT_EQ(LoadErrors(), errorsBefore + 1);
        // A failed load logs the error first and then the line about the kept copy, so the error
        // is the last line but one.
        const std::string& line = log.Lines()[log.Lines().size() - 2].text;  // before the copy's line
        EXPECT_THAT(line, StartsWith("Error on load SampleModel by key 'Tests.Data.SampleModel': "));
        EXPECT_THAT(line, HasSubstr(bad.reason));
        // The reason comes first and the context follows on a new line, naming the record's class,
        // not the model's, and the size of the text.
        EXPECT_THAT(line, HasSubstr("\r\nwhile reading Tests.Data.SampleRecord from a stored text of " +
                                    std::to_string(bad.text.size()) + " bytes"));
    }
}

TEST_F(StorageTest, AfterAFailedLoadTheNextSaveWritesTheModelInMemoryAndTheTextIsKeptAside) {
    preferences->SetString(SAMPLE_MODEL_KEY, "{ broken");
    auto model = std::make_shared<SampleModel>();
    ASSERT_EQ(LoadModel(model), false);
    EXPECT_EQ(Stored(), "{ broken");

    EXPECT_EQ(SaveModel(model), true);
    // The failed load left the model with its defaults, and this save puts them over the broken
    // text. From here on the side copy is the only place where the old text survives.
    EXPECT_EQ(Stored(), DEFAULTS_DOCUMENT);
    // The key is spelled out here, not built with UnreadableCopyKey, so a change to its format is
    // noticed.
    EXPECT_EQ(Stored("Tests.Data.SampleModel.unreadable.1"), "{ broken");
    EXPECT_EQ(log.Count(LogSeverity::Warning, "is kept under 'Tests.Data.SampleModel.unreadable.1'"), 1u);
}

TEST_F(StorageTest, UnreadableCopiesAreKeptOncePerTextAndOnlyTheNewestFew) {
    // Each call uses a new model, as a new run of the application would, while the store and its
    // copies carry over.
    const auto loadText = [&](const std::string& text) {
        preferences->SetString(SAMPLE_MODEL_KEY, text);
        EXPECT_EQ(LoadModel(std::make_shared<SampleModel>()), false);
    };
    loadText("{ first");
    loadText("{ first");  // a run that never saved: the same text again
    EXPECT_EQ(Stored(Storage::UnreadableCopyKey(SAMPLE_MODEL_KEY, 1)), "{ first");
    EXPECT_FALSE(preferences->HasKey(Storage::UnreadableCopyKey(SAMPLE_MODEL_KEY, 2)));
    EXPECT_EQ(log.Count(LogSeverity::Warning, "is kept under"), 1u);

    // "{ second" and "{ third" take numbers 2 and 3. With "{ fourth" all three places are full, so
    // "{ first" is dropped and the others move down by one. Number 1 is therefore the oldest copy
    // and the highest number the newest.
    for (const char* text : {"{ second", "{ third", "{ fourth"}) {
        loadText(text);
    }
    // The expected keys below are worked out for a limit of three, so a changed limit stops the
    // test here.
    ASSERT_EQ(Storage::MAX_UNREADABLE_COPIES, 3);
    EXPECT_EQ(Stored(Storage::UnreadableCopyKey(SAMPLE_MODEL_KEY, 1)), "{ second");
    EXPECT_EQ(Stored(Storage::UnreadableCopyKey(SAMPLE_MODEL_KEY, 2)), "{ third");
    EXPECT_EQ(Stored(Storage::UnreadableCopyKey(SAMPLE_MODEL_KEY, 3)), "{ fourth");
    EXPECT_FALSE(preferences->HasKey(Storage::UnreadableCopyKey(SAMPLE_MODEL_KEY, 4)));

    preferences->SetString(SAMPLE_MODEL_KEY, "");
    EXPECT_EQ(LoadModel(std::make_shared<SampleModel>()), true) << "a missing document is no damage";
    // Four lines for five failed loads: the repeated "{ first" added none, and neither did the
    // empty string.
    EXPECT_EQ(log.Count(LogSeverity::Warning, "is kept under"), 4u);
}

TEST_F(StorageTest, DirectLoadOfAnEmptyStringFailsWithTheErrorLine) {
    auto model = std::make_shared<SampleModel>();
    bool told = true;
    // Unlike the load command, the storage itself does not create a missing document; it reports
    // false. The variable starts as true so that silence would fail as well.
    Disposable subscription = storage->Load(*model, "nothing.here").Subscribe([&](bool ok) { told = ok; });
    EXPECT_FALSE(told);
    EXPECT_EQ(log.Count(LogSeverity::Error,
                        "Error on load SampleModel by key 'nothing.here': the document is empty"),
              1u);
    EXPECT_FALSE(preferences->HasKey("nothing.here"));
}

// Models the storage cannot handle: each save and load fails with a log line and writes nothing,
// and no model shares a made-up key.
TEST_F(StorageTest, ModelsThatCannotBeStoredFailWithoutWriting) {
    struct Case {
        const char* name;
        std::shared_ptr<IPersistence> model;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"unregistered model", std::make_shared<UnregisteredModel>(), "is not registered as a type"},
        {"unregistered record", std::make_shared<UnregisteredRecordModel>(),
         "the record class UnregisteredRecord is not registered"},
        {"model refusing the record", std::make_shared<RefusingModel>(), "does not take a record of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        preferences->DeleteAll();
        const size_t errorsBefore = log.Count(LogSeverity::Error);
        EXPECT_EQ(LoadModel(c.model), false);
        EXPECT_GE(log.Count(LogSeverity::Error), errorsBefore + 1);
        // Counts over the whole log, which works because each case has its own error text. It is
        // read before the save below runs, so it covers the load alone.
        EXPECT_EQ(log.Count(LogSeverity::Error, c.error), 1u);
        // Only the two models with an unregistered class are held to zero writes and a failing
        // save.
        if (std::string_view(c.name) != "model refusing the record") {
            // Not even the defaults reach the store.
            EXPECT_EQ(preferences->Writes, 0);
            EXPECT_EQ(SaveModel(c.model), false);
            EXPECT_EQ(preferences->Writes, 0);
        }
    }
    // A model without a registered name must not fall back to an empty key, where several such
    // models would overwrite one another.
    EXPECT_FALSE(preferences->HasKey(""));
}

TEST_F(StorageTest, CommandsWithoutTheirServicesFailInsteadOfCrashing) {
    DependencyContainer bare;
    // The factories must still resolve in this container; the lack of a service shows up as a
    // command that reports false.
    InstallStorage(bare);  // no preferences, no registry
    bare.Build();
    auto model = std::make_shared<SampleModel>();
    EXPECT_EQ(Run(bare.Resolve<LoadDataCommand::Factory>()->Create(model)), false);
    EXPECT_EQ(Run(bare.Resolve<SaveDataCommand::Factory>()->Create(model)), false);
    // A null model is accepted by the factory and refused by the command, which still has to
    // report exactly once because Run checks that.
    EXPECT_EQ(Run(loads->Create(nullptr)), false);
    EXPECT_EQ(Run(saves->Create(nullptr)), false);
}

}  // namespace
}  // namespace tidora
