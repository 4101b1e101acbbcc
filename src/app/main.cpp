#include <iostream>

#include "app/HeadlessRunner.h"
#include "app/RunOptions.h"

int main(int argc, char** argv) {
    const tidora::ParsedOptions parsed = tidora::ParseRunOptions(argc, argv);
    if (parsed.exitCode) {
        return *parsed.exitCode;
    }
    const tidora::RunOptions& options = parsed.options;
    // This build has no window backend yet: it cannot open a window.
    if (options.hasWindowQuery) {
        return 1;
    }
    if (!options.headless) {
        std::cout << "This build has no window yet; running headless.\n";
    }
    return tidora::RunHeadless(options, std::cout);
}
