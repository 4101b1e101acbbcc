#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/CupPlayer.h"
#include "gamecore/states/BaseGameStateEvent.h"
#include "platform/input/RecordingTouchSource.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/reactive/Disposable.h"

namespace tidora {

class Application;
class Button;
class StateManagerProxy;
class UIPanel;

// Plays the game the way a player does, for headless play-throughs: whenever the menu is up it
// taps the menu's play control (a scripted finger, through the real input path), and it plays
// the cups of the level with the same finger (see CupPlayer) unless it is told to leave them to
// someone else. After a level it goes on through the result screen the plain
// way: it declines the coin offer (once its "no thanks" has appeared) or taps "next", and skips
// the lose panel's revive. It counts the levels completed. Nothing happens before the game core
// is there, so it can be made before the application starts.
class MenuPlayer {
public:
    // With `recordTouches` its finger reaches the input through a recording source, so that what it
    // did can be replayed (`RecordedTouches`).
    explicit MenuPlayer(Application& application, bool playCups = true, bool recordTouches = false);
    ~MenuPlayer();
    MenuPlayer(const MenuPlayer&) = delete;
    MenuPlayer& operator=(const MenuPlayer&) = delete;

    // Levels completed since the player was made.
    int LevelsCompleted() const { return m_levelsCompleted; }
    // The menu is up and no tap is on its way.
    bool IsAtMenu() const;
    // Menu taps made.
    int Taps() const { return m_taps; }
    // Taps made on the result screen's panels.
    int ResultTaps() const { return m_resultTaps; }
    // Items the player put into cups.
    int ItemsPlaced() const { return m_cupPlayer.ItemsPlaced(); }
    // The touches its finger made so far, frame by frame; null unless they are recorded.
    const TouchScript* RecordedTouches() const { return m_recording ? &m_recording->Script() : nullptr; }

private:
    void OnFrame();
    void Attach();
    // Taps the middle of the control; false when it has no place on screen yet.
    bool TapControl(const Button& control, const UIPanel& panel);

    Application& m_application;
    ScriptedTouchSource m_touches;
    std::unique_ptr<RecordingTouchSource> m_recording;  // between the finger and the input, if asked
    Disposable m_touchFeed;
    CupPlayer m_cupPlayer;
    bool m_playCups = true;
    std::shared_ptr<StateManagerProxy> m_proxy;
    std::optional<BaseGameStateEvent::Handle> m_levelCompleteWatch;
    Disposable m_frames;
    int m_levelsCompleted = 0;
    int m_taps = 0;
    int m_resultTaps = 0;
    // The result-screen control tapped last, and when.
    const Button* m_resultTapped = nullptr;
    uint64_t m_resultTapFrame = 0;
    static constexpr uint64_t RETAP_FRAMES = 60;
    bool m_tapped = false;  // a tap was made for the menu on screen now
    uint64_t m_tapFrame = 0;
};

}  // namespace tidora
