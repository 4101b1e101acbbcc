/*
 * Searches a built level's object tree for the parts its cups are played with and reports what is
 * absent or misplaced. The search goes from the level object at the root to its modes parent, to
 * the cup modes below that, and to each mode's ribbon and cups. Without a level object or any
 * modes it returns early with what it has so far, so callers must expect null or empty parts;
 * other problems are noted and the check goes on. The ribbon check comes last because it needs the
 * ribbons gathered from all the cup modes.
 */
#include "app/levels/LevelRules.h"

#include <algorithm>
#include <string>

#include "app/levels/LevelSource.h"
#include "app/levels/TransformRules.h"
#include "game/cup/CupController.h"
#include "game/level/BaseMode.h"
#include "game/level/TidoraLevelInfo.h"
#include "game/modes/TetrisMode.h"
#include "game/ribbon/RibbonItems.h"
#include "platform/camera/Camera.h"

namespace tidora {

namespace {

// The fridge's shelf holds three cups side by side.
constexpr size_t MAX_CUPS = 3;

}  // namespace

LevelParts CheckLevelTree(SceneObject& root, const LevelSource& source, LevelProblems& problems) {
    auto problem = [&](const std::string& path, const std::string& message) {
        problems.push_back(LevelProblem{source.File(), path, message});
    };
    LevelParts parts;
    parts.root = &root;
    // The first camera with the tag is kept; later ones are passed over without a problem.
    for (Camera* candidate : root.GetComponentsInChildren<Camera>(true)) {
        if (parts.mainCamera == nullptr && candidate->Object().Tag() == Camera::MAIN_CAMERA_TAG) {
            parts.mainCamera = candidate;
        }
    }
    if (parts.mainCamera == nullptr) {
        problem(source.PathOf(root),
                "the level has no main camera (tag " + std::string(Camera::MAIN_CAMERA_TAG) + ")");
    }
    parts.level = root.GetComponent<TidoraLevelInfo>();
    if (parts.level == nullptr) {
        problem(source.PathOf(root),
                "the level has no level object (Tidora.Game.TidoraLevelInfo) at its root");
        return parts;
    }
    SceneObject& modesParent = *parts.level->ModesParent();
    const std::vector<BaseMode*> modes = modesParent.GetComponentsInChildren<BaseMode>(true);
    if (modes.empty()) {
        // When the root is its own modes parent, the path names the field that chooses the parent
        // rather than the whole root node.
        problem(&modesParent == &root
                    ? source.FieldPathOf(root, "Tidora.Game.TidoraLevelInfo", "m_modesParent")
                    : source.PathOf(modesParent),
                "the modes parent " + modesParent.Name() + " holds no modes");
        return parts;
    }
    std::vector<const RibbonItems*> played;
    for (BaseMode* mode : modes) {
        auto* cups = dynamic_cast<TetrisMode*>(mode);
        // Modes of other types are allowed: the cast gives null for them and they are skipped.
        if (cups == nullptr) {
            continue;
        }
        parts.cupModes.push_back(cups);
        SceneObject& object = cups->Object();
        RibbonItems* ribbon = cups->Ribbon();
        if (ribbon == nullptr) {
            problem(source.FieldPathOf(object, "Tidora.Game.TetrisMode", "m_ribbonItems"),
                    "the cup mode " + object.Name() + " names no ribbon (m_ribbonItems)");
        } else {
            played.push_back(ribbon);
        }
        const std::vector<CupController*> found = object.GetComponentsInChildren<CupController>(true);
        // A wrong number of cups is only reported: if the mode names a ribbon, even four cups all
        // go into parts.cups.
        if (found.empty()) {
            problem(source.PathOf(object), "the cup mode " + object.Name() + " has no cups");
        } else if (found.size() > MAX_CUPS) {
            problem(source.PathOf(object), "the cup mode " + object.Name() + " has " +
                                               std::to_string(found.size()) + " cups; the shelf holds " +
                                               std::to_string(MAX_CUPS));
        }
        // A cup mode without a ribbon cannot lay its cups out: they are not played.
        if (ribbon != nullptr) {
            parts.cups.insert(parts.cups.end(), found.begin(), found.end());
        }
    }
    if (parts.cupModes.empty()) {
        problem(source.PathOf(modesParent), "the level plays no cups (no Tidora.Game.TetrisMode)");
    }
    for (const RibbonItems* ribbon : root.GetComponentsInChildren<RibbonItems>(true)) {
        const std::string at = source.PathOf(ribbon->Object());
        // The search starts at the root, so a ribbon outside the modes parent is found too. A
        // stray one gets this problem alone; its turn and scale are not looked at.
        if (std::find(played.begin(), played.end(), ribbon) == played.end()) {
            problem(at, "the ribbon " + ribbon->Object().Name() + " is not the ribbon of a cup mode");
            continue;
        }
        const Transform& transform = ribbon->GetTransform();
        if (!IsUnturned(transform.Rotation())) {
            problem(at, "the ribbon is turned");
        }
        // The lossy scale takes in the parents, so it has to match the ribbon's own scale: a
        // ribbon of scale 2 in a parent of scale 2 comes to 4 and is reported.
        if (!IsScaledEvenlyBy(transform.LossyScale(), transform.LocalScale().x)) {
            problem(at, "the ribbon is scaled by what it stands in");
        }
    }
    return parts;
}

}  // namespace tidora
