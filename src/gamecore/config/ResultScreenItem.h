#pragma once

#include <string>

#include "platform/content/AssetKey.h"

namespace tidora {

// One screen shown after a level, in the order the game-core configuration lists them.
struct ResultScreenItem {
    enum class ResultType : int { Undefined = 0, Result = 1, Module = 2, UiPanel = 3 };

    ResultType m_resultType = ResultType::Undefined;
    // Used when the type is Module.
    std::string m_moduleName;
    // Used when the type is UiPanel.
    AssetKey m_panelReference;
    bool m_onDefeat = true;
    bool m_onWin = true;

    // "[ResultScreenItem m_resultType=Module m_moduleName=RateUsModule]".
    std::string ToString() const;
};

std::string_view ToString(ResultScreenItem::ResultType type);

}  // namespace tidora
