/*
 * Runs two applications in one process and checks that each has its own loader and that destroying
 * one leaves the other running. The test body makes two passes, so the application made first is
 * destroyed first in one pass and last in the other. In a pass both advance by turns, both finish
 * starting, one is dropped and the frames of the other are counted.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/Application.h"
#include "core/loading/CoreLoader.h"
#include "platform/log/Log.h"
#include "platform/storage/MemoryPreferences.h"

namespace tidora {
namespace {

std::unique_ptr<Application> StartedApplication() {
    ApplicationSettings settings;
    // A store for each application, so the two share no saved data.
    settings.preferences = std::make_shared<MemoryPreferences>();
    auto application = std::make_unique<Application>(std::move(settings));
    application->Start();
    return application;
}

bool RunUntilStarted(Application& application) {
    return application.Loop().RunUntil([&] { return application.IsStartupFinished(); }, 2000);
}

// Two whole applications in one process: each starts up on its own engine, and either may go
// first while the other plays on.
TEST(TwoApplicationsTest, StartSideBySideAndGoInEitherOrder) {
    Log::SetConsoleEnabled(false);
    for (const bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "first made goes first" : "last made goes first");
        std::unique_ptr<Application> first = StartedApplication();
        std::unique_ptr<Application> second = StartedApplication();
        // Interleaved frames: nothing of one run leaks into the other.
        for (int i = 0; i < 50; ++i) {
            first->Loop().RunFrame();
            second->Loop().RunFrame();
        }
        ASSERT_TRUE(RunUntilStarted(*first));
        ASSERT_TRUE(RunUntilStarted(*second));
        EXPECT_NE(first->Loader(), second->Loader());
        EXPECT_EQ(&first->Loader()->GetEngine(), &first->GetEngine());

        // References to the owning pointers, not copies: reset() destroys the chosen application
        // at once, and the other lives until the pass ends.
        std::unique_ptr<Application>& gone = firstGoesFirst ? first : second;
        std::unique_ptr<Application>& kept = firstGoesFirst ? second : first;
        gone.reset();
        const uint64_t frames = kept->Loop().FrameCount();
        kept->Loop().RunFrames(60);
        // The exact count shows that the remaining loop still runs each frame it is asked for.
        EXPECT_EQ(kept->Loop().FrameCount(), frames + 60);
        EXPECT_TRUE(kept->IsStartupFinished());
        EXPECT_GT(kept->Scenes().SceneCount(), 0);
    }
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace tidora
