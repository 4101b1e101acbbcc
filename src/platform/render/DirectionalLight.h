#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

class SceneManager;

// The one sun of a scene: it shines along its object's forward axis, with an ambient fill that
// lights the sides it does not reach.
class DirectionalLight : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    float Intensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }
    Color Ambient() const { return m_ambient; }
    void SetAmbient(Color ambient) { m_ambient = ambient; }

    // What a frame is lit by: the first enabled light of the engine of `scenes`, or soft morning light from
    // the upper left when there is none.
    struct Lighting {
        Vector3 direction;  // the way the light travels, unit length
        Color color;
        float intensity = 1;
        Color ambient;
    };
    static Lighting For(const SceneManager& scenes);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color m_color = Color::FromBytes(255, 250, 240);
    float m_intensity = 0.85f;
    Color m_ambient = Color::FromBytes(150, 150, 160);
};

}  // namespace tidora
