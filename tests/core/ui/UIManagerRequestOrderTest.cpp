#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sstream>

#include "UIPanelTestSupport.h"

namespace tidora::ui_test {
namespace {

enum class Request { Show, Hide, Update };

struct Step {
    Request request;
    int framesAfter;  // frames run before the next request
};

std::string Describe(const std::vector<Step>& steps) {
    std::ostringstream text;
    for (const Step& step : steps) {
        text << (step.request == Request::Show   ? "show"
                 : step.request == Request::Hide ? "hide"
                                                 : "update")
             << " +" << step.framesAfter << " ";
    }
    return text.str();
}

// Requests of one key in every order and at every frame offset end in the state of the last one:
// shown with the newest data that applies, or hidden, with one panel object at most, and every
// command the manager ran reported exactly once.
class LastRequestWinsTest : public UiFixture {
protected:
    LastRequestWinsTest() {
        AnimatedPanel::parts = 1;
        AnimatedPanel::delay = 0;
        subscriptions.Add(manager->EventPanelShow.Subscribe([this](UIPanel&) { ++showEvents; }));
        subscriptions.Add(manager->EventPanelHide.Subscribe([this](UIPanel&) { ++hideEvents; }));
    }

    // Runs `steps` on the panel of `key` (object `name`), starting hidden, and checks the end.
    void Run(const char* key, const std::string& name, const std::vector<Step>& steps) {
        SCOPED_TRACE(name + ": " + Describe(steps));
        bool visible = false;
        std::string data;
        std::set<const PanelCommand*> returned;
        for (size_t i = 0; i < steps.size(); ++i) {
            const std::string value = "d" + std::to_string(i);
            switch (steps[i].request) {
                case Request::Show: {
                    const std::shared_ptr<PanelCommand> command =
                        manager->ShowPanel(key, std::make_shared<TextData>(value));
                    ASSERT_TRUE(command);
                    // A request merged into a command already under way keeps that one's data.
                    if (returned.insert(command.get()).second) {
                        data = value;
                    }
                    visible = true;
                    break;
                }
                case Request::Hide:
                    manager->HidePanel(key);
                    visible = false;
                    break;
                case Request::Update:
                    manager->UpdatePanel(key, std::make_shared<TextData>(value));
                    if (visible) {
                        data = value;
                    }
                    break;
            }
            WatchNewCommands();
            for (int frame = 0; frame < steps[i].framesAfter; ++frame) {
                loop.RunFrame();
                WatchNewCommands();
            }
        }
        Settle();

        for (const auto& [command, count] : reports) {
            EXPECT_EQ(count, 1) << command->ToString() << " reported " << count << " times";
        }
        UIPanel* panel = manager->TryGetPanel(key);
        EXPECT_EQ(panel != nullptr, visible);
        EXPECT_EQ(ObjectsNamed(name), visible ? 1u : 0u);
        EXPECT_EQ(showEvents - hideEvents, visible ? 1 : 0);
        if (panel != nullptr) {
            EXPECT_EQ(panel->State(), PanelState::Show);
            const auto shownData = std::dynamic_pointer_cast<TextData>(panel->BaseData());
            ASSERT_TRUE(shownData);
            EXPECT_EQ(shownData->text, data);
        }

        // Back to the start for the next sequence.
        manager->HidePanel(key);
        Settle();
        ASSERT_EQ(manager->RegisteredCount(), 0u);
        ASSERT_EQ(ObjectsNamed(name), 0u);
        reports.clear();
        watched.Dispose();
        showEvents = hideEvents = 0;
    }

    void RunAll(const std::vector<std::vector<Step>>& sequences) {
        for (const auto& [key, name] :
             {std::pair<const char*, std::string>{PANEL_KEY, "TestPanel"}, {ANIMATED_KEY, "AnimatedPanel"}}) {
            for (const std::vector<Step>& steps : sequences) {
                Run(key, name, steps);
                if (HasFatalFailure() || HasNonfatalFailure()) {
                    return;  // the first failing sequence says enough
                }
            }
        }
    }

private:
    void WatchNewCommands() {
        for (const std::shared_ptr<PanelCommand>& command : manager->CommandsInProgress()) {
            if (reports.emplace(command, 0).second) {
                watched.Add(
                    command->SubscribeCompleted([this, command](ICommand&, bool) { ++reports[command]; }));
            }
        }
    }
    void Settle() {
        for (int frame = 0; frame < 600 && !manager->CommandsInProgress().empty(); ++frame) {
            loop.RunFrame();
            WatchNewCommands();
        }
        EXPECT_TRUE(manager->CommandsInProgress().empty());
        loop.RunFrames(2);  // destroyed objects go at the end of a frame
    }

    std::map<std::shared_ptr<PanelCommand>, int> reports;
    DisposableGroup watched;
    DisposableGroup subscriptions;
    int showEvents = 0;
    int hideEvents = 0;
};

TEST_F(LastRequestWinsTest, EverySequenceOfUpToThreeRequestsAtTheseOffsets) {
    // 0: same frame; 1: while the template loads; 3: while the show plays; 10: around the end of
    // the show; 25: long after it, or of a hide.
    const std::vector<int> gaps{0, 1, 3, 10, 25};
    const std::vector<Request> requests{Request::Show, Request::Hide, Request::Update};
    std::vector<std::vector<Step>> sequences;
    for (Request a : requests) {
        sequences.push_back({{a, 0}});
        for (Request b : requests) {
            for (int gapA : gaps) {
                sequences.push_back({{a, gapA}, {b, 0}});
                for (Request c : requests) {
                    for (int gapB : gaps) {
                        sequences.push_back({{a, gapA}, {b, gapB}, {c, 0}});
                    }
                }
            }
        }
    }
    RunAll(sequences);
}

TEST_F(LastRequestWinsTest, LongerGeneratedSequences) {
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> request(0, 2);
    std::uniform_int_distribution<int> gap(0, 14);
    std::uniform_int_distribution<int> length(4, 9);
    std::vector<std::vector<Step>> sequences(150);
    for (std::vector<Step>& steps : sequences) {
        steps.resize(static_cast<size_t>(length(random)));
        for (Step& step : steps) {
            step = {static_cast<Request>(request(random)), gap(random)};
        }
    }
    RunAll(sequences);
}

TEST_F(LastRequestWinsTest, AShowAskedDuringAHideComesBackAfterItAsANewPanel) {
    AnimatedPanel::parts = 1;
    manager->ShowPanel(ANIMATED_KEY);
    ASSERT_GT(FramesUntil([&] { return manager->RegisteredCount() == 1; }), 0);
    ObjectRef<UIPanel> old(manager->TryGetPanel(ANIMATED_KEY));
    manager->HidePanel(ANIMATED_KEY);
    loop.RunFrames(2);
    ASSERT_EQ(old->State(), PanelState::Hiding);
    int shownActions = 0;
    auto again = manager->ShowPanel(ANIMATED_KEY, std::make_shared<TextData>("again"), nullptr,
                                    [&] { ++shownActions; });
    EXPECT_EQ(manager->ShowPanel(ANIMATED_KEY), again) << "a second ask joins it";
    // The new panel is made once the old one has gone: never two of them on the screen.
    ASSERT_GT(FramesUntil([&] {
                  EXPECT_LE(ObjectsNamed("AnimatedPanel"), 1u);
                  return shownActions == 1;
              }),
              0);
    UIPanel* fresh = manager->TryGetPanel(ANIMATED_KEY);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(old.IsAlive()) << "the old panel is gone";
    EXPECT_EQ(std::dynamic_pointer_cast<TextData>(fresh->BaseData())->text, "again");
}

}  // namespace
}  // namespace tidora::ui_test
