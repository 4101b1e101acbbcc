#pragma once

#include "data/items/Item.h"

namespace tidora {

// A currency: an item counted in amounts. Currencies are not equipped unless told to be.
class AbstractCurrency : public Item {
public:
    bool IsEquipable() const override { return m_isEquipable; }
    void SetIsEquipable(bool isEquipable) { m_isEquipable = isEquipable; }

protected:
    AbstractCurrency() = default;

private:
    bool m_isEquipable = false;
};

}  // namespace tidora
