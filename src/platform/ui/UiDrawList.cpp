/*
 * Rebuilds each canvas's layout just before collecting its commands, so the boxes added to the
 * list are current.
 */
#include "platform/ui/UiDrawList.h"

#include "platform/ui/Canvas.h"

namespace tidora {

void BuildUiDrawList(SceneManager& scenes, UiDrawList& list) {
    list.Clear();
    for (Canvas* canvas : Canvas::InDrawOrder(scenes)) {
        canvas->RebuildLayout();
        canvas->AppendDrawCommands(list);
    }
}

}  // namespace tidora
