/*
 * Looks up a named float property without inserting it, returning the caller's fallback when
 * absent.
 */
#include "platform/render/Material.h"

namespace tidora {

float Material::GetFloat(std::string_view name, float fallback) const {
    const auto found = m_floats.find(std::string(name));
    return found == m_floats.end() ? fallback : found->second;
}

}  // namespace tidora
