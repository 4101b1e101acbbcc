#include "core/commands/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace tidora {

namespace {

// Drops the qualifiers before the last "::" that is not inside template arguments or an
// "(anonymous namespace)", so "tidora::(anonymous namespace)::Step<int>" reads "Step<int>".
std::string WithoutNamespaces(const std::string& name) {
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && name[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return name.substr(start);
}

}  // namespace

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !demangled) {
        return type.name();
    }
    return WithoutNamespaces(demangled.get());
}

}  // namespace tidora
