#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tidora {

// The device's language as an English language name ("German"), the form string tables are named
// by. On a desktop it comes from the locale variables, in the order the C library's message
// lookup honours them: LANGUAGE (its first entry), LC_ALL, LC_MESSAGES, LANG. The neutral locales
// "C" and "POSIX" name no language.
class DeviceLanguage {
public:
    using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;

    // Empty when no variable names a known language.
    static std::string FromEnvironment();
    static std::string FromEnvironment(const EnvironmentReader& read);
    // "de_DE.UTF-8", "de-AT", "de" → "German"; empty when unknown.
    static std::string FromLocale(std::string_view locale);
    // ISO 639-1 code ("pt") → "Portuguese"; empty when unknown.
    static std::string NameOfCode(std::string_view code);
};

}  // namespace tidora
