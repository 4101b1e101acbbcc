#pragma once

#include "data/items/AbstractCurrency.h"

namespace tidora {

// A second currency; it has no id of its own until one is given.
class CrystalsCurrency : public AbstractCurrency {};

}  // namespace tidora
