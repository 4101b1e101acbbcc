// Touch scripts: whatever the text, the reader accepts it or says why in one line; an accepted
// script keeps its promises (frames rising from 1, each finger pressed before it moves or lifts)
// and writes out as text that reads back to the same script.
#include <set>

#include "FuzzSupport.h"
#include "platform/input/TouchScript.h"

using namespace tidora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    TouchScript script;
    std::string error;
    if (!ParseTouchScript(fuzz::Text(data, size), script, error)) {
        fuzz::Require(!error.empty() && error.find('\n') == std::string::npos && IsValidUtf8(error));
        fuzz::Require(script.frames.empty());
        return 0;
    }
    fuzz::Require(error.empty());
    uint64_t last = 0;
    std::set<int> down;
    for (const TouchScript::Frame& frame : script.frames) {
        fuzz::Require(frame.frame > last && frame.frame <= TouchScript::MAX_FRAME && !frame.touches.empty());
        last = frame.frame;
        for (const PointerEvent& touch : frame.touches) {
            fuzz::Require(touch.index >= 0 && touch.index <= TouchScript::MAX_FINGER);
            const bool wasDown = down.contains(touch.index);
            fuzz::Require(touch.kind == PointerEventKind::Down ? !wasDown : wasDown);
            if (touch.kind == PointerEventKind::Down) {
                down.insert(touch.index);
            } else if (touch.kind == PointerEventKind::Up) {
                down.erase(touch.index);
            }
        }
    }
    TouchScript again;
    fuzz::Require(ParseTouchScript(TouchScriptText(script), again, error) && again == script);
    return 0;
}
