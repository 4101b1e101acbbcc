#pragma once

#include "data/DataModel.h"
#include "data/IAutoBindDataModel.h"

namespace tidora {

// The result screen's record: how many coin-multiplier offers in a row the player has declined.
// It picks the entry of the level's multiplier list and returns to 0 when an offer is taken.
struct ResultScreenDataModel {
    int ProfitMultiplierTryIndex = 0;
};

// The result screen's data model, bound without an installer naming it. It is never saved after
// the first start: the count lives in memory for one run.
class ResultScreenData : public DataModelOf<ResultScreenDataModel>, public IAutoBindDataModel {};

}  // namespace tidora
