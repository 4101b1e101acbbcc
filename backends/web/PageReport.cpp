/*
 * Passes progress events from the game to the page's JavaScript, creating the page object and its
 * event list on first use.
 */
#include "backends/web/PageReport.h"

#include <emscripten/emscripten.h>

#include <string>

namespace tidora {

void TellPage(std::string_view what, std::string_view detail) {
    // UTF8ToString reads up to a terminating zero, which a string_view need not have.
    const std::string whatText(what);
    const std::string detailText(detail);
    // clang-format off
    EM_ASM({
        const page = window.tidoraPage || (window.tidoraPage = {});
        (page.events || (page.events = [])).push(
            {what: UTF8ToString($0), detail: UTF8ToString($1), at: performance.now()});
    }, whatText.c_str(), detailText.c_str());
    // clang-format on
}

}  // namespace tidora
