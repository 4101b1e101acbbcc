#pragma once

#include <filesystem>

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Makes the UI toolkit's components available to content files (panels, popups, scenes) under
// their "Tidora.UI.*" names, with the fields templates set, and the animator as
// "Tidora.Animation.Animator", whose `m_source` names its controller and clip files relative to
// `contentRoot`:
//
//   {"type": "Tidora.Animation.Animator", "fields": {"m_source":
//       {"controller": "ui/animation/UIPanelAnimator.json", "clips": "ui/animation/UIPanelClips.json"}}}
//
// Each pair of files is read once and shared by every animator that names it.
void RegisterUiContentTypes(TypeRegistry& registry, ComponentTypes& components,
                            const std::filesystem::path& contentRoot);

}  // namespace tidora
