#pragma once

#include <string>
#include <vector>

namespace tidora {

// One thing wrong with a level, pinned to the file and the node of that file it is about.
struct LevelProblem {
    std::string file;
    std::string path;  // JSON path into `file` ("$.root.children[1]")
    std::string message;

    // "FILE: JSON-PATH: message", on one line.
    std::string Line() const;

    bool operator==(const LevelProblem&) const = default;
};

using LevelProblems = std::vector<LevelProblem>;

}  // namespace tidora
