/*
 * Registers the text component under its content name, with its one property, then adds it to the
 * component types from that registry.
 */
#include "app/GameScene.h"

#include "platform/types/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace tidora {

void GameScene::RegisterTypes(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<Text>("Tidora.UI.Text", "Tidora.UI").Property("m_text", &Text::GetText, &Text::SetText);
    components.Add<Text>(registry);
}

}  // namespace tidora
