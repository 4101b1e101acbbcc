#include "app/MenuWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CupPlayer.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/log/Log.h"
#include "platform/storage/MemoryPreferences.h"

namespace tidora {
namespace {

struct Heard {
    std::string what;
    std::string detail;
};

// What a browser page hears of the menu: that it has come in and which level its play control
// starts, where that control is (a tap there starts the level), that it has gone, once the
// level's cups are played (by the built-in cup player, with the same finger) where the result
// screen's "next" is, and after a tap there that the menu is back with the next level on it.
TEST(MenuWatchTest, ReportsThePlayControlWhereATapStartsTheLevelAndTheNextLevelAfterIt) {
    Log::SetConsoleEnabled(false);
    ApplicationSettings settings;
    settings.startScene.useVantrelLoadings = false;
    settings.preferences = std::make_shared<MemoryPreferences>();
    Application app(std::move(settings));
    std::vector<Heard> heard;
    const Disposable watch = WatchMenu(app, [&](std::string_view what, std::string_view detail) {
        heard.push_back({std::string(what), std::string(detail)});
    });
    const auto count = [&](std::string_view what) {
        return std::count_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.what == what; });
    };
    app.Start();
    ASSERT_TRUE(app.Loop().RunUntil([&] { return count("menu-play") > 0; }, 60 * 30));
    EXPECT_EQ(heard.front().what, "menu-shown");
    EXPECT_EQ(heard.front().detail, "Play\nLevel 1");

    std::istringstream position(heard.back().detail);
    Vector2 centre;
    ASSERT_TRUE(position >> centre.x >> centre.y) << heard.back().detail;
    ScriptedTouchSource touches(app.Input());
    touches.Tap(centre);
    CupPlayer cups(app, touches);
    const Disposable playing = app.Loop().EveryUpdate([&] { cups.OnFrame(); });
    ASSERT_TRUE(app.Loop().RunUntil([&] { return count("menu-closed") == 1; }, 120));

    // Once the cup is full the mode's win screen comes; its control is told, and a tap there
    // brings the menu back.
    ASSERT_TRUE(app.Loop().RunUntil([&] { return count("result-next") == 1; }, 60 * 60));
    std::istringstream next(heard.back().detail);
    Vector2 nextCentre;
    ASSERT_TRUE(next >> nextCentre.x >> nextCentre.y) << heard.back().detail;
    touches.Tap(nextCentre);
    ASSERT_TRUE(app.Loop().RunUntil([&] { return count("menu-shown") == 2; }, 60 * 10));
    const auto again =
        std::find_if(heard.rbegin(), heard.rend(), [](const Heard& h) { return h.what == "menu-shown"; });
    EXPECT_EQ(again->detail, "Play\nLevel 2");
    EXPECT_GE(count("menu-play"), 2) << "its control is told again for the new showing";
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace tidora
