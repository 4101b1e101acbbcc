#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/math/Color.h"

namespace tidora {

// How a surface looks: a colour, named float properties the shader reads (the shine factor is
// one), and an optional texture by sprite name or asset key. A colour with alpha below 1 (or the
// transparent flag) draws it blended, after the opaque surfaces, farthest first.
class Material {
public:
    static constexpr std::string_view SHINE = "shine";  // 0 matte .. 1 glossy highlight
    static constexpr std::string_view RIM = "rim";      // rim light strength (clear glasses)
    static constexpr std::string_view UNLIT = "unlit";  // 1: colour as is, no light

    Material() = default;
    explicit Material(Color color) : m_color(color) {}

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

    float GetFloat(std::string_view name, float fallback = 0) const;
    void SetFloat(std::string_view name, float value) { m_floats[std::string(name)] = value; }
    bool HasFloat(std::string_view name) const { return m_floats.find(std::string(name)) != m_floats.end(); }
    const std::map<std::string, float>& Floats() const { return m_floats; }

    const std::string& Texture() const { return m_texture; }
    void SetTexture(std::string texture) { m_texture = std::move(texture); }

    bool IsTransparent() const { return m_transparent || m_color.a < 1; }
    void SetTransparent(bool transparent) { m_transparent = transparent; }

private:
    Color m_color = Color::White();
    std::map<std::string, float> m_floats;
    std::string m_texture;
    bool m_transparent = false;
};

}  // namespace tidora
