#pragma once

#include <functional>
#include <string>

#include "core/ui/UIPanelData.h"

namespace tidora {

// The records the result screen's widgets are shown with. A level-end state (or a mode) puts them
// into the session; each widget finds its own by class.

struct ResultTitleWidgetData : UIPanelData {
    bool IsWin = false;
};

struct ResultLevelWidgetData : UIPanelData {
    int LevelNumber = 0;
};

struct ResultProgressWidgetData : UIPanelData {
    int CurrentProgress = 0;
    int MaxProgress = 0;
    int SuccessProgress = 0;
};

struct MoneyProfitData : UIPanelData {
    int Multiplier = 0;
    bool IsWin = false;
    double SoftMoneyProfit = 0;

    virtual bool HasMultiplier() const { return Multiplier > 1; }
};

struct StarsWidgetData : UIPanelData {
    int AllStarsCount = 0;
    int ActiveStarsCount = 0;
    bool IsAnimate = false;
};

struct AccuracyData : UIPanelData {
    float StartProgress = 0;
    float EndProgress = 0;
    float MaxProgress = 0;
    bool IsAnimate = false;
};

struct TimerWidgetData : UIPanelData {
    float Seconds = 0;
    std::function<void()> EventTimerFinished;
};

struct TargetParameterWidgetData : UIPanelData {
    float TargetParameterValue = 0;
};

struct LeaderboardPositionData : UIPanelData {
    int Position = 0;
};

struct ModelData : UIPanelData {
    // Asset key or name of the object template shown.
    std::string Model3d;
};

}  // namespace tidora
