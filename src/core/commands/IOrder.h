#pragma once

namespace tidora {

// Something that runs in a declared order among its kind (waiters, installers): smaller first.
class IOrder {
public:
    virtual ~IOrder() = default;
    virtual int Order() const = 0;
};

}  // namespace tidora
