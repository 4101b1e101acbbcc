#pragma once

#include "platform/content/AssetResolver.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

class TemplateLibrary;

// What content readers need to know: the registry for records and fields, the component table for
// what may sit on objects, the templates that nodes may place (none: placements are refused and
// logged), and what `{"$asset": key}` references are read with (none: such references are content
// errors). All must outlive every reader given them.
struct ContentTypes {
    const TypeRegistry& registry;
    const ComponentTypes& components;
    TemplateLibrary* templates = nullptr;
    const IAssetResolver* assets = nullptr;
};

}  // namespace tidora
