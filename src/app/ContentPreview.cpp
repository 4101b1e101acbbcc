/*
 * Builds one catalogue asset into a fresh active scene and makes sure something can film it.
 * PreviewContent finds the entry, then loads and builds it as a scene or instantiates it as a
 * template. Only after that does it look for an enabled camera, because both the search and the
 * framing camera's bounds depend on the objects just created.
 */
#include "app/ContentPreview.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Application.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Matrix4x4.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/content/SceneFile.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"

namespace tidora {

namespace {

constexpr float PREVIEW_FIELD_OF_VIEW = 35;

bool HasEnabledCamera(SceneManager& scenes) {
    for (SceneObject* root : scenes.ActiveScene().RootObjects()) {
        for (Camera* camera : root->GetComponentsInChildren<Camera>()) {
            if (camera->IsActiveAndEnabled()) {
                return true;
            }
        }
    }
    return false;
}

// A camera in front of (−z) and a little above what the scene draws, far enough to see all of it.
void AddFramingCamera(SceneManager& scenes) {
    // The box starts inside out, so the first point replaces both limits; if no renderer has a
    // mesh, low stays above high.
    constexpr float BIG = std::numeric_limits<float>::max();
    Vector3 low{BIG, BIG, BIG}, high{-BIG, -BIG, -BIG};
    for (MeshRenderer* renderer : scenes.GetEngine().Renderers().meshes.Items()) {
        if (!renderer->GetMesh()) {
            continue;
        }
        const Transform& transform = renderer->Object().GetTransform();
        const Matrix4x4 world =
            Matrix4x4::TRS(transform.Position(), transform.Rotation(), transform.LossyScale());
        const Vector3 a = renderer->GetMesh()->BoundsMin(), b = renderer->GetMesh()->BoundsMax();
        // Each bit of corner picks min or max on one axis: 5 (binary 101) gives b.x, a.y, b.z. All
        // eight are transformed because rotation can make any of them the extreme.
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 point = world.MultiplyPoint3x4(
                {corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z});
            low = {std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z)};
        }
    }
    // Nothing was measured, so a box from -1 to 1 on each axis stands in.
    if (low.x > high.x) {
        low = -Vector3::One();
        high = Vector3::One();
    }
    const Vector3 centre = (low + high) * 0.5f;
    const float radius = std::max((high - low).Length() * 0.5f, 0.1f);
    const float distance = radius / std::sin(PREVIEW_FIELD_OF_VIEW * 0.5f * 3.14159265f / 180.0f);

    SceneObject& object = scenes.CreateObject("PreviewCamera");
    object.SetTag(std::string(Camera::MAIN_CAMERA_TAG));
    object.GetTransform().SetPosition(centre + Vector3(0, 0.35f, -1).Normalized() * distance);
    object.GetTransform().LookAt(centre);
    Camera& camera = object.AddComponent<Camera>();
    camera.SetFieldOfView(PREVIEW_FIELD_OF_VIEW);
    // The sphere's far side lies at distance + radius, well inside four distances. With the
    // smallest radius, 0.1, its near side is still about 0.23 away, beyond the near plane.
    camera.SetClipPlanes(0.05f, distance * 4);
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(Color::FromBytes(0xFD, 0xF6, 0xEC));
}

}  // namespace

bool PreviewContent(Application& application, std::string_view asset) {
    const AssetCatalog& catalog = application.Assets().Catalog();
    // Text in valid key form is looked up only as a key, with no second try by name.
    const CatalogEntry* entry =
        AssetKey::IsValidText(asset) ? catalog.FindByKey(AssetKey(asset)) : catalog.FindByName(asset);
    if (entry == nullptr) {
        Log::ErrorFormat("No scene or template '{0}' in the catalogue", std::string(asset));
        return false;
    }
    SceneManager& scenes = application.Scenes();
    Scene scene = scenes.CreateScene("Preview");
    // Must come before building: Instantiate is passed no scene, and HasEnabledCamera searches the
    // active one.
    scenes.SetActiveScene(scene);
    const ContentTypes types = application.Assets().Content();
    DependencyContainer& container = application.ProjectContainer();
    if (entry->kind == ContentKind::Scene) {
        const std::shared_ptr<const SceneFile> file = SceneFile::Load(catalog.PathOf(*entry));
        if (!file) {
            return false;
        }
        file->Build(scene, types, scenes, &container);
    } else if (entry->kind == ContentKind::ObjectTemplate) {
        const std::shared_ptr<const ObjectTemplate> tree = ObjectTemplate::Load(catalog.PathOf(*entry));
        if (!tree || !tree->Instantiate(types, scenes, nullptr, container)) {
            return false;
        }
    } else {
        Log::ErrorFormat("'{0}' is a {1}, neither a scene nor a template", std::string(asset),
                         std::string(ToString(entry->kind)));
        return false;
    }
    if (!HasEnabledCamera(scenes)) {
        AddFramingCamera(scenes);
    }
    return true;
}

}  // namespace tidora
