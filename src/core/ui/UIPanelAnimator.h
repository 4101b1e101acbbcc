#pragma once

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

class Animator;

enum class MoveHorizontalAlign { Center = 0, Left = 1, Right = 2 };
enum class MoveVerticalAlign { Center = 0, Top = 1, Bottom = 2 };

// One animated part of a panel: an animation state machine played forward for the show and for
// the hide. The machine declares the parameters and states named below; the panel waits until it
// has reached its show (or hide) state.
class UIPanelAnimator : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    static constexpr std::string_view PARAM_USE_INSTANCE = "use_instance";
    static constexpr std::string_view PARAM_HORIZONTAL_ALIGN = "horizontal_align";
    static constexpr std::string_view PARAM_VERTICAL_ALIGN = "vertical_align";
    static constexpr std::string_view PARAM_USE_SCALE = "use_scale";
    static constexpr std::string_view TRIGGER_SHOW = "play_show";
    static constexpr std::string_view TRIGGER_HIDE = "play_hide";
    static constexpr std::string_view STATE_SHOW = "ui_panel_anim_show";
    static constexpr std::string_view STATE_HIDE = "ui_panel_anim_hide";

    struct Config {
        float m_delay = 0;
        float m_speed = 1;
        bool m_useInstance = false;
        bool m_useScale = false;
        MoveHorizontalAlign m_horizontalAlign = MoveHorizontalAlign::Center;
        MoveVerticalAlign m_verticalAlign = MoveVerticalAlign::Center;
    };

    // The state machine; the object's own Animator unless one was set.
    Animator* GetAnimator() const { return m_animator.Get(); }
    void SetAnimator(Animator* animator);
    const Config& ShowConfig() const { return m_showConfig; }
    const Config& HideConfig() const { return m_hideConfig; }
    Config& ShowConfig() { return m_showConfig; }
    Config& HideConfig() { return m_hideConfig; }

    void PlayShow(bool showInstant);
    void PlayHide(bool hideInstant);
    // The machine exists and its first layer is in the show (hide) state.
    bool IsShow() const;
    bool IsHide() const;

protected:
    void OnCreated() override;

private:
    friend class UIInstaller;

    void Play(const Config& config, bool instant, std::string_view fire, std::string_view reset);

    ObjectRef<Animator> m_animator;
    Config m_showConfig;
    Config m_hideConfig;
};

}  // namespace tidora
