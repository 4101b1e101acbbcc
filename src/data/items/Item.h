#pragma once

#include <string>

#include "data/items/IItem.h"

namespace tidora {

// The common part of every item: its id and amount, the amount mirrored into an observable.
class Item : public IItem {
public:
    const std::string& Id() const override { return m_id; }
    void SetId(std::string id) override { m_id = std::move(id); }
    double Value() const override { return m_value; }
    void SetValue(double value) override {
        m_value = value;
        m_reactiveValue.SetValue(value);
    }
    ObservableValue<double>& ReactiveValue() override { return m_reactiveValue; }
    const ObservableValue<double>& ReactiveValue() const override { return m_reactiveValue; }

private:
    std::string m_id;
    double m_value = 0;
    ObservableValue<double> m_reactiveValue{0.0};
};

}  // namespace tidora
