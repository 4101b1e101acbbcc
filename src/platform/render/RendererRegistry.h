#pragma once

#include "platform/scene/EnabledComponents.h"

namespace tidora {

class Canvas;
class DirectionalLight;
class MeshRenderer;
class ParticleEffect;

// Everything of one engine that a frame draws: the enabled mesh renderers, lights, particle
// effects and canvases, each in the order they were enabled.
struct RendererRegistry {
    EnabledComponents<MeshRenderer> meshes;
    EnabledComponents<DirectionalLight> lights;
    EnabledComponents<ParticleEffect> particles;
    EnabledComponents<Canvas> canvases;
};

}  // namespace tidora
