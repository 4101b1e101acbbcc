#pragma once

#include <string>
#include <utility>

namespace tidora {

// Fired on the signal bus once an ad network has been asked to start; nobody has to listen.
class AdsInitedSignal {
public:
    AdsInitedSignal() = default;
    explicit AdsInitedSignal(std::string adName) : m_adName(std::move(adName)) {}

    const std::string& AdName() const { return m_adName; }

private:
    std::string m_adName;
};

}  // namespace tidora
