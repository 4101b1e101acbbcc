// Includes point down the layers: platform <- core, data, services <- gamecore <- game <- app,
// and backends see only the platform. Read from the source files themselves, so that a wrong
// include fails here before it grows into a dependency knot.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace tidora {
namespace {

enum class Layer { Platform, Systems, GameCore, Game, App, Backends };

const char* NameOf(Layer layer) {
    constexpr const char* NAMES[] = {"platform", "core/data/services", "gamecore", "game", "app", "backends"};
    return NAMES[static_cast<int>(layer)];
}

// The layer of an include path or of a source path below src/: its first folder.
std::optional<Layer> LayerOfRoot(const std::string& path) {
    static const std::map<std::string, Layer> ROOTS = {
        {"platform", Layer::Platform}, {"core", Layer::Systems},  {"data", Layer::Systems},
        {"services", Layer::Systems},  {"audio", Layer::Systems}, {"settings", Layer::Systems},
        {"gamecore", Layer::GameCore}, {"game", Layer::Game},     {"app", Layer::App},
        {"backends", Layer::Backends},
    };
    const auto found = ROOTS.find(path.substr(0, path.find('/')));
    return found == ROOTS.end() ? std::nullopt : std::optional<Layer>(found->second);
}

// Each layer sees its own and the ones below; backends see only the platform, and only the
// composition roots in app/ see the backends.
bool MayInclude(Layer from, Layer to) {
    if (from == Layer::Backends) {
        return to == Layer::Backends || to == Layer::Platform;
    }
    if (to == Layer::Backends) {
        return from == Layer::App;
    }
    return static_cast<int>(to) <= static_cast<int>(from);
}

struct Include {
    int line = 0;
    std::string path;
    bool quoted = false;
};

std::vector<Include> IncludesOf(const std::filesystem::path& file) {
    static const std::regex DIRECTIVE(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> includes;
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        if (std::regex_search(text, match, DIRECTIVE)) {
            includes.push_back({line, match[2].str(), match[1].str() == "\""});
        }
    }
    return includes;
}

// What is wrong with `include` in a file of `from`; empty when nothing is. A quoted include
// must name its layer's folder ("backends/render/Gl.h", not "render/Gl.h"); an angle include
// outside the project's folders is a system or library header.
std::string ProblemOf(Layer from, const Include& include) {
    const std::optional<Layer> to = LayerOfRoot(include.path);
    if (!to) {
        return include.quoted ? "is not included by its layer's folder" : "";
    }
    if (!MayInclude(from, *to)) {
        return std::string("points up: ") + NameOf(from) + " may not include " + NameOf(*to);
    }
    return "";
}

TEST(IncludeDirectionsTest, RulesOfTheLayerDiagram) {
    struct Case {
        Layer from;
        const char* include;
        bool quoted;
        bool allowed;
    };
    const Case cases[] = {
        {Layer::Platform, "platform/scene/Scene.h", true, true},
        {Layer::Platform, "core/ui/Layers.h", true, false},
        {Layer::Platform, "services/ads/IAds.h", true, false},
        {Layer::Platform, "app/WindowRunner.h", true, false},
        {Layer::Platform, "backends/render/Gl.h", true, false},
        {Layer::Backends, "platform/window/IGameWindow.h", true, true},
        {Layer::Backends, "backends/render/Gl.h", true, true},
        {Layer::Backends, "render/Gl.h", true, false},
        {Layer::Backends, "app/WindowRunner.h", true, false},
        {Layer::Backends, "data/StorageKeys.h", true, false},
        {Layer::Backends, "SDL2/SDL.h", false, true},
        {Layer::Systems, "data/DataModel.h", true, true},
        {Layer::Systems, "services/ads/IAds.h", true, true},
        {Layer::Systems, "gamecore/GameCoreModule.h", true, false},
        {Layer::Systems, "game/grid/Grid.h", true, false},
        {Layer::Systems, "app/Application.h", true, false},
        {Layer::Systems, "backends/window/SdlGameWindow.h", true, false},
        {Layer::GameCore, "core/modules/Module.h", true, true},
        {Layer::GameCore, "game/modes/Mode.h", true, false},
        {Layer::GameCore, "app/Application.h", true, false},
        {Layer::Game, "gamecore/GameCoreModule.h", true, true},
        {Layer::Game, "app/Application.h", true, false},
        {Layer::App, "backends/window/SdlGameWindow.h", true, true},
        {Layer::App, "game/level/Level.h", true, true},
        {Layer::App, "Local.h", true, false},
        {Layer::App, "nlohmann/json.hpp", false, true},
    };
    for (const Case& c : cases) {
        const std::string problem = ProblemOf(c.from, {1, c.include, c.quoted});
        EXPECT_EQ(problem.empty(), c.allowed)
            << NameOf(c.from) << " includes " << c.include << ": " << problem;
    }
}

TEST(IncludeDirectionsTest, EverySourceFileIncludesDown) {
    const std::filesystem::path root = TIDORA_SOURCE_ROOT;
    struct Folder {
        std::filesystem::path path;
        std::optional<Layer> layer;  // empty: by the first folder below it
    };
    const Folder folders[] = {{root / "src", std::nullopt}, {root / "backends", Layer::Backends}};

    int files = 0;
    std::vector<std::string> problems;
    for (const Folder& folder : folders) {
        ASSERT_TRUE(std::filesystem::is_directory(folder.path)) << folder.path;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
                continue;
            }
            const std::string relative = entry.path().lexically_relative(folder.path).generic_string();
            const std::optional<Layer> from = folder.layer ? folder.layer : LayerOfRoot(relative);
            if (!from) {
                problems.push_back(relative + " is in no layer's folder");
                continue;
            }
            ++files;
            for (const Include& include : IncludesOf(entry.path())) {
                if (const std::string problem = ProblemOf(*from, include); !problem.empty()) {
                    problems.push_back(entry.path().lexically_relative(root).generic_string() + ":" +
                                       std::to_string(include.line) + " includes \"" + include.path +
                                       "\", which " + problem);
                }
            }
        }
    }
    EXPECT_GT(files, 100);  // the tree was found and read
    for (const std::string& problem : problems) {
        ADD_FAILURE() << problem;
    }
}

}  // namespace
}  // namespace tidora
