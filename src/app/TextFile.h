#pragma once

#include <cstddef>
#include <string>

namespace tidora {

// Writes all of `text` and closes the file, so that a full disk shows here and not later; false with
// the system's reason in `failure`.
bool WriteTextFile(const std::string& path, const std::string& text, std::string& failure);
// Reads a whole file of at most `maxBytes`; false with the reason in `failure` (a missing file, a
// folder, one that is too large).
bool ReadTextFile(const std::string& path, size_t maxBytes, std::string& text, std::string& failure);

}  // namespace tidora
