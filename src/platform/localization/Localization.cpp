/*
 * Finds texts by key and fills in their parameters. A lookup asks the sources in the order they
 * were added, first for the current language and then for the fallback, and a translation with
 * arguments passes the found text on to the formatter. The current language changes only through
 * the two selecting methods, which raise the event when the value really differs. Keys without a
 * text are remembered, so that each is logged once between refreshes.
 */
#include "platform/localization/Localization.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/log/Log.h"

namespace tidora {

namespace {

// The sizes are compared first because std::equal reads as many characters from `b` as `a` has.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

void LocalizationParameters::Remove(std::string_view name) {
    if (const auto it = m_values.find(name); it != m_values.end()) {
        m_values.erase(it);
    }
}

std::optional<std::string> LocalizationParameters::GetParameterValue(std::string_view name) const {
    const auto it = m_values.find(name);
    return it == m_values.end() ? std::nullopt : std::optional<std::string>(it->second);
}

bool Localization::AddGlobalSource(std::shared_ptr<ILanguageSource> source) {
    // The null test must come first, since the name is read through the pointer.
    if (!source || HasGlobalSource(source->Name())) {
        return false;
    }
    m_sources.push_back(std::move(source));
    return true;
}

bool Localization::HasGlobalSource(std::string_view name) const {
    return std::any_of(m_sources.begin(), m_sources.end(),
                       [&](const auto& source) { return source->Name() == name; });
}

void Localization::RefreshSources() {
    for (const auto& source : m_sources) {
        source->Refresh();
    }
    // A key still missing after the refresh is worth a new warning.
    m_reportedMissing.clear();
}

bool Localization::AddParameterSource(std::shared_ptr<ILocalizationParameters> source) {
    if (!source || HasParameterSource(*source)) {
        return false;
    }
    m_parameters.push_back(std::move(source));
    return true;
}

bool Localization::HasParameterSource(const ILocalizationParameters& source) const {
    // Parameter sources have no name, so identity is the object's address; two objects holding the
    // same values can both be listed.
    return std::any_of(m_parameters.begin(), m_parameters.end(),
                       [&](const auto& own) { return own.get() == &source; });
}

std::vector<std::string> Localization::SupportedLanguages() const {
    std::vector<std::string> languages;
    for (const auto& source : m_sources) {
        // Languages() returns a fresh vector, so its strings can be moved out. Duplicates keep the
        // place of their first appearance.
        for (std::string& language : source->Languages()) {
            if (std::find(languages.begin(), languages.end(), language) == languages.end()) {
                languages.push_back(std::move(language));
            }
        }
    }
    return languages;
}

std::optional<std::string> Localization::SupportedLanguage(std::string_view language) const {
    if (language.empty()) {
        return std::nullopt;
    }
    for (const std::string& supported : SupportedLanguages()) {
        if (EqualIgnoringCase(supported, language)) {
            // Returns the spelling the source uses, not the caller's: "german" gives "German",
            // which an exact table lookup needs.
            return supported;
        }
    }
    return std::nullopt;
}

bool Localization::SetCurrentLanguage(std::string_view language) {
    const std::optional<std::string> supported = SupportedLanguage(language);
    if (!supported) {
        Log::WarningFormat("Language '{0}' is not supported; it stays '{1}'", std::string(language),
                           m_current);
        return false;
    }
    if (*supported != m_current) {
        // Stored before the event is raised, so a listener that translates at once already gets
        // the new language.
        m_current = *supported;
        EventLanguageChanged.Raise(m_current);
    }
    return true;
}

std::string Localization::SelectLanguageFor(std::string_view deviceLanguage) {
    const std::optional<std::string> supported = SupportedLanguage(deviceLanguage);
    // An unsupported or empty device language is an expected case and gives the fallback without a
    // warning, whether or not a source has a table for it.
    const std::string chosen = supported ? *supported : std::string(FALLBACK_LANGUAGE);
    if (chosen != m_current) {
        m_current = chosen;
        EventLanguageChanged.Raise(m_current);
    }
    return m_current;
}

const std::string* Localization::Find(std::string_view language, std::string_view key) const {
    // The first source with the key wins, so an earlier source overrides a later one.
    for (const auto& source : m_sources) {
        if (const std::string* text = source->Find(language, key)) {
            return text;
        }
    }
    return nullptr;
}

std::optional<std::string> Localization::TryTranslate(std::string_view key) const {
    const std::string* text = Find(m_current, key);
    // All sources are tried in the current language before any is asked for the fallback; the
    // second search is skipped when both are the same language.
    if (text == nullptr && m_current != FALLBACK_LANGUAGE) {
        text = Find(FALLBACK_LANGUAGE, key);
    }
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::string Localization::Translate(std::string_view key) const {
    if (std::optional<std::string> text = TryTranslate(key)) {
        return std::move(*text);
    }
    // emplace reports true only for a key not yet in the set. The language is not part of the
    // entry, so switching languages does not repeat the warning.
    if (m_reportedMissing.emplace(std::string(key)).second) {
        Log::WarningFormat("Localization key '{0}' has no text in '{1}' or '{2}'", std::string(key),
                           m_current, std::string(FALLBACK_LANGUAGE));
    }
    return std::string(key);
}

std::string Localization::Translate(std::string_view key, const std::vector<std::string>& arguments,
                                    const std::map<std::string, std::string, std::less<>>& named) const {
    // When the key has no text, the key itself is formatted.
    return FormatText(Translate(key), arguments, named);
}

std::string Localization::TranslateOr(std::string_view key, std::string_view fallback) const {
    std::optional<std::string> text = TryTranslate(key);
    return text ? std::move(*text) : std::string(fallback);
}

std::optional<std::string> Localization::NamedValue(
    std::string_view name, const std::map<std::string, std::string, std::less<>>& named) const {
    // Values passed by the caller take precedence over the parameter sources, which are asked in
    // the order they were added.
    if (const auto it = named.find(name); it != named.end()) {
        return it->second;
    }
    for (const auto& source : m_parameters) {
        if (std::optional<std::string> value = source->GetParameterValue(name)) {
            return value;
        }
    }
    return std::nullopt;
}

// Copies the text in one pass, replacing parameters as they are met: "Level {0}: {[coins]}" with
// the argument "7" and coins set to "50" gives "Level 7: 50".
std::string Localization::FormatText(std::string_view text, const std::vector<std::string>& arguments,
                                     const std::map<std::string, std::string, std::less<>>& named) const {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('{', i);
        if (open == std::string_view::npos) {
            break;
        }
        out.append(text.substr(i, open - i));
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos) {
            // An unclosed brace is plain text; stepping back to it lets the final append copy it
            // with everything after it.
            i = open;
            break;
        }
        // The nearest closing brace ends the parameter. In "{a {0}" the inner part is "a {0",
        // which is neither form, so the whole piece stays as written.
        const std::string_view inner = text.substr(open + 1, close - open - 1);
        std::optional<std::string> value;
        size_t end = close + 1;
        // For "{[coins]}" the inner part is "[coins]", and dropping its first and last characters
        // leaves the name. The size test also keeps front() from being called on an empty part.
        if (inner.size() >= 2 && inner.front() == '[' && text.substr(close - 1, 2) == "]}") {
            value = NamedValue(inner.substr(1, inner.size() - 2), named);
        } else if (!inner.empty() &&
                   std::all_of(inner.begin(), inner.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            size_t index = 0;
            const auto [ptr, error] = std::from_chars(inner.data(), inner.data() + inner.size(), index);
            // A number too large for size_t sets `error`, and an index past the arguments fails
            // the last test; both leave the parameter as written. "{01}" reads as index 1.
            if (error == std::errc() && ptr == inner.data() + inner.size() && index < arguments.size()) {
                value = arguments[index];
            }
        }
        // Inserted values are not scanned again, so braces inside an argument appear literally.
        out.append(value ? std::string_view(*value) : text.substr(open, end - open));
        i = end;
    }
    out.append(text.substr(std::min(i, text.size())));
    return out;
}

}  // namespace tidora
