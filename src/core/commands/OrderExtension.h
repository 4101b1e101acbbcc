#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/commands/IOrder.h"

namespace tidora {

// Orders objects that may declare an `Order` (waiters, installers); one without counts as 0.
class OrderExtension {
public:
    // A three-way comparison by ascending order: negative, zero or positive. Takes objects,
    // pointers or smart pointers; a null pointer counts as 0.
    template <class T>
    static int Sorter(const T& x, const T& y) {
        const int a = OrderOf(x);
        const int b = OrderOf(y);
        return a < b ? -1 : (a > b ? 1 : 0);
    }

    // Sorts by ascending order. The sort is not stable: equal orders keep no guaranteed order.
    template <class T>
    static void Sort(std::vector<T>& items) {
        std::sort(items.begin(), items.end(), [](const T& x, const T& y) { return Sorter(x, y) < 0; });
    }

    template <class T>
    static int OrderOf(const T& object) {
        if constexpr (std::is_pointer_v<T>) {
            return OrderOfObject(object);
        } else if constexpr (requires { object.get(); }) {
            return OrderOfObject(object.get());
        } else {
            return OrderOfObject(&object);
        }
    }

private:
    template <class U>
    static int OrderOfObject(const U* object) {
        if (object == nullptr) {
            return 0;
        }
        if constexpr (std::is_base_of_v<IOrder, U>) {
            return object->Order();
        } else if constexpr (std::is_polymorphic_v<U>) {
            const auto* ordered = dynamic_cast<const IOrder*>(object);
            return ordered ? ordered->Order() : 0;
        } else {
            return 0;
        }
    }
};

}  // namespace tidora
