#pragma once

#include <string>

#include "platform/reactive/Observable.h"

namespace tidora {

// Something the player owns in some amount: a currency, or a thing that can be equipped. Items are
// matched by `Id`; the class tells what kind of item it is.
class IItem {
public:
    virtual ~IItem() = default;

    virtual const std::string& Id() const = 0;
    virtual void SetId(std::string id) = 0;
    virtual double Value() const = 0;
    virtual void SetValue(double value) = 0;
    // Follows `Value`, for displays; it is set only through SetValue.
    virtual ObservableValue<double>& ReactiveValue() = 0;
    virtual const ObservableValue<double>& ReactiveValue() const = 0;
    virtual bool IsEquipable() const = 0;
};

}  // namespace tidora
