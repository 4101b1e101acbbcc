/*
 * Turns the locale settings of the process into an English language name. The environment lookup
 * walks the variables by priority, cuts each value down to its language code and looks that code
 * up in a fixed table. An empty string means "not known" at each step, and it is what sends the
 * search on to the next variable.
 */
#include "platform/localization/DeviceLanguage.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace tidora {

namespace {

// Codes are lower case because the lookup compares them exactly. Two codes may share a name, as
// "nb" and "no" do.
constexpr std::array<std::pair<std::string_view, std::string_view>, 34> LANGUAGES{{
    {"ar", "Arabic"},    {"bg", "Bulgarian"},  {"cs", "Czech"},      {"da", "Danish"},
    {"de", "German"},    {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},
    {"et", "Estonian"},  {"fi", "Finnish"},    {"fr", "French"},     {"he", "Hebrew"},
    {"hi", "Hindi"},     {"hu", "Hungarian"},  {"id", "Indonesian"}, {"it", "Italian"},
    {"ja", "Japanese"},  {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"ms", "Malay"},     {"nb", "Norwegian"},  {"nl", "Dutch"},      {"no", "Norwegian"},
    {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
    {"sk", "Slovak"},    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"}, {"zh", "Chinese"},
}};

}  // namespace

std::string DeviceLanguage::FromEnvironment() {
    return FromEnvironment([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
}

std::string DeviceLanguage::FromEnvironment(const EnvironmentReader& read) {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::optional<std::string> value = read(variable);
        if (!value || value->empty()) {
            continue;
        }
        std::string_view locale = *value;
        if (std::string_view(variable) == "LANGUAGE") {
            locale = locale.substr(0, locale.find(':'));  // "de:en": the first preference
        }
        // A value that names no listed language does not end the search: with LC_ALL "C" and LANG
        // "de_DE.UTF-8" the result is German.
        if (std::string name = FromLocale(locale); !name.empty()) {
            return name;
        }
    }
    return {};
}

std::string DeviceLanguage::FromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier], or a tag "de-AT"
    const size_t end = locale.find_first_of("_-.@");
    // Without a separator `end` is npos and the whole text is the code; "pt_BR.UTF-8" is cut at 2
    // to "pt".
    std::string code(locale.substr(0, end));
    for (char& c : code) {
        // The cast keeps bytes above 127 from reaching tolower as negative values, which it does
        // not accept.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return NameOfCode(code);
}

std::string DeviceLanguage::NameOfCode(std::string_view code) {
    for (const auto& [own, name] : LANGUAGES) {
        if (own == code) {
            return std::string(name);
        }
    }
    return {};
}

}  // namespace tidora
