#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "gamecore/states/BaseGameStateEvent.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/reactive/Disposable.h"

namespace tidora {

class Application;
class StateManagerProxy;

// Plays the game the way a player does, for headless play-throughs: whenever the menu is up it
// taps the menu's play control (a scripted finger, through the real input path); the levels
// then play and end by themselves. It counts the levels completed. Nothing happens before the
// game core is there, so it can be made before the application starts.
class MenuPlayer {
public:
    explicit MenuPlayer(Application& application);
    ~MenuPlayer();
    MenuPlayer(const MenuPlayer&) = delete;
    MenuPlayer& operator=(const MenuPlayer&) = delete;

    // Levels completed since the player was made.
    int LevelsCompleted() const { return m_levelsCompleted; }
    // The menu is up and no tap is on its way.
    bool IsAtMenu() const;
    // Menu taps made.
    int Taps() const { return m_taps; }

private:
    void OnFrame();
    void Attach();

    Application& m_application;
    ScriptedTouchSource m_touches;
    std::shared_ptr<StateManagerProxy> m_proxy;
    std::optional<BaseGameStateEvent::Handle> m_levelCompleteWatch;
    Disposable m_frames;
    int m_levelsCompleted = 0;
    int m_taps = 0;
    static constexpr uint64_t RETAP_FRAMES = 60;
    bool m_tapped = false;  // a tap was made for the menu on screen now
    uint64_t m_tapFrame = 0;
};

}  // namespace tidora
