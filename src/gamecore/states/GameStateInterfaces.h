#pragma once

#include <memory>

namespace tidora {

class BaseGameState;
class DependencyContainer;
class SessionArgs;

// The faces of the state manager proxy; each caller holds only the one it needs.

// The current and the last left state.
class IGameState {
public:
    virtual ~IGameState() = default;
    // The state entered last and not yet left; null between an exit and the next entry.
    virtual BaseGameState* CurrentState() const = 0;
    // The state left last; null before the first exit.
    virtual BaseGameState* PreviewState() const = 0;
};

// The way back to the menu (the result screen's "next").
class ILevelExit {
public:
    virtual ~ILevelExit() = default;
    virtual void OnReturnToMenu() = 0;
};

// The outcome of the level being played, and replays.
class ILevelResult {
public:
    virtual ~ILevelResult() = default;
    virtual void OnLevelComplete() = 0;
    virtual void OnLevelRestart() = 0;
    virtual void OnLevelFail() = 0;
};

// The current state's work is done (the menu's play control).
class IStateComplete {
public:
    virtual ~IStateComplete() = default;
    virtual void OnStateComplete() = 0;
};

// Told of every entry and exit of a state.
class IGameStateListener {
public:
    virtual ~IGameStateListener() = default;
    virtual void OnStateEnter(BaseGameState& state) = 0;
    virtual void OnStateExit(BaseGameState& state) = 0;
};

// The first state of the graph, which loads the first level.
class ILoadingState {
public:
    virtual ~ILoadingState() = default;
    // False until the loading state has been left.
    virtual bool IsComplete() const = 0;
};

// Hears of each completed level (the acquisition events), with the player's level number.
class ILevelCompleteListener {
public:
    virtual ~ILevelCompleteListener() = default;
    virtual void OnLevelComplete(int levelNumber) = 0;
};

// The game-core module as the level-end states see it: it shows the result screen.
class IGameCore {
public:
    virtual ~IGameCore() = default;
    virtual void ShowResult(const std::shared_ptr<SessionArgs>& args) = 0;
};

// Shows the result screen of a session, its panels made from the given container.
class IResultScreenController {
public:
    virtual ~IResultScreenController() = default;
    virtual void ShowResult(const std::shared_ptr<SessionArgs>& args, DependencyContainer& container) = 0;
};

}  // namespace tidora
