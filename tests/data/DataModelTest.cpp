/*
 * Takes a data model through binding, loading, saving and the refusal of a foreign record, with
 * storage kept in memory. The fixture registers the types, binds the registry and preferences,
 * installs storage, binds the model and then builds the container. Loading goes through stored
 * text even on the first run: defaults are written, read back and assigned as a new record, which
 * the counter in the sample model makes visible.
 */
#include <gtest/gtest.h>

#include "SampleDataModel.h"
#include "data/DataModel.h"
#include "data/StorageInstaller.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

using namespace test_data;

class SampleDataModel : public DataModelOf<SampleRecord> {
public:
    int assigned = 0;

protected:
    void OnDataAssigned() override { ++assigned; }
};

class DataModelTest : public test::EngineTest {
protected:
    DataModelTest() {
        Register(*registry);
        // The helper above registers the record types but not this model, whose registered name is
        // also the key its data is stored under.
        registry->Register<SampleDataModel>("Tests.Data.SampleDataModel", ASSEMBLY);
        container.Bind<TypeRegistry>().FromInstance(registry);
        container.Bind<IPreferences>().FromInstance(preferences);
        InstallStorage(container);
        model = DataModel::BindData<SampleDataModel>(container);
        container.Build();
    }

    std::shared_ptr<TypeRegistry> registry = std::make_shared<TypeRegistry>();
    std::shared_ptr<CountingPreferences> preferences = std::make_shared<CountingPreferences>();
    DependencyContainer container;
    std::shared_ptr<SampleDataModel> model;
};

TEST_F(DataModelTest, BindDataRegistersOneInjectedModelUnderItsClassAndAsDataModel) {
    EXPECT_EQ(container.Resolve<SampleDataModel>(), model);
    ASSERT_EQ(container.ResolveAll<DataModel>().size(), 1u);
    // Both lookups must give the same object; a second instance would hold data of its own.
    EXPECT_EQ(container.ResolveAll<DataModel>().front(), model);
    EXPECT_NE(model->GetLoader(), nullptr) << "injected with its factories";
}

TEST_F(DataModelTest, FirstLoadStoresTheDefaultsAndASecondReadsWhatWasSaved) {
    ASSERT_TRUE(model->Load()->IsCompleted());
    EXPECT_TRUE(model->JustCreate());
    EXPECT_EQ(model->assigned, 1) << "the defaults came back through the reader";
    EXPECT_FALSE(preferences->GetString("Tests.Data.SampleDataModel", "").empty());

    // Differs from the default of 1, so reading it back proves that the value came from storage.
    model->Data()->CurrentLevelNumber = 7;
    model->Save();
    // Holding the old record keeps its memory in use, so the new one cannot land on the same
    // address and spoil the comparison.
    const auto before = model->Data();
    model->Load();
    EXPECT_FALSE(model->JustCreate());
    EXPECT_NE(model->Data(), before) << "a new record per load";
    EXPECT_EQ(model->Data()->CurrentLevelNumber, 7);
}

TEST_F(DataModelTest, RecordOfAnotherClassIsRefusedAndTheCurrentOneKept) {
    const auto before = model->Data();
    // The type passed along is the true type of the record, so the refusal comes from its not
    // being the model's own record class.
    EXPECT_FALSE(model->SetPersistence(std::make_shared<EmptyRecord>(), *registry->Find<EmptyRecord>()));
    EXPECT_EQ(model->Data(), before);
    // The hook stays silent on a refusal, so code that reacts to new data does not run for a
    // record that was not taken.
    EXPECT_EQ(model->assigned, 0);
}

}  // namespace
}  // namespace tidora
