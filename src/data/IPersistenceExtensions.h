#pragma once

#include <string>

#include "data/IPersistence.h"
#include "platform/types/TypeRegistry.h"

namespace tidora::IPersistenceExtensions {

// The storage key of a data model: the registered full class name of the model (namespace and
// class, dot-separated, no assembly), e.g. "Modules.Core.Modules.Scripts.Model.User.User". Two
// classes therefore never share a key. A model whose class is not registered has no key: the
// answer is empty and an error is logged, rather than letting such models share one made-up key.
std::string GetDefaultSaveKey(const IPersistence& persistence, const TypeRegistry& registry);

// The class name of a data model for log lines: the registered short name, else the C++ name.
std::string GetModelClassName(const IPersistence& persistence, const TypeRegistry* registry);

}  // namespace tidora::IPersistenceExtensions
