#pragma once

#include <memory>
#include <typeinfo>

#include "platform/types/TypeInfo.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

// A stored record as the storage layer sees it: a pointer to the record's most derived object and
// that object's class. There is no reflection, so a data model hands its record over in this form
// and the type registry does the rest.
struct PersistenceRecord {
    std::shared_ptr<const void> object;
    const std::type_info* type = &typeid(void);

    explicit operator bool() const { return object != nullptr; }

    // The record held by `record`, by its run-time class; empty for a null pointer.
    template <typename T>
    static PersistenceRecord Of(const std::shared_ptr<T>& record) {
        if (!record) {
            return {};
        }
        const T& object = *record;
        return {std::shared_ptr<const void>(record, MostDerivedAddress(object)), &typeid(object)};
    }
};

// `object`, a new object of exactly the registered `type`, as a T: the object itself or one of its
// registered bases. Null when it is no T, so that a model never takes a record of another class.
template <typename T>
std::shared_ptr<T> RecordCast(const std::shared_ptr<void>& object, const TypeInfo& type) {
    if (!object) {
        return nullptr;
    }
    for (const TypeInfo* candidate = &type; candidate != nullptr; candidate = candidate->Base()) {
        if (candidate->CppType() == typeid(T)) {
            return std::shared_ptr<T>(object, static_cast<T*>(type.UpcastTo(*candidate, object.get())));
        }
    }
    return nullptr;
}

}  // namespace tidora
