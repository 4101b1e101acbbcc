#pragma once

#include <string_view>

namespace tidora {

// Tells the page how far the game has got: appends {what, detail, at} to `window.tidoraPage.events`
// (`at` in the page's milliseconds), for the page's own use and for the browser test.
void TellPage(std::string_view what, std::string_view detail = {});

}  // namespace tidora
