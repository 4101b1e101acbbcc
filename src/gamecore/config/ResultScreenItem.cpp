/*
 * Turns a result-screen item into one line of text, adding only the detail its type uses.
 */
#include "gamecore/config/ResultScreenItem.h"

namespace tidora {

std::string_view ToString(ResultScreenItem::ResultType type) {
    switch (type) {
        case ResultScreenItem::ResultType::Undefined:
            return "Undefined";
        case ResultScreenItem::ResultType::Result:
            return "Result";
        case ResultScreenItem::ResultType::Module:
            return "Module";
        case ResultScreenItem::ResultType::UiPanel:
            return "UiPanel";
    }
    // Reached only by a number outside the enumeration, which a cast or content can produce.
    return "Undefined";
}

std::string ResultScreenItem::ToString() const {
    std::string text = "[ResultScreenItem m_resultType=";
    // The qualified name is needed because the member ToString hides the free function. A stored 7
    // comes back as "Undefined" yet differs from that enumerator, so the text reads
    // "m_resultType=7".
    const std::string_view type = tidora::ToString(m_resultType);
    // A value outside the enumeration (from content) is shown as its number.
    text += type == "Undefined" && m_resultType != ResultType::Undefined
                ? std::to_string(static_cast<int>(m_resultType))
                : std::string(type);
    if (m_resultType == ResultType::Module) {
        text += " m_moduleName=" + m_moduleName;
    }
    if (m_resultType == ResultType::UiPanel) {
        text += " m_panelReference=" + m_panelReference.Text();
    }
    text += "]";
    return text;
}

}  // namespace tidora
