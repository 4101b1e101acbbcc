#include "app/levels/LevelProblem.h"

namespace tidora {

std::string LevelProblem::Line() const {
    std::string line = file + ": " + path + ": " + message;
    // Messages quote content (names, parser output): one problem stays one line.
    for (char& c : line) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return line;
}

}  // namespace tidora
