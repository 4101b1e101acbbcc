#pragma once

#include <vector>

#include "platform/math/Ray.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiScreen.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

class UiGraphic;
class UiRect;
class SceneManager;

enum class CanvasRenderMode {
    ScreenOverlay,  // drawn over everything, in screen pixels
    ScreenCamera,   // in screen pixels too, drawn by a camera (under the overlay canvases)
    World,          // a flat rectangle in the 3D world, seen through a camera
};

// How canvas units map to screen pixels on screen-space canvases.
struct CanvasScaler {
    enum class Mode { ConstantPixelSize, ScaleWithScreenSize };
    Mode mode = Mode::ScaleWithScreenSize;
    // Layouts are authored at this size (a portrait phone).
    Vector2 referenceResolution{1080, 1920};
    // 0 keeps the reference width, 1 the reference height, in between blends (in log space).
    float matchWidthOrHeight = 0;
    // Pixels per canvas unit for ConstantPixelSize.
    float scaleFactor = 1;
};

// The projection of the camera a canvas is seen through (screen-camera and world canvases).
class IUiCamera {
public:
    virtual ~IUiCamera() = default;
    virtual bool WorldToScreenPoint(Vector3 world, Vector2& screen) const = 0;
    virtual bool ScreenPointToRay(Vector2 screen, Ray& ray) const = 0;
};

// One laid-out UI object, in draw order.
struct UiCanvasNode {
    UiRect* rect = nullptr;
    UiBox box;                 // on the canvas surface, before the rectangle's turn
    float alpha = 1;           // product of the enclosing canvas groups
    bool interactable = true;  // no enclosing group switched interaction off
    bool touchable = true;     // no enclosing group lets touches through
};

// The root of a tree of UI objects. It owns the rectangle of the whole screen (or of its own
// size in the world), maps canvas units to pixels through its scaler, lays out its tree on
// demand, and is ordered against other canvases by its sort order.
//
// A canvas lays out the UI objects below it: objects with a UiRect, and objects without one,
// which pass their parent's rectangle through. A canvas placed under another one is a tree of
// its own, laid out over the whole screen.
class Canvas : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    CanvasRenderMode RenderMode() const { return m_mode; }
    void SetRenderMode(CanvasRenderMode mode) { m_mode = mode; }
    int SortOrder() const { return m_sortOrder; }
    void SetSortOrder(int order) { m_sortOrder = order; }
    const CanvasScaler& Scaler() const { return m_scaler; }
    void SetScaler(const CanvasScaler& scaler) { m_scaler = scaler; }
    // The screen it fits: its engine's unless set. One that is set must outlive the canvas.
    UiScreen& Screen() const;
    void SetScreen(UiScreen* screen) { m_screen = screen; }
    // Screen-camera canvases: how far in front of their camera they are drawn (world units).
    float PlaneDistance() const { return m_planeDistance; }
    void SetPlaneDistance(float distance) { m_planeDistance = distance > 0 ? distance : m_planeDistance; }
    const IUiCamera* Camera() const { return m_camera; }
    void SetCamera(const IUiCamera* camera) { m_camera = camera; }

    // Screen pixels per canvas unit (1 on world canvases: their transform scales them).
    float ScaleFactor() const;
    // Canvas units of the whole screen (screen canvases) or of its own rectangle (world).
    Vector2 CanvasSize() const;
    // The screen's safe area in canvas units, from the canvas's lower-left corner.
    UiBox SafeArea() const;
    // The margins the safe area leaves on each side, in canvas units.
    UiPadding SafeAreaInsets() const;

    // Computes every rectangle of the tree, running layout groups on the way down.
    void RebuildLayout();
    // The objects of the last layout in draw order (parents before children, siblings in order).
    const std::vector<UiCanvasNode>& Nodes() const { return m_nodes; }
    // Appends the commands of the last layout, in screen pixels.
    void AppendDrawCommands(UiDrawList& list) const;

    // Conversions between the canvas surface (screen pixels, or local units of a world canvas)
    // and the screen or the world.
    Vector3 SurfaceToWorld(Vector2 surface) const;
    bool SurfaceToScreen(Vector2 surface, Vector2& screen) const;
    bool ScreenToSurface(Vector2 screen, Vector2& surface) const;
    bool IsScreenSpace() const { return m_mode != CanvasRenderMode::World; }

    // The enabled canvases of the engine of `scenes`, in draw order (bottom first): camera and world
    // canvases under overlay ones, then by sort order, then by creation.
    static std::vector<Canvas*> InDrawOrder(const SceneManager& scenes);

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LayoutChildren(SceneObject& object, const UiRect& parent, UiCanvasNode state);
    void LayoutRect(UiRect& rect, const UiRect& parent);

    CanvasRenderMode m_mode = CanvasRenderMode::ScreenOverlay;
    int m_sortOrder = 0;
    CanvasScaler m_scaler;
    UiScreen* m_screen = nullptr;
    const IUiCamera* m_camera = nullptr;
    float m_planeDistance = 100;
    std::vector<UiCanvasNode> m_nodes;
};

}  // namespace tidora
