#pragma once

#include "data/items/AbstractCurrency.h"

namespace tidora {

// The soft currency the player earns by playing levels.
class CoinsCurrency : public AbstractCurrency {
public:
    static constexpr const char* ID = "Coins";

    CoinsCurrency() { SetId(ID); }
};

}  // namespace tidora
