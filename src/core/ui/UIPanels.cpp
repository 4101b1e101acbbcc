/*
 * Holds the fixed table from full class names to object template keys and hands out a reference to
 * it.
 */
#include "core/ui/UIPanels.h"

namespace tidora {

const PanelGuidTable& UIPanels::Panels() {
    // Built once, on the first call, and then shared by every caller, so the returned reference
    // can be kept instead of copying the table. Two rows may carry the same key, so a key does not
    // always lead back to a single class.
    static const PanelGuidTable table = {
        {"Orvel.GameCore.UI.Panels.MenuPanel", "d4876a922262b4097803be66e6f555fa"},
        {"Orvel.GameCore.UI.Panels.CustomMenuPanel", "d4876a922262b4097803be66e6f555fa"},
        {"Orvel.Modules.Core.UI.MessageBoards.DialoguePopupPanel", "c59612a4b57a248d1949fb36d2cc7bc8"},
        {"Orvel.Modules.Core.UI.MessageBoards.ConfirmPopupPanel", "f596e10b517dd461e96f2d4e2f628701"},
        {"Orvel.Modules.Core.UI.MessageBoards.NotificationPopupPanel", "9d201451a9181403ebca3eb043459198"},
        {"Orvel.ResultScreen.UI.Panels.LosePanel", "1395de666bceb48698b6fea204d67bc0"},
        {"Orvel.ResultScreen.UI.Panels.RestartPanel", "8ee9f30b7c8d543f490f785ab74aecba"},
        {"Orvel.ResultScreen.UI.Panels.ResultPanel", "0e069f08f22064d199b829ab79649ee6"},
        {"Orvel.TransactScreen.UI.Panels.TransactPanel", "c49b849c140271949aa3f1bf38ee7b9f"},
        {"Modules.Core.Modules.Scripts.UI.Panels.CoinsPanel", "15d617a8cbbb645e5bd1aa43a77f8057"},
        {"Meta.UI.MessageBoards.LoadingPanel", "6047015e28a30406eb835efa486bfb5d"},
        {"ProjectAssets.Scripts.UI.Panels.GamePanel", "7b2b5f2dcc1ea41f4aae80aef429567a"},
        {"Orvel.Modules.SettingsPanel.UI.Panels.SettingsPanel", "2b38aa7e0953e47cb8de6ff426a62d4e"},
    };
    return table;
}

}  // namespace tidora
