#pragma once

#include "gamecore/menu/MenuPanel.h"

namespace tidora {

// The game's menu: like MenuPanel, but when the transition curtain is over the screen it first
// opens it and goes on once it is open; the rate-us request is made at most once per show, and
// then the coins panel is shown unless it already is.
class CustomMenuPanel : public MenuPanel {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    // Seconds from opening the curtain to the rest of the show.
    static constexpr float CURTAIN_DELAY_SECONDS = 1.0f;

    void ShowPanel(bool showInstant) override;

private:
    void AfterCurtain();

    bool m_isShowRateUs = false;
};

}  // namespace tidora
