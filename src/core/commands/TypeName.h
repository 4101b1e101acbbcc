#pragma once

#include <string>
#include <typeinfo>

namespace tidora {

// The class name of a type as a reader expects it ("SequenceCommand"), without namespaces.
std::string ReadableTypeName(const std::type_info& type);

}  // namespace tidora
