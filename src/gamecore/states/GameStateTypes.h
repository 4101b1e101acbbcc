#pragma once

namespace tidora {

class StateBehaviourTypes;

// Makes the game states known by the names the state graph gives its states' behaviours
// ("LoadingState", "CustomMenuState", ...).
void RegisterGameStateTypes(StateBehaviourTypes& behaviours);

}  // namespace tidora
