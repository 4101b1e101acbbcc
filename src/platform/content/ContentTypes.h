#pragma once

#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

// What content readers need to know about types: the registry for records and fields, the
// component table for what may sit on objects. Both must outlive every reader given them.
struct ContentTypes {
    const TypeRegistry& registry;
    const ComponentTypes& components;
};

}  // namespace tidora
