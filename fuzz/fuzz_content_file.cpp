// Content files: object templates and scenes, read and built into a scene with every component
// type of the platform libraries and one component of every field kind, then run for a few frames and
// unloaded; and configurations (data assets) of a record with the same field kinds.
#include <memory>

#include "FuzzSupport.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/camera/CameraTypes.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/AssetKey.h"
#include "platform/content/ComponentTypes.h"
#include "platform/content/DataAsset.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/content/SceneFile.h"
#include "platform/engine/Engine.h"
#include "platform/math/Color.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/UiTypes.h"

using namespace tidora;

namespace {

// A component whose members cover the field kinds: numbers, a flag, text, a vector, a colour, an
// asset key, a list of strings and two object references. Input reaches them by the names
// registered in Types.
class Probe : public Component {
public:
    int m_count = 0;
    float m_speed = 1;
    bool m_enabled = true;
    std::string m_label;
    Vector3 m_offset;
    Color m_tint = Color::White();
    AssetKey m_sprite;
    std::vector<std::string> m_names;
    ObjectRef<SceneObject> m_target;
    ObjectRef<Probe> m_next;
};

// A plain record, not a component: it is registered in the type registry alone and read through
// DataAsset. Its list of integers is a kind that Probe does not have.
struct Tuning {
    int m_coinsPerLevel = 10;
    float m_speed = 1;
    std::string m_title;
    std::vector<int> m_levels;
    AssetKey m_level;
};

// Keeps the two tables that content is read with, filled together so that one object serves every
// parse of every input.
struct Types {
    TypeRegistry registry;
    ComponentTypes components;

    Types() {
        RegisterUiTypes(registry, components);
        RegisterAnimationTypes(registry, components);
        RegisterRenderTypes(registry, components);
        RegisterAudioTypes(registry, components);
        RegisterCameraTypes(registry, components);
        RegisterPhysicsTypes(registry, components);
        registry.Register<Probe>("Fuzz.Probe", "Fuzz")
            .Field("m_count", &Probe::m_count)
            .Field("m_speed", &Probe::m_speed)
            .Field("m_enabled", &Probe::m_enabled)
            .Field("m_label", &Probe::m_label)
            .Field("m_offset", &Probe::m_offset)
            .Field("m_tint", &Probe::m_tint)
            .Field("m_sprite", &Probe::m_sprite)
            .Field("m_names", &Probe::m_names);
        registry.Register<Tuning>("Fuzz.Tuning", "Fuzz")
            .Field("m_coinsPerLevel", &Tuning::m_coinsPerLevel)
            .Field("m_speed", &Tuning::m_speed)
            .Field("m_title", &Tuning::m_title)
            .Field("m_levels", &Tuning::m_levels)
            .Field("m_level", &Tuning::m_level);
        // The two object references are declared here, not with .Field above, because they point
        // at something in the scene and hold no value of their own. m_next has the type of its
        // owner, so probes can refer to one another.
        components.Add<Probe>(registry)
            .Reference("m_target", &Probe::m_target)
            .Reference("m_next", &Probe::m_next);
    }
};

// Built on the first call and kept for the whole process, so the registrations are not repeated
// for each input. It is const, so one input cannot change the types the next one sees.
const Types& AllTypes() {
    static const Types types;
    return types;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const std::string_view text = fuzz::Text(data, size);
    const ContentTypes types{AllTypes().registry, AllTypes().components};
    // The result is dropped: reading the text and converting it to Tuning is the whole test. The
    // same text is then tried as a template and as a scene.
    DataAsset::Parse(text, "fuzz-config.json", AllTypes().registry).As<Tuning>();
    // Built without any bindings. It stands outside the block below so that it outlives the engine
    // and the scene objects that were created with it.
    DependencyContainer container;
    container.Build();
    {
        Engine engine;
        SceneManager& scenes = engine.Scenes();
        FrameLoop& loop = engine.Loop();
        scenes.SetActiveScene(scenes.CreateScene("Fuzz"));
        if (const auto objectTemplate = ObjectTemplate::Parse(text, "fuzz-template.json")) {
            objectTemplate->Instantiate(types, scenes, nullptr, container);
            loop.RunFrames(2);
        }
        if (const std::shared_ptr<const SceneFile> scene = SceneFile::Parse(text, "fuzz-scene.json")) {
            AddScenesToBuildList(scenes, {scene}, types, &container);
            // The load is only asked for here, under the name the input gave the scene; the frames
            // that follow carry it out and run the loaded objects.
            scenes.LoadSceneAsync(scene->Name());
            loop.RunFrames(3);
        }
    }
    return 0;
}
