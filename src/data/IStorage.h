#pragma once

#include <string_view>

#include "data/IPersistence.h"
#include "platform/reactive/Observable.h"

namespace tidora {

// Reads and writes the records of data models as JSON documents in the preferences store.
// Results are observable values that already hold their value when returned: a subscriber is told
// at once, inside Subscribe. Main thread only.
class IStorage {
public:
    virtual ~IStorage() = default;

    // True when the store holds a non-empty string under `propertyName`.
    virtual ObservableValue<bool> HasProperty(std::string_view propertyName) = 0;
    // Reads the document under `keyName` into a new record of the run-time class of the current
    // one and hands it to `loadingObject`. False on any failure, with the model's record untouched
    // and nothing written.
    virtual ObservableValue<bool> Load(IPersistence& loadingObject, std::string_view keyName) = 0;
    // Writes the record of `savingObject` under `keyName`. False, with the stored text untouched,
    // when the record cannot be written.
    virtual bool Save(const IPersistence& savingObject, std::string_view keyName) = 0;
};

}  // namespace tidora
