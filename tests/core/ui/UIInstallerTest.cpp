/*
 * Starts the UI manager from different object templates and checks what each one yields: the
 * shipped template, the same text with a start panel written in, and one that holds no manager.
 * Each fixture hands an installer function down to PopupFixture, which has the manager ready
 * before the test body runs, so the template is chosen in the constructor. The log is checked as
 * well, because falling back to objects built in code is reported there as an error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/ui/ConfirmPopupPanel.h"
#include "core/ui/PanelLayer.h"
#include "core/ui/PopupTestSupport.h"
#include "platform/camera/Camera.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/scene/Layers.h"
#include "platform/ui/Canvas.h"

namespace tidora::popup_test {
namespace {

// The UI manager as the application makes it: from the shipped object template, with its UI
// camera, its layers' parent and template, and its start panels.
class UIManagerTemplateTest : public PopupFixture {
protected:
    explicit UIManagerTemplateTest(const InstallerSource& installer = FromCatalog)
        : PopupFixture(/*shipped*/ true, installer) {}

    // Static because the constructor uses it as a default argument, when there is no object yet to
    // call it on.
    static std::shared_ptr<UIInstaller> FromCatalog(const AssetCatalog& catalog) {
        return UIInstaller::FromCatalog(catalog);
    }
};

TEST_F(UIManagerTemplateTest, TheShippedManagerHasAUiCameraThatItsPanelsGetAndLayersFromTheTemplate) {
    Camera* camera = manager->UiCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->RenderType(), CameraRenderType::Overlay);
    EXPECT_TRUE(camera->IsOrthographic());
    EXPECT_TRUE(camera->DrawsLayer(Layers::UI));
    EXPECT_FALSE(camera->DrawsLayer(Layers::DEFAULT)) << "the UI camera draws the UI only";
    ASSERT_NE(manager->LayersRoot(), nullptr);
    EXPECT_EQ(manager->LayersRoot()->Parent(), &manager->Object());

    auto* panel =
        Shown<ConfirmPopupPanel>(std::make_shared<ConfirmPopupPanelData>("Hi", UiMessageBoardButton()));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->UiCamera(), camera);
    PanelLayer* layer = manager->FindLayer(panel->GetPanelOrder());
    ASSERT_NE(layer, nullptr);
    // The panel's order, 5, gives the layer both its name and its canvas sort order.
    EXPECT_EQ(layer->Object().Name(), "PanelLayer_5");
    EXPECT_EQ(layer->Object().Layer(), Layers::UI) << "made from the layer template";
    EXPECT_EQ(layer->Object().Parent(), manager->LayersRoot());
    // A panel draws on the canvas of its layer, so sorting the layer sorts the panels in it.
    ASSERT_EQ(panel->GetCanvas(), layer->GetCanvas());
    EXPECT_EQ(layer->GetCanvas()->SortOrder(), 5);
    EXPECT_FLOAT_EQ(layer->GetCanvas()->Scaler().matchWidthOrHeight, 0.5f);
    EXPECT_FALSE(log.Contains("Content error"));
    EXPECT_EQ(log.Count(LogSeverity::Error, "layer template"), 0u) << "the layer is not built in code";
    EXPECT_EQ(log.Count(LogSeverity::Error, "UI manager"), 0u);
}

// The shipped template with one start panel.
std::shared_ptr<UIInstaller> WithAStartPanel(const AssetCatalog& catalog) {
    const CatalogEntry* entry = catalog.FindByName(UIInstaller::MANAGER_TEMPLATE_NAME);
    std::ostringstream read;
    // A missing entry leaves the text empty instead of dereferencing null.
    if (entry != nullptr) {
        read << std::ifstream(catalog.PathOf(*entry)).rdbuf();
    }
    std::string text = read.str();
    // The match is literal, spacing included. If the shipped file were laid out differently, the
    // text would pass through unchanged and the start panel test would stop at its first
    // assertion.
    const std::string empty = R"("m_startPanels": [])";
    if (const size_t at = text.find(empty); at != std::string::npos) {
        text.replace(at, empty.size(), std::string(R"("m_startPanels": [")") + CONFIRM_KEY + "\"]");
    }
    return UIInstaller::FromTemplate(ObjectTemplate::Parse(text, "UIManager.json"));
}

class UIManagerStartPanelsTest : public UIManagerTemplateTest {
protected:
    // The function replaces the default installer, and the rest of the setup stays the same as for
    // the shipped template.
    UIManagerStartPanelsTest() : UIManagerTemplateTest(WithAStartPanel) {}
};

TEST_F(UIManagerStartPanelsTest, TheStartPanelsAreShownWhenTheManagerStarts) {
    ASSERT_EQ(manager->StartPanels(), std::vector<std::string>{CONFIRM_KEY});
    // The test makes no show request of its own, so the panel has to come from the template's
    // list.
    EXPECT_GT(FramesUntil([&] { return manager->IsShow<ConfirmPopupPanel>(); }), 0);
}

// A template that is missing or carries no manager: logged, and the UI still works.
std::shared_ptr<UIInstaller> WithoutAManager(const AssetCatalog&) {
    // This parses as a valid object, so the error arises when the manager is looked for and not
    // while reading the text.
    return UIInstaller::FromTemplate(ObjectTemplate::Parse(R"({"root": {"name": "Empty"}})", "Empty.json"));
}

class UIManagerWithoutTemplateTest : public UIManagerTemplateTest {
protected:
    UIManagerWithoutTemplateTest() : UIManagerTemplateTest(WithoutAManager) {}
};

TEST_F(UIManagerWithoutTemplateTest, ABrokenTemplateIsLoggedAndTheManagerIsBuiltInCode) {
    EXPECT_EQ(log.Count(LogSeverity::Error, "Empty.json carries no UIManager"), 1u);
    ASSERT_NE(manager, nullptr);
    // A manager that merely exists is not enough: the one built in code must also be able to load
    // and show a panel.
    EXPECT_NE(Shown<ConfirmPopupPanel>(
                  std::make_shared<ConfirmPopupPanelData>("Still here", UiMessageBoardButton())),
              nullptr);
}

}  // namespace
}  // namespace tidora::popup_test
