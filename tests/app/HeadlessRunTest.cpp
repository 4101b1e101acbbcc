#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/HeadlessRunner.h"

namespace tidora {
namespace {

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream file(path);
    return nlohmann::json::parse(file, nullptr, false);
}

class HeadlessRunTest : public ::testing::Test {
protected:
    std::filesystem::path report =
        std::filesystem::temp_directory_path() /
        ("tidora-report-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    HeadlessRunTest() { std::filesystem::create_directories(dataDir); }
    ~HeadlessRunTest() override {
        std::filesystem::remove(report);
        std::filesystem::remove_all(dataDir);
    }
    // Every run here keeps its saved data in a folder of its own.
    RunOptions Options() const {
        RunOptions options;
        options.headless = true;
        options.dataDir = dataDir.string();
        options.reportPath = report.string();
        return options;
    }

    std::filesystem::path dataDir = report.string() + ".data";
};

TEST_F(HeadlessRunTest, RunsUntilStartUpEndsAndReportsProgressAndLog) {
    RunOptions options = Options();
    std::ostringstream out;
    EXPECT_EQ(RunHeadless(options, out), 0);
    EXPECT_NE(out.str().find("start-up: finished"), std::string::npos) << out.str();

    const nlohmann::json json = ReadJson(report);
    ASSERT_TRUE(json.is_object());
    EXPECT_TRUE(json["startup_finished"].get<bool>());
    ASSERT_TRUE(json["log"].is_array());
    const auto& progress = json["loading_progress"];
    ASSERT_GE(progress.size(), 3u);
    uint64_t lastFrame = 0;
    for (const auto& point : progress) {
        ASSERT_EQ(point.size(), 2u);
        EXPECT_GE(point[0].get<uint64_t>(), lastFrame) << "frames never go back";
        lastFrame = point[0].get<uint64_t>();
        EXPECT_GE(point[1].get<double>(), 0.0);
        EXPECT_LE(point[1].get<double>(), 1.0);
    }
    EXPECT_EQ(progress.back()[1].get<double>(), 1.0) << "the loader ends with 100 %";
    std::vector<double> targets;
    for (const auto& point : json["loading_targets"]) {
        targets.push_back(point[1].get<double>());
    }
    // Waiters, then the module sub-loader's steps 0.45, 0.75, 0.95 and 1 as 0.55 + 0.45 x step.
    const std::vector<double> expected{1.0, 0.25, 0.55, 0.7525, 0.8875, 0.9775, 1.0};
    ASSERT_EQ(targets.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(targets[i], expected[i], 1e-6) << i;
    }
    // The target 0.55 first jumps the display to 0.25, and the display then eases towards 0.55.
    size_t jump = 0;
    while (jump < progress.size() && progress[jump][1].get<double>() != 0.25) {
        ++jump;
    }
    ASSERT_LT(jump + 1, progress.size()) << "the display never showed 0.25";
    std::vector<double> eased;
    for (size_t i = jump + 1; i < progress.size() && progress[i][1].get<double>() < 0.55; ++i) {
        eased.push_back(progress[i][1].get<double>());
    }
    ASSERT_FALSE(eased.empty()) << "the display jumped from 0.25 straight to 0.55";
    EXPECT_GT(eased.front(), 0.25);
    EXPECT_TRUE(std::is_sorted(eased.begin(), eased.end()));
}

TEST_F(HeadlessRunTest, SameRunGivesTheSameReport) {
    RunOptions options = Options();
    std::ostringstream out;
    ASSERT_EQ(RunHeadless(options, out), 0);
    const nlohmann::json first = ReadJson(report);
    ASSERT_EQ(RunHeadless(options, out), 0);
    EXPECT_EQ(ReadJson(report), first);
}

TEST_F(HeadlessRunTest, FixedFrameCountStopsEarlyWithoutFailing) {
    RunOptions options = Options();
    options.frames = 5;
    std::ostringstream out;
    EXPECT_EQ(RunHeadless(options, out), 0);
    const nlohmann::json json = ReadJson(report);
    EXPECT_EQ(json["frames"].get<int>(), 5);
    EXPECT_FALSE(json["startup_finished"].get<bool>());
}

TEST_F(HeadlessRunTest, UnwritableReportIsAnErrorExit) {
    RunOptions options = Options();
    options.frames = 1;
    options.reportPath = (report / "no-such-folder" / "report.json").string();
    std::ostringstream out;
    EXPECT_EQ(RunHeadless(options, out), 1);
    EXPECT_NE(out.str().find("Could not write the report"), std::string::npos);
}

}  // namespace
}  // namespace tidora
