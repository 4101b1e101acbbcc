#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/localization/LanguageSource.h"
#include "platform/reactive/Event.h"

namespace tidora {

// Values for the named parameters of texts that no caller passes itself (the player's coins, the
// level number); the localisation service asks its parameter sources in order.
class ILocalizationParameters {
public:
    virtual ~ILocalizationParameters() = default;
    virtual std::optional<std::string> GetParameterValue(std::string_view name) const = 0;
};

// Named values set from code.
class LocalizationParameters final : public ILocalizationParameters {
public:
    void Set(std::string name, std::string value) { m_values[std::move(name)] = std::move(value); }
    void Remove(std::string_view name);
    std::optional<std::string> GetParameterValue(std::string_view name) const override;

private:
    std::map<std::string, std::string, std::less<>> m_values;
};

// Texts in the player's language. Looks keys up in the global sources, in order, first in the
// current language and then in English; a key found nowhere is logged once and shown as the key
// itself, so a missing text is visible but never breaks a screen.
//
// Texts may carry parameters: "{0}", "{1}" take the positional arguments, "{[name]}" the named
// ones, then the values of the parameter sources. A parameter with no value stays as written.
class Localization {
public:
    static constexpr std::string_view FALLBACK_LANGUAGE = "English";

    Localization() = default;
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // ---- sources
    // A source whose name is already listed is not added again. Returns whether it was added.
    bool AddGlobalSource(std::shared_ptr<ILanguageSource> source);
    bool HasGlobalSource(std::string_view name) const;
    const std::vector<std::shared_ptr<ILanguageSource>>& GlobalSources() const { return m_sources; }
    // Reads every source again.
    void RefreshSources();
    // Named-parameter values; a source already listed is not added again.
    bool AddParameterSource(std::shared_ptr<ILocalizationParameters> source);
    bool HasParameterSource(const ILocalizationParameters& source) const;

    // ---- languages
    // Every language some source has a table for, in source order.
    std::vector<std::string> SupportedLanguages() const;
    // The supported language of that name, compared without regard to case; none when unsupported.
    std::optional<std::string> SupportedLanguage(std::string_view language) const;
    const std::string& CurrentLanguage() const { return m_current; }
    // False, with a warning, for an unsupported language (the current one stays).
    bool SetCurrentLanguage(std::string_view language);
    // Makes the device's language current when supported, English otherwise; returns it.
    std::string SelectLanguageFor(std::string_view deviceLanguage);
    // (new language) after every change of the current language.
    Event<const std::string&> EventLanguageChanged;

    // ---- texts
    std::optional<std::string> TryTranslate(std::string_view key) const;
    std::string Translate(std::string_view key) const;
    std::string Translate(std::string_view key, const std::vector<std::string>& arguments,
                          const std::map<std::string, std::string, std::less<>>& named = {}) const;
    // The translation, or `fallback` (not logged) when there is none.
    std::string TranslateOr(std::string_view key, std::string_view fallback) const;
    // Fills the parameters of `text` (see the class comment).
    std::string FormatText(std::string_view text, const std::vector<std::string>& arguments,
                           const std::map<std::string, std::string, std::less<>>& named = {}) const;

private:
    const std::string* Find(std::string_view language, std::string_view key) const;
    std::optional<std::string> NamedValue(std::string_view name,
                                          const std::map<std::string, std::string, std::less<>>& named) const;

    std::vector<std::shared_ptr<ILanguageSource>> m_sources;
    std::vector<std::shared_ptr<ILocalizationParameters>> m_parameters;
    std::string m_current{FALLBACK_LANGUAGE};
    mutable std::set<std::string, std::less<>> m_reportedMissing;
};

}  // namespace tidora
