#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/levels/LevelDesign.h"

namespace tidora {

// Turns a level design into the object template the game loads, in the shipped levels' form:
// the fridge's look, the cup mode with its cups side by side on the middle shelf (each with its
// pass mark and its items in a loose pile in front of the glass, coloured and marked with their
// grocery's materials and icon), and the ribbon where the first cup's ribbon point is.
class LevelWriter {
public:
    static nlohmann::ordered_json Document(const LevelDesign& level);
    // The document as the level files are written: one space per level of indent, a final line
    // break. The same design always gives the same bytes.
    static std::string Text(const LevelDesign& level);
};

}  // namespace tidora
