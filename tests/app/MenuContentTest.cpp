/*
 * Checks the shipped menu panel from template to label: the fixture binds a player record and a
 * table of texts into a container, and a helper finds the panel's template in the catalogue and
 * instantiates it against that container. The test then changes the level and the language around
 * Initialize, ShowPanel and HidePanel to see which changes reach the labels. The container is
 * built before the template is instantiated, since it is handed to the new object.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/Application.h"
#include "data/user/User.h"
#include "gamecore/menu/CustomMenuPanel.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/Localization.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// The shipped menu template, read from the shipped catalogue with the application's registered
// types and shown with the player's record and the shipped texts.
class MenuContentTest : public test::EngineTest {
protected:
    MenuContentTest() {
        const char* env = std::getenv("TIDORA_ASSETS");
        const std::filesystem::path root = env ? env : "assets";
        localization->AddGlobalSource(std::make_shared<StringTableSource>("Shipped", root / "localization"));
        localization->RefreshSources();
        // Differs from the index the test sets before showing, so a label filled in too early
        // would read "Level 11" instead of "Level 12".
        user->Data()->CurrentLevelIndex.SetValue(10);
        container.Bind<User>().FromInstance(user);
        container.Bind<Localization>().FromInstance(localization);
        container.Build();
    }

    // Gives null when the catalogue entry, the template, the object or its panel component is
    // missing, so the caller must check before using it. The EXPECT on the entry only records a
    // failure, hence the separate early return.
    CustomMenuPanel* Instantiate() {
        const CatalogEntry* entry = application.Assets().Catalog().FindByName("UI.MenuPanel");
        EXPECT_NE(entry, nullptr);
        if (entry == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(entry->key, AssetKey("d4876a922262b4097803be66e6f555fa")) << "the panel table's key";
        const auto tree = ObjectTemplate::Load(application.Assets().Catalog().PathOf(*entry));
        SceneObject* object =
            tree ? tree->Instantiate(application.Assets().Content(), application.Scenes(), nullptr, container)
                 : nullptr;
        return object ? object->GetComponent<CustomMenuPanel>() : nullptr;
    }
    static const Text* TextAt(const UIPanel& panel, const char* path) {
        const SceneObject* object = panel.Object().FindChild(path);
        return object ? object->GetComponent<Text>() : nullptr;
    }
    static ApplicationSettings Settings() {
        ApplicationSettings settings;
        settings.preferences = std::make_shared<MemoryPreferences>();
        return settings;
    }

    // Declared ahead of the members below so that it is destroyed after them; Settings() is static
    // because it runs before those members exist.
    Application application{Settings()};
    std::shared_ptr<User> user = std::make_shared<User>();
    std::shared_ptr<Localization> localization = std::make_shared<Localization>();
    DependencyContainer container;
};

TEST_F(MenuContentTest, TheMenuShowsThePlayersLevelInTheCurrentLanguageUntilTheHide) {
    ASSERT_TRUE(localization->SetCurrentLanguage("German"));
    CustomMenuPanel* menu = Instantiate();
    ASSERT_NE(menu, nullptr);
    const Text* play = TextAt(*menu, "SafeArea/Play/Button/Label");
    const Text* level = TextAt(*menu, "SafeArea/Play/Button/Level");
    ASSERT_TRUE(play && level);
    EXPECT_EQ(menu->Object().FindChild("SafeArea/Coins"), nullptr) << "the coins panel carries the counter";
    EXPECT_EQ(TextAt(*menu, "SafeArea/Title")->GetText(), "Tidora");

    user->Data()->CurrentLevelIndex.SetValue(11);  // read when shown, not when made
    menu->Initialize(std::make_shared<MenuPanelData>(false));
    menu->ShowPanel(false);
    EXPECT_EQ(play->GetText(), "Spielen");
    // The record counts levels from zero and the label from one: index 11 reads as 12.
    EXPECT_EQ(level->GetText(), "Level 12");
    localization->SetCurrentLanguage("English");
    EXPECT_EQ(play->GetText(), "Play") << "the labels follow the language while shown";

    menu->HidePanel(true);
    localization->SetCurrentLanguage("German");
    EXPECT_EQ(play->GetText(), "Play") << "not after the hide";
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

}  // namespace
}  // namespace tidora
