#pragma once

#include "core/assets/ComponentReference.h"
#include "core/modules/TemplateModuleInstaller.h"

namespace tidora {

// The asset key of a module's object template, whose root carries a TemplateModuleInstaller.
class ModuleAssetKey : public ComponentReference<TemplateModuleInstaller> {
public:
    using ComponentReference<TemplateModuleInstaller>::ComponentReference;
};

}  // namespace tidora
