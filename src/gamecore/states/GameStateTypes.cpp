/*
 * Binds each state class to the text name by which the state graph asks for it. The names are
 * separate literals, so renaming a class leaves them valid, while a changed literal no longer
 * matches the graph. Base states are registered beside the variants derived from them, so a graph
 * may name either.
 */
#include "gamecore/states/GameStateTypes.h"

#include "core/modules/StateBehaviourTypes.h"
#include "gamecore/states/CustomLevelCompleteState.h"
#include "gamecore/states/CustomLevelStartState.h"
#include "gamecore/states/CustomMenuState.h"
#include "gamecore/states/LevelFailState.h"
#include "gamecore/states/LoadingState.h"
#include "gamecore/states/SubLevelCompleteState.h"
#include "gamecore/states/SubLevelStartState.h"

namespace tidora {

void RegisterGameStateTypes(StateBehaviourTypes& behaviours) {
    behaviours.Register<LoadingState>("LoadingState");
    // MenuState, LevelStartState and LevelCompleteState are declared through the headers of their
    // derived classes.
    behaviours.Register<MenuState>("MenuState");
    behaviours.Register<CustomMenuState>("CustomMenuState");
    behaviours.Register<LevelStartState>("LevelStartState");
    behaviours.Register<CustomLevelStartState>("CustomLevelStartState");
    behaviours.Register<SubLevelStartState>("SubLevelStartState");
    behaviours.Register<SubLevelCompleteState>("SubLevelCompleteState");
    behaviours.Register<LevelCompleteState>("LevelCompleteState");
    behaviours.Register<CustomLevelCompleteState>("CustomLevelCompleteState");
    behaviours.Register<LevelFailState>("LevelFailState");
}

}  // namespace tidora
