#pragma once

#include <functional>
#include <vector>

#include "data/DataModel.h"

namespace tidora {

// Marks a data model that is registered without an installer naming it.
class IAutoBindDataModel {
public:
    virtual ~IAutoBindDataModel() = default;
};

// The auto-bound model classes of the application. There is no reflection, so each class is
// listed here once (by the composition root); the module registrations bind every one of them.
class AutoBindDataModels {
public:
    template <typename T>
    void Add() {
        static_assert(std::is_base_of_v<IAutoBindDataModel, T> && !std::is_abstract_v<T>,
                      "only concrete models marked IAutoBindDataModel are auto-bound");
        m_binders.push_back([](DependencyContainer& container) { DataModel::BindData<T>(container); });
    }

    // BindData for every listed class, in the order they were added.
    void BindAll(DependencyContainer& container) const {
        for (const auto& bind : m_binders) {
            bind(container);
        }
    }
    size_t Count() const { return m_binders.size(); }

private:
    std::vector<std::function<void(DependencyContainer&)>> m_binders;
};

}  // namespace tidora
