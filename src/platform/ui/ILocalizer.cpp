/*
 * Supplies one shared localizer that copies the key and puts parameters in place of its numbered
 * braces.
 */
#include "platform/ui/ILocalizer.h"

namespace tidora {

const PassThroughLocalizer& PassThroughLocalizer::Instance() {
    static const PassThroughLocalizer instance;
    return instance;
}

std::string PassThroughLocalizer::Localize(std::string_view key,
                                           const std::vector<std::string>& parameters) const {
    std::string out;
    out.reserve(key.size());
    for (size_t i = 0; i < key.size(); ++i) {
        if (key[i] == '{') {
            const size_t close = key.find('}', i);
            // Takes one to three digits between the braces. Other contents, such as "{}" or
            // "{name}", and an index beyond the parameters are copied as written.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
                size_t index = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k) {
                    digits = digits && key[k] >= '0' && key[k] <= '9';
                    index = index * 10 + static_cast<size_t>(key[k] - '0');
                }
                if (digits && index < parameters.size()) {
                    out += parameters[index];
                    // The loop's increment then steps past the closing brace; inserted text is not
                    // searched for braces again.
                    i = close;
                    continue;
                }
            }
        }
        out += key[i];
    }
    return out;
}

}  // namespace tidora
