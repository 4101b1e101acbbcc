/*
 * Turns finger positions into presses, clicks and link clicks on UI elements. A down runs the hit
 * test and stores, per finger, the control and text link found there. Moves go to that stored
 * control without a new hit test, and an up runs the test again to decide whether the release
 * counts. Controls and texts are kept as object references and fetched again before use, and a
 * null one is skipped.
 */
#include "platform/ui/UiEventSystem.h"

#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiControl.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"

namespace tidora {

namespace {

UiGraphic* TouchTargetOn(const SceneObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* graphic = dynamic_cast<UiGraphic*>(object.ComponentAt(i));
        if (graphic && !graphic->IsDestroyed() && graphic->IsEnabled() && graphic->IsTouchTarget()) {
            return graphic;
        }
    }
    return nullptr;
}

// The nearest enabled control from `object` up to its canvas.
UiControl* ControlAbove(SceneObject& object, const Canvas& canvas) {
    // A disabled control is passed over and the search goes on with its parents; the canvas's own
    // object is still checked before the walk stops.
    for (SceneObject* at = &object; at; at = at->Parent()) {
        if (UiControl* control = at->GetComponent<UiControl>(); control && control->IsActiveAndEnabled()) {
            return control;
        }
        if (at == &canvas.Object()) {
            break;
        }
    }
    return nullptr;
}

}  // namespace

UiHit UiEventSystem::HitTest(Vector2 screen) {
    const std::vector<Canvas*> canvases = Canvas::InDrawOrder(m_scenes);
    for (Canvas* canvas : canvases) {
        canvas->RebuildLayout();
    }
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        Canvas& canvas = **c;
        Vector2 surface;
        if (!canvas.ScreenToSurface(screen, surface)) {
            continue;
        }
        const auto& nodes = canvas.Nodes();
        for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
            if (!node->touchable || !node->rect->ContainsSurfacePoint(surface)) {
                continue;
            }
            SceneObject& object = node->rect->Object();
            if (UiGraphic* graphic = TouchTargetOn(object)) {
                return {&canvas, graphic, ControlAbove(object, canvas)};
            }
        }
    }
    return {};
}

bool UiEventSystem::PointerDown(Vector2 screen, int finger) {
    const UiHit hit = HitTest(screen);
    if (!hit) {
        // A finger landing outside the UI drops any press left under its id, so its later moves
        // and ups return false.
        m_presses.erase(finger);
        return false;
    }
    Press press;
    press.control = hit.control;
    if (auto* text = hit.graphic->GetComponent<Text>(); text && !text->Parsed().links.empty()) {
        press.text = text;
        press.link = text->LinkAt(screen);
    }
    m_presses[finger] = press;
    if (hit.control) {
        hit.control->PointerDown(screen);
    }
    return true;
}

bool UiEventSystem::PointerMove(Vector2 screen, int finger) {
    const auto found = m_presses.find(finger);
    if (found == m_presses.end()) {
        return false;
    }
    if (UiControl* control = found->second.control.Get()) {
        control->PointerMove(screen);
    }
    return true;
}

bool UiEventSystem::PointerUp(Vector2 screen, int finger) {
    const auto found = m_presses.find(finger);
    if (found == m_presses.end()) {
        return false;
    }
    // Copied and erased before the handlers run, so whatever they do to m_presses cannot disturb
    // the data used below.
    const Press press = found->second;
    m_presses.erase(found);
    const UiHit hit = HitTest(screen);
    if (UiControl* control = press.control.Get()) {
        // Controls are compared, not graphics, so releasing over another graphic of the same
        // control still counts as inside.
        control->PointerUp(screen, hit.control == control);
    }
    if (Text* text = press.text.Get();
        text && !press.link.empty() && hit.graphic == text && text->LinkAt(screen) == press.link) {
        text->EventLinkClicked.Raise(press.link);
    }
    return true;
}

bool UiEventSystem::Tap(Vector2 screen, int finger) {
    if (!PointerDown(screen, finger)) {
        return false;
    }
    PointerUp(screen, finger);
    return true;
}

}  // namespace tidora
