#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/storage/PreferencesStore.h"
#include "platform/storage/TempFolder.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

constexpr int TEXT_KEYS = 8;
constexpr int ATTEMPTS = 20;

// Each round's text names its round and has a length of its own, so a torn write cannot pass.
std::string RoundText(int round) {
    return "round " + std::to_string(round) + ":" +
           std::string(1000 + (round * 131) % 3000, static_cast<char>('a' + round % 26));
}

std::string TextKey(int round) {
    return "burst.text." + std::to_string(round % TEXT_KEYS);
}

// The round a stored text belongs to, or -1 when it is no complete text of any round.
int RoundOfText(const std::string& text) {
    if (text.rfind("round ", 0) != 0) {
        return -1;
    }
    const int round = std::atoi(text.c_str() + 6);
    return RoundText(round) == text ? round : -1;
}

// Continues from the last stored round and writes until killed. Tells the parent once when its
// store is open and once when its first round is stored.
[[noreturn]] void WriteBurstsUntilKilled(const std::filesystem::path& folder, int readyFd) {
    Log::SetConsoleEnabled(false);
    PreferencesStore store(folder);
    const char ready = 1;
    (void)!write(readyFd, &ready, 1);
    const int first = store.GetInt("burst.round") + 1;
    for (int round = first; round < 1'000'000; ++round) {
        store.SetString(TextKey(round), RoundText(round));
        store.SetFloat("burst.half", static_cast<float>(round) * 0.5f);
        store.SetInt("burst.round", round);
        if (round == first) {
            (void)!write(readyFd, &ready, 1);
        }
    }
    std::_Exit(0);
}

class CrashSafetyTest : public test::EngineTest {
protected:
    test::TempFolder folder;
};

TEST_F(CrashSafetyTest, StoreKilledMidWriteReopensWithCompleteValues) {
    int lastRound = 0;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            WriteBurstsUntilKilled(folder.Path(), pipeFds[1]);
        }
        close(pipeFds[1]);
        // The first child dies while it may still be creating the file; the others once their
        // store is open, after a delay that differs for each. The last one dies only after it
        // stored a round, so a busy machine that is slow to write cannot leave the store empty.
        if (attempt > 0) {
            char ready = 0;
            (void)!read(pipeFds[0], &ready, 1);
            if (attempt == ATTEMPTS - 1) {
                (void)!read(pipeFds[0], &ready, 1);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(300 * attempt));
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        log.Clear();
        PreferencesStore store(folder.Path());
        EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "preferences.db.corrupt-1"));

        // A round once stored is never lost by a later kill.
        const int round = store.GetInt("burst.round");
        EXPECT_GE(round, lastRound);
        lastRound = round;
        // The float is written before the round counter, so it belongs to this round or the next.
        if (store.HasKey("burst.half")) {
            const float half = store.GetFloat("burst.half");
            EXPECT_TRUE(half == round * 0.5f || half == (round + 1) * 0.5f) << half << " at round " << round;
        }
        for (int key = 0; key < TEXT_KEYS; ++key) {
            const std::string name = "burst.text." + std::to_string(key);
            if (!store.HasKey(name)) {
                continue;
            }
            const int textRound = RoundOfText(store.GetString(name));
            EXPECT_GE(textRound, 0) << name << " holds a torn value";
            EXPECT_EQ(textRound % TEXT_KEYS, key);
            EXPECT_LE(textRound, round + 1);
        }
    }
    // The children did write: the test is not passing on an empty store.
    EXPECT_GT(lastRound, 0);
}

}  // namespace
}  // namespace tidora
