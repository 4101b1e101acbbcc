#pragma once

#include <string>
#include <string_view>

namespace tidora {

// Fills the "{0}" or "{0:pattern}" place of an authored text with `value`, written after the
// NumberFormat pattern ("0" when none is given): "{0:0.00} CpS" and 1.5 give "1.50 CpS". A text
// without the place is returned as it is.
std::string FormatResultValue(std::string_view text, double value);

}  // namespace tidora
