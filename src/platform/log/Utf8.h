#pragma once

#include <string>
#include <string_view>

namespace tidora {

// True when `text` is well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF, no sequence cut short.
bool IsValidUtf8(std::string_view text);

// `text` with every ill-formed part replaced by U+FFFD, one per maximal ill-formed subpart (the
// replacement the Unicode standard recommends). Well-formed text comes back unchanged.
std::string ToValidUtf8(std::string_view text);

}  // namespace tidora
