/*
 * Checks the loading and splash screens and the services that gather loading work. The screen
 * tests build their components on bare scene objects, set progress targets and step frames to
 * watch the display ease, jump and stop. The service tests use a container that the fixture leaves
 * unbuilt, so that each test can add its own bindings before `Build`. They check the combined
 * progress of sub-loaders and the single cached sequence that runs the waiters.
 */
#include <memory>
#include <vector>

#include "core/commands/ActionCommand.h"
#include "core/commands/CommandFactoriesInstaller.h"
#include "core/loading/AppSubLoadersController.h"
#include "core/loading/CoreLoadingInstaller.h"
#include "core/loading/LoadingScreenController.h"
#include "core/loading/SplashScreenController.h"
#include "core/loading/WaitersController.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

class LoadingScreenTest : public test::EngineTest {
protected:
    LoadingScreenTest() {
        SceneObject& object = scenes.CreateObject("LoadingScreen");
        LoadingScreenController::Parts parts;
        parts.progressBar = object.CreateChild("Bar").AddComponent<Slider>();
        parts.percent = object.CreateChild("Percent").AddComponent<Text>();
        parts.gameIcon = object.CreateChild("Icon").AddComponent<Image>();
        parts.androidIcon = "android";
        parts.vantrelLogo = object.CreateChild("Logo");
        parts.gameNameText = object.CreateChild("Name");
        parts.speed = 0.5f;
        screen = &object.AddComponent<LoadingScreenController>();
        screen->Configure(parts);
        // The screen starts hidden; `Initialize` turns the object on and `DeInitialize` turns it
        // off again.
        object.SetActive(false);
    }

    std::string Label() const { return screen->GetParts().percent->GetText(); }

    // Points at a component that lives on the scene object; the fixture does not own it.
    LoadingScreenController* screen = nullptr;
};

TEST_F(LoadingScreenTest, ANewTargetFirstJumpsTheDisplayToThePreviousTarget) {
    screen->Initialize(false);
    screen->ChangeProgress(0.25f);
    // Ease part of the way: each frame closes 1/120 of the gap at 0.5 speed.
    Frames(60);
    // Sixty frames leave (119/120)^60 of the gap, about 0.605, so the display stands near 0.25 *
    // 0.395 = 0.099, well short of the target.
    const float midway = screen->DisplayedProgress();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 0.25f);
    EXPECT_FLOAT_EQ(screen->GetParts().progressBar->Value(), midway);

    // The old easing is cut short: the display goes from about 0.099 straight to 0.25, the
    // previous target, and moves toward 0.55 from the next frame on.
    screen->ChangeProgress(0.55f);
    EXPECT_FLOAT_EQ(screen->DisplayedProgress(), 0.25f);
    Frames(1);
    EXPECT_GT(screen->DisplayedProgress(), 0.25f);
    EXPECT_LT(screen->DisplayedProgress(), 0.55f);
}

TEST_F(LoadingScreenTest, LabelTruncatesAndOnlyEndProgressShowsAHundred) {
    screen->Initialize(false);
    EXPECT_EQ(Label(), "0%");
    // The first call jumps to the previous target, 0. It takes the repeated call to bring the
    // display to 0.999 without waiting for the easing.
    screen->ChangeProgress(0.999f);
    screen->ChangeProgress(0.999f);  // the display jumps to the previous target: 0.999
    Frames(1);
    // 99.9 is cut down, not rounded; rounding would show 100% before loading has ended.
    EXPECT_EQ(Label(), "99%");
    screen->EndProgress();
    EXPECT_EQ(Label(), "100%");
    EXPECT_EQ(screen->GetParts().progressBar->Value(), 1.0f);
    // Compared with its own earlier value and not with 1, because `EndProgress` is checked here
    // for stopping the movement, while the bar and the label show the full value.
    const float shown = screen->DisplayedProgress();
    Frames(5);
    EXPECT_EQ(screen->DisplayedProgress(), shown) << "EndProgress stops the easing";
    screen->DeInitialize();
    EXPECT_FALSE(screen->Object().IsActiveSelf());
}

TEST_F(LoadingScreenTest, PublisherPartsShowOnlyWithThePublisherLoadings) {
    // There is no `DeInitialize` between the passes, so `Initialize` has to set the visibility in
    // both directions and cannot rely on a fresh screen. The percent label stays on in both.
    for (bool showLogo : {false, true}) {
        screen->Initialize(showLogo);
        const auto& parts = screen->GetParts();
        EXPECT_EQ(parts.gameIcon->Object().IsActiveSelf(), showLogo);
        EXPECT_EQ(parts.vantrelLogo->IsActiveSelf(), showLogo);
        EXPECT_EQ(parts.gameNameText->IsActiveSelf(), showLogo);
        // The sprite is set from `androidIcon` even in the pass where the icon is hidden.
        EXPECT_EQ(parts.gameIcon->Sprite(), "android");
        EXPECT_TRUE(parts.percent->Object().IsActiveSelf());
        EXPECT_TRUE(screen->Object().IsActiveSelf());
    }
}

TEST_F(LoadingScreenTest, SplashIsShownUntilItsAnimatorIsBackInDefault) {
    SceneObject& object = scenes.CreateObject("Splash");
    auto controller = std::make_shared<AnimatorController>();
    controller->defaultState = "default";
    controller->states = {{"default", 1.0f, 1.0f, true}, {"show", 1.0f, 1.0f, false}};
    // "default" leads to "show" and "show" leads back, so the animator returns by itself to the
    // state that ends the splash.
    controller->transitions = {{"default", "show", "show", false, 0.0f}, {"show", "default", "", true, 1.0f}};
    Animator& animator = object.AddComponent<Animator>();
    animator.SetController(controller);
    auto& splash = object.AddComponent<SplashScreenController>();
    splash.Configure({0.5f, animator});
    object.SetActive(false);

    splash.Initialize();
    EXPECT_TRUE(object.IsActiveSelf());
    int frames = 0;
    // The limit keeps a splash that does not end from hanging the run; the frame check below would
    // then fail with 200.
    while (splash.IsShow() && frames < 200) {
        Frames(1);
        ++frames;
    }
    // Half a second is 30 frames at 60 a second, and the hand-over adds one, giving 31. The
    // tolerance accepts 30 to 32.
    EXPECT_NEAR(frames, 31, 1) << "half a second of animation, plus the hand-over frame";
    splash.DeInitialize();
    EXPECT_FALSE(object.IsActiveSelf());
}

// Loader services in a real container with the command family.
class LoaderServicesTest : public test::EngineTest {
protected:
    LoaderServicesTest() {
        engine.Install(container);
        InstallCommandFactories(container);
    }
    DependencyContainer container;
};

class FixedSubLoader : public IAppSubLoader {
public:
    explicit FixedSubLoader(float progress) : m_progress(progress) {}
    // Hands out the live value, so a test can move a sub-loader's progress from outside with
    // `SetValue`.
    ObservableValue<float>& LoadingProgress() override { return m_progress; }
    // Builds a new command on each call, and that command succeeds inside `Execute`, so the
    // combined loader can finish there too.
    std::shared_ptr<AbstractCommand> GetLoader() override {
        return std::make_shared<ActionCommand>([](ActionCommand::CompletionCallback done) { done(true); });
    }

private:
    ObservableValue<float> m_progress;
};

TEST_F(LoaderServicesTest, CombinedProgressIsTheMeanOfTheSubLoaders) {
    auto first = std::make_shared<FixedSubLoader>(0.0f);
    auto second = std::make_shared<FixedSubLoader>(0.0f);
    container.Bind<IAppSubLoader>().FromInstance(first);
    container.Bind<IAppSubLoader>().FromInstance(second);
    container.Build();
    AppSubLoadersController controller(container);
    auto loader = controller.GetLoader();
    // The values change after `GetLoader`, so the controller has to follow later updates and not
    // just read once: (0.5 + 1.0) / 2 = 0.75.
    first->LoadingProgress().SetValue(0.5f);
    second->LoadingProgress().SetValue(1.0f);
    EXPECT_FLOAT_EQ(controller.LoadingProgress().Value(), 0.75f);
    loader->Execute();
    EXPECT_TRUE(loader->IsCompleted());

    controller.Dispose();
    // If the controller were still listening, the mean would drop to (0 + 1.0) / 2 = 0.5.
    first->LoadingProgress().SetValue(0.0f);
    EXPECT_FLOAT_EQ(controller.LoadingProgress().Value(), 0.75f) << "no updates after Dispose";
}

TEST_F(LoaderServicesTest, WithNoSubLoadersTheParallelStepCompletesInsideExecute) {
    container.Build();
    AppSubLoadersController controller(container);
    auto loader = controller.GetLoader();
    loader->Execute();
    EXPECT_TRUE(loader->IsCompleted());
    // An empty list must give 0. Dividing a zero sum by a zero count would give NaN, which does
    // not compare equal to 0.
    EXPECT_EQ(controller.LoadingProgress().Value(), 0.0f);
}

TEST_F(LoaderServicesTest, LoadingInstallerMakesOneWaiterSequenceThatDoesNotAutoStart) {
    CoreLoadingInstaller installer;
    installer.InstallBindings(container);
    container.Build();
    auto controller = std::dynamic_pointer_cast<WaitersController>(container.Resolve<IWaitersController>());
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->AutoStart());
    // This log line serves as a probe: it is written when the loader is requested and a sequence
    // already exists. None so far means that building the container did not create one.
    EXPECT_EQ(log.Count(LogSeverity::Info, "Return existing waiter"), 0u)
        << "nothing made it before the loader";

    auto sequence = controller->GetWaitersLoader();
    // The same pointer comes back on a second request, so callers share one sequence and its
    // waiters are not started twice through separate copies.
    EXPECT_EQ(controller->GetWaitersLoader(), sequence);
    EXPECT_EQ(log.Count(LogSeverity::Info, "Return existing waiter"), 1u);
    sequence->Execute();
    EXPECT_TRUE(sequence->IsCompleted()) << "no waiters: done inside Execute";
}

TEST_F(LoaderServicesTest, WaitersControllerAutoStartsWhenNothingSaysOtherwise) {
    container.Bind<IWaitersController>().To<WaitersController>().AsSingle().NonLazy();
    container.Build();
    auto controller = std::dynamic_pointer_cast<WaitersController>(container.Resolve<IWaitersController>());
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->AutoStart());
    // This is the first request made by the test, yet it finds an existing sequence, which shows
    // that auto start had already created it.
    controller->GetWaitersLoader();
    EXPECT_EQ(log.Count(LogSeverity::Info, "Return existing waiter"), 1u) << "created when injected";
}

}  // namespace
}  // namespace tidora
