#include "gamecore/result/ResultTypes.h"

#include "data/IAutoBindDataModel.h"
#include "gamecore/result/ResultPanel.h"

namespace tidora {

void RegisterResultTypes(TypeRegistry& registry, ComponentTypes& components, AutoBindDataModels& /*models*/) {
    ResultPanel::RegisterType(registry, components);
}

}  // namespace tidora
