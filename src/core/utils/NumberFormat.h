#pragma once

#include <string>
#include <string_view>

namespace tidora {

// Writes numbers after small format patterns:
//
//   "0"       1234.5  -> "1235"       an integer, rounded
//   "0.0"     1234.56 -> "1234.6"     a fixed number of decimals ("0.00" for two)
//   "0.##"    1.5     -> "1.5"        '#' decimals are shown only when they are not zero
//   "#,##0"   1234567 -> "1,234,567"  a ',' in the integer part groups thousands
//   "000"     7       -> "007"        '0' in the integer part is a digit always shown
//
// Halves round away from zero; the decimal point is always '.'. A pattern that is not of this
// form gives the plain rounded integer, with one warning per pattern. NaN and infinities are
// written as 0.
class NumberFormat {
public:
    static std::string Format(double value, std::string_view format);
    static bool IsKnown(std::string_view format);
};

}  // namespace tidora
