/*
 * Gathers the registrations of the result screen in one function: first the data model, then each
 * panel and widget through its own static RegisterType.
 */
#include "gamecore/result/ResultTypes.h"

#include "data/IAutoBindDataModel.h"
#include "data/StorageKeys.h"
#include "gamecore/result/AccuracyWidget.h"
#include "gamecore/result/LeaderboardPositionWidget.h"
#include "gamecore/result/LosePanel.h"
#include "gamecore/result/Model3DWidget.h"
#include "gamecore/result/MoneyProfitWidget.h"
#include "gamecore/result/RestartPanel.h"
#include "gamecore/result/ResultConfetti.h"
#include "gamecore/result/ResultLevelWidget.h"
#include "gamecore/result/ResultNextButtonWidget.h"
#include "gamecore/result/ResultPanel.h"
#include "gamecore/result/ResultProgressWidget.h"
#include "gamecore/result/ResultScreenData.h"
#include "gamecore/result/ResultTitleWidget.h"
#include "gamecore/result/StarsWidget.h"
#include "gamecore/result/TargetParameterWidget.h"
#include "gamecore/result/TimerWidget.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void RegisterResultTypes(TypeRegistry& registry, ComponentTypes& components, AutoBindDataModels& models) {
    constexpr const char* ASSEMBLY = "Orvel.ResultScreen";
    // The field's name is given as text beside the member pointer, so renaming the C++ member does
    // not by itself change the registered name.
    registry.Register<ResultScreenDataModel>("Orvel.ResultScreen.DataModel.ResultScreenDataModel", ASSEMBLY)
        .Field("ProfitMultiplierTryIndex", &ResultScreenDataModel::ProfitMultiplierTryIndex);
    registry.Register<ResultScreenData>(StorageKeys::RESULT_SCREEN_DATA, ASSEMBLY);
    // Registering the type only describes it; this separate step puts the model on the list of
    // auto-bound ones.
    models.Add<ResultScreenData>();
    // From here on each class describes itself, which keeps its names and fields next to its code.
    // ResultTitleWidget and StarsWidget, for instance, give their type to the registry and their
    // object references to the components. A new panel or widget in this folder needs its own call
    // here too.
    ResultPanel::RegisterType(registry, components);
    LosePanel::RegisterType(registry, components);
    RestartPanel::RegisterType(registry, components);
    MoneyProfitWidget::RegisterType(registry, components);
    ResultConfetti::RegisterType(registry, components);
    ResultTitleWidget::RegisterType(registry, components);
    ResultLevelWidget::RegisterType(registry, components);
    ResultProgressWidget::RegisterType(registry, components);
    ResultNextButtonWidget::RegisterType(registry, components);
    StarsWidget::RegisterType(registry, components);
    AccuracyWidget::RegisterType(registry, components);
    TimerWidget::RegisterType(registry, components);
    TargetParameterWidget::RegisterType(registry, components);
    LeaderboardPositionWidget::RegisterType(registry, components);
    Model3DWidget::RegisterType(registry, components);
}

}  // namespace tidora
