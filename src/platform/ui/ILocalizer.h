#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tidora {

// Turns a text key and its parameters into the text to show in the current language. The
// localisation service implements it; until then texts show their key with the parameters put in.
class ILocalizer {
public:
    virtual ~ILocalizer() = default;
    virtual std::string Localize(std::string_view key, const std::vector<std::string>& parameters) const = 0;
};

// Shows the key itself, with "{0}", "{1}", ... replaced by the parameters.
class PassThroughLocalizer : public ILocalizer {
public:
    static const PassThroughLocalizer& Instance();
    std::string Localize(std::string_view key, const std::vector<std::string>& parameters) const override;
};

}  // namespace tidora
