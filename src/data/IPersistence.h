#pragma once

#include <memory>

#include "data/PersistenceRecord.h"

namespace tidora {

class TypeInfo;

// Implemented by every data model: an object whose record is stored as one JSON document.
class IPersistence {
public:
    virtual ~IPersistence() = default;

    // True when the last load found no stored document and stored the defaults first.
    virtual bool JustCreate() const = 0;
    virtual void SetJustCreate(bool justCreate) = 0;

    // The record that is stored (a data model's Data record, not the model itself).
    virtual PersistenceRecord Persistence() const = 0;
    // Takes the record a load has just read: `record` points at a new object of exactly the
    // registered `type` (RecordCast turns it into the model's record class). The model may react
    // to the new record, e.g. by subscribing to its observable values again. Answers false and
    // keeps the record it had when `record` is not of its record class.
    virtual bool SetPersistence(std::shared_ptr<void> record, const TypeInfo& type) = 0;
};

}  // namespace tidora
