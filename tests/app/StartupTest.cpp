#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "app/Application.h"
#include "app/RunRecorder.h"
#include "core/commands/AbstractWaiter.h"
#include "core/loading/CoreLoader.h"
#include "core/loading/IAppSubLoader.h"
#include "data/IStorage.h"
#include "platform/audio/AudioListener.h"
#include "platform/storage/MemoryPreferences.h"
#include "services/ads/OrvelAdsSimulator.h"
#include "services/analytics/IAnalytics.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

struct WaiterRun {
    int order;
    uint64_t executedFrame;
};

// A start-up waiter that completes `delayFrames` frames after it was executed (0: inside Execute).
class TestWaiter : public AbstractWaiter {
public:
    TestWaiter(DependencyContainer& container, int order, int delayFrames, std::vector<WaiterRun>& runs)
        : AbstractWaiter(container),
          m_loop(container.Resolve<FrameLoop>()),
          m_order(order),
          m_delayFrames(delayFrames),
          m_runs(runs) {}

    int Order() const override { return m_order; }

protected:
    void Execute() override {
        FrameLoop& loop = *m_loop;
        m_runs.push_back({m_order, loop.FrameCount()});
        if (m_delayFrames == 0) {
            Complete(true);
            return;
        }
        m_pending = loop.After(static_cast<float>(m_delayFrames) * FrameLoop::FIXED_DELTA_TIME,
                               [this] { Complete(true); });
    }

private:
    std::shared_ptr<FrameLoop> m_loop;
    int m_order;
    int m_delayFrames;
    std::vector<WaiterRun>& m_runs;
    Disposable m_pending;
};

// A sub-loader that steps its progress through `steps`, one step per frame, then completes.
class TestSubLoader : public IAppSubLoader {
public:
    TestSubLoader(FrameLoop& loop, std::vector<float> steps) : m_loop(loop), m_steps(std::move(steps)) {}

    ObservableValue<float>& LoadingProgress() override { return m_progress; }
    std::shared_ptr<AbstractCommand> GetLoader() override {
        return std::make_shared<ActionCommand>([this](ActionCommand::CompletionCallback done) {
            m_routine = m_loop.StartRoutine(Run(std::move(done)));
        });
    }

private:
    Routine Run(ActionCommand::CompletionCallback done) {
        for (float step : m_steps) {
            co_await WaitFrame{};
            m_progress.SetValue(step);
        }
        done(true);
    }

    FrameLoop& m_loop;
    std::vector<float> m_steps;
    ObservableValue<float> m_progress{0.0f};
    RoutineHandle m_routine;
};

// Binds the test's waiters and sub-loader the way feature installers bind theirs.
class TestStartupInstaller : public IInstaller {
public:
    TestStartupInstaller(std::vector<std::pair<int, int>> waiters, std::vector<float> subLoaderSteps,
                         std::vector<WaiterRun>& runs)
        : m_waiters(std::move(waiters)), m_steps(std::move(subLoaderSteps)), m_runs(runs) {}

    void InstallBindings(DependencyContainer& container) override {
        for (auto [order, delay] : m_waiters) {
            container.Bind<IWaiter>().FromMethod([order, delay, this](DependencyContainer& c) {
                return std::make_shared<TestWaiter>(c, order, delay, m_runs);
            });
        }
        if (!m_steps.empty()) {
            container.Bind<IAppSubLoader>().FromInstance(
                std::make_shared<TestSubLoader>(*container.Resolve<FrameLoop>(), m_steps));
        }
    }

private:
    std::vector<std::pair<int, int>> m_waiters;
    std::vector<float> m_steps;
    std::vector<WaiterRun>& m_runs;
};

// A run that keeps its saved data in memory.
ApplicationSettings TestSettings(bool publisherLoadings, float splashScreenTime) {
    ApplicationSettings settings;
    settings.startScene.useVantrelLoadings = publisherLoadings;
    settings.startScene.splashScreenTime = splashScreenTime;
    settings.preferences = std::make_shared<MemoryPreferences>();
    return settings;
}

class StartupTest : public ::testing::Test {
protected:
    StartupTest() { Log::SetConsoleEnabled(false); }
    ~StartupTest() override { Log::SetConsoleEnabled(true); }

    void StartWith(std::vector<std::pair<int, int>> waiters, std::vector<float> subLoaderSteps) {
        app.ProjectContainer().Installers().push_back(
            std::make_shared<TestStartupInstaller>(std::move(waiters), std::move(subLoaderSteps), runs));
        app.Start();
    }

    std::vector<float> Targets() const {
        std::vector<float> targets;
        for (const auto& point : recorder.TargetProgress()) {
            targets.push_back(point.value);
        }
        return targets;
    }

    std::vector<WaiterRun> runs;
    Application app{TestSettings(false, 2.5f)};
    RunRecorder recorder{app};
};

TEST_F(StartupTest, ProgressFollowsWaitersThenSubLoaderAndTheLoadingEndsHidden) {
    // Registered out of order; each completes inside its Execute. The only sub-loader is the
    // module sub-loader, whose steps 0.45, 0.75, 0.95 and 1 the loading screen maps.
    StartWith({{-40, 0}, {-44, 0}, {-100, 0}}, {});
    ASSERT_TRUE(app.Loop().RunUntil([&] { return app.IsStartupFinished(); }, 600));

    // The loading screen starts with target 1, as a fresh screen holds it.
    EXPECT_THAT(Targets(), ElementsAre(1.0f, 0.25f, 0.55f, FloatNear(0.7525f, 1e-6f),
                                       FloatNear(0.8875f, 1e-6f), FloatNear(0.9775f, 1e-6f), 1.0f));
    // Waiters by ascending order, each reporting one frame after it was started.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].order, -100);
    EXPECT_EQ(runs[1].order, -44);
    EXPECT_EQ(runs[2].order, -40);
    EXPECT_EQ(runs[1].executedFrame, runs[0].executedFrame + 1);
    EXPECT_EQ(runs[2].executedFrame, runs[1].executedFrame + 1);

    // The start scene is gone, the game scene is there, the loader survived without its camera.
    EXPECT_FALSE(app.Scenes().GetSceneByBuildIndex(0).IsValid());
    EXPECT_TRUE(app.Scenes().GetSceneByBuildIndex(1).IsLoaded());
    SceneObject* loaderObject = app.Scenes().FindObject("CoreLoader");
    ASSERT_NE(loaderObject, nullptr);
    EXPECT_TRUE(loaderObject->GetScene().IsPersistent());
    EXPECT_FALSE(loaderObject->FindChild("LoaderCamera")->IsActiveSelf());
    // Its audio listener, off while it loaded, was switched on as it handed over to the game.
    const auto* listener = loaderObject->FindChild("LoaderCamera")->GetComponent<AudioListener>();
    ASSERT_NE(listener, nullptr);
    EXPECT_TRUE(listener->IsEnabled());
    // Nothing is logged but the analytics events the game sent (the local analytics log writes each).
    for (const LogLine& line : recorder.LogLines()) {
        EXPECT_TRUE(line.severity == LogSeverity::Info && line.text.starts_with("Analytics event for "))
            << line.text;
    }

    // The core installer's defaults are in place for the later installers to replace.
    EXPECT_NE(std::dynamic_pointer_cast<OrvelAdsSimulator>(app.ProjectContainer().Resolve<IAds>()), nullptr);
    EXPECT_NE(app.ProjectContainer().Resolve<IAnalytics>(), nullptr);
    EXPECT_NE(app.ProjectContainer().Resolve<IStorage>(), nullptr);
}

TEST_F(StartupTest, LoaderWaitsForSlowWaitersAndTheirTargetHoldsMeanwhile) {
    StartWith({{-80, 30}, {-40, 5}}, {});
    ASSERT_TRUE(app.Loop().RunUntil([&] { return !runs.empty(); }, 60));
    const uint64_t started = app.Loop().FrameCount();
    app.Loop().RunFrames(30);
    EXPECT_EQ(Targets().back(), 0.25f) << "still waiting for the first waiter";
    ASSERT_TRUE(app.Loop().RunUntil([&] { return app.IsStartupFinished(); }, 600));
    ASSERT_EQ(runs.size(), 2u);
    // Its completion 30 frames in is seen by the poll of that same frame.
    EXPECT_EQ(runs[1].executedFrame, started + 30);
    // No test sub-loader: the module sub-loader's steps follow the waiters.
    EXPECT_THAT(Targets(), ElementsAre(1.0f, 0.25f, 0.55f, FloatNear(0.7525f, 1e-6f),
                                       FloatNear(0.8875f, 1e-6f), FloatNear(0.9775f, 1e-6f), 1.0f));
}

TEST(StartupSplashTest, PublisherSplashPlaysForItsScreenTimeBeforeTheLoadingScreen) {
    Log::SetConsoleEnabled(false);
    Application withSplash{TestSettings(true, 1.0f)};
    RunRecorder splashRecorder(withSplash);
    withSplash.Start();
    withSplash.Loop().RunFrames(1);
    SceneObject* splash = withSplash.Scenes().FindObject("CoreLoader/LoaderCamera/Splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->IsActiveInHierarchy());

    ASSERT_TRUE(withSplash.Loop().RunUntil([&] { return !splashRecorder.TargetProgress().empty(); }, 600));
    // One second of splash at 60 frames per second, give or take the frames of hand-over.
    EXPECT_GE(withSplash.Loop().FrameCount(), 60u);
    EXPECT_LE(withSplash.Loop().FrameCount(), 64u);
    ASSERT_TRUE(withSplash.Loop().RunUntil([&] { return withSplash.IsStartupFinished(); }, 600));
    // With the publisher's loadings the loader ends the loading screen itself: 100 % shown, then hidden.
    EXPECT_EQ(splashRecorder.ShownProgress().back().value, 1.0f);
    auto* loaderObject = withSplash.Scenes().FindObject("CoreLoader");
    ASSERT_NE(loaderObject, nullptr);
    EXPECT_FALSE(loaderObject->FindChild("LoaderCamera/LoadingScreen")->IsActiveSelf());
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace tidora
