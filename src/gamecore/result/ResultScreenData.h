#pragma once

#include "data/DataModel.h"

namespace tidora {

// The result screen's record: how many multiplier offers were declined in a row.
struct ResultScreenDataModel {
    int ProfitMultiplierTryIndex = 0;
};

// The result screen's data model. Its value lives in memory for one run; it is never saved.
class ResultScreenData : public DataModelOf<ResultScreenDataModel> {};

}  // namespace tidora
