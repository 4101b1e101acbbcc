/*
 * Converts touch scripts to and from JSON text. ParseTouchScript limits the text size, parses the
 * JSON and gives the tree to ScriptReader, which walks it from the top and fills the script as it
 * goes. Each reading step that fails writes a path and a reason into one shared error string and
 * returns false, and its callers pass that straight up. The set of fingers that are down carries
 * over from frame to frame, so presses and releases are checked across the whole script.
 * TouchScriptText writes the same members and takes its phase words from the same table as the
 * reader.
 */
#include "platform/input/TouchScript.h"

#include <cmath>
#include <set>

#include <fmt/format.h>

#include "platform/log/Utf8.h"
#include "platform/types/JsonDocument.h"

namespace tidora {

namespace {

// Both PhaseName and ReadTouch index this table by position, so the order must stay press, move,
// release. Changing a word makes existing scripts unreadable.
constexpr std::string_view PHASES[] = {"press", "move", "release"};

std::string_view PhaseName(PointerEventKind kind) {
    switch (kind) {
        case PointerEventKind::Down:
            return PHASES[0];
        case PointerEventKind::Move:
            return PHASES[1];
        case PointerEventKind::Up:
            return PHASES[2];
    }
    // Reached only for a value outside the enum, which is then written as a move.
    return PHASES[1];
}

// Reads the script's members one by one; the first fault ends the reading with its path.
class ScriptReader {
public:
    // Keeps a reference to the caller's string, which must be empty at the start because Read
    // tests it for an earlier message. The set of down fingers also starts empty, so use one
    // reader per script.
    explicit ScriptReader(std::string& error) : m_error(error) {}

    bool Read(const Json& json, TouchScript& script) {
        if (!json.is_object()) {
            return Fail(
                "$", "a touch script is an object with \"format\", \"version\", \"screen\" and \"frames\"");
        }
        const Json* format = Member(json, "$", "format");
        if (!format || !format->is_string() || format->get<std::string>() != TouchScript::FORMAT) {
            // A missing member has already been reported by Member, and that message must not be
            // overwritten. Only a member that is there but wrong gets this one.
            return m_error.empty() ? Fail("$.format", fmt::format("must be \"{}\"", TouchScript::FORMAT))
                                   : false;
        }
        const Json* version = Member(json, "$", "version");
        // Checked before the screen and the frames, so a script of another version is refused for
        // its version and not for some difference in layout.
        if (!version || !version->is_number_integer() || version->get<int64_t>() != TouchScript::VERSION) {
            return m_error.empty() ? Fail("$.version", fmt::format("this program reads version {} only",
                                                                   TouchScript::VERSION))
                                   : false;
        }
        const Json* screen = Member(json, "$", "screen");
        if (!screen || !ReadScreen(*screen, script)) {
            return false;
        }
        const Json* frames = Member(json, "$", "frames");
        if (!frames) {
            return false;
        }
        if (!frames->is_array()) {
            return Fail("$.frames", "must be a list of frames");
        }
        script.frames.reserve(frames->size());
        // Frames must be read in order, since each is checked against the last one stored and
        // against the fingers left down by those before it.
        for (size_t i = 0; i < frames->size(); ++i) {
            if (!ReadFrame((*frames)[i], fmt::format("$.frames[{}]", i), script)) {
                return false;
            }
        }
        return true;
    }

private:
    // Returns false so that a caller can report and leave in one statement.
    bool Fail(const std::string& path, const std::string& what) {
        m_error = path + ": " + what;
        return false;
    }

    const Json* Member(const Json& object, const std::string& path, const char* name) {
        const auto found = object.find(name);
        if (found == object.end()) {
            Fail(path, fmt::format("\"{}\" is missing", name));
            return nullptr;
        }
        // Points into the parsed document, so it is valid only while that document lives
        // unchanged.
        return &*found;
    }

    // Accepts low and high themselves. The type is checked before the range, so 3.0 and "3" are
    // both refused as not being whole numbers. The bound high must not be negative, because it is
    // compared as unsigned.
    bool ReadInteger(const Json& object, const std::string& path, const char* name, int64_t low, int64_t high,
                     int64_t& value) {
        const Json* member = Member(object, path, name);
        if (!member) {
            return false;
        }
        const std::string at = path + "." + name;
        if (!member->is_number_integer()) {
            return Fail(at, "must be a whole number");
        }
        // A number past the signed range reads as unsigned; it is past every bound here too.
        const bool tooLarge =
            member->is_number_unsigned() && member->get<uint64_t>() > static_cast<uint64_t>(high);
        value = tooLarge ? high : member->get<int64_t>();
        if (tooLarge || value < low || value > high) {
            return Fail(at, fmt::format("must be from {} to {}", low, high));
        }
        return true;
    }

    bool ReadCoordinate(const Json& object, const std::string& path, const char* name, float& value) {
        const Json* member = Member(object, path, name);
        if (!member) {
            return false;
        }
        const std::string at = path + "." + name;
        if (!member->is_number()) {
            return Fail(at, "must be a number");
        }
        const double number = member->get<double>();
        // Checked as a double, before narrowing: 1e300 is refused here and never reaches the
        // conversion to float. A NaN would pass the size comparison, hence the separate test for
        // finite values.
        if (!std::isfinite(number) || std::abs(number) > TouchScript::MAX_COORDINATE) {
            return Fail(at, fmt::format("must be a screen position within ±{}", TouchScript::MAX_COORDINATE));
        }
        value = static_cast<float>(number);
        return true;
    }

    bool ReadScreen(const Json& screen, TouchScript& script) {
        if (!screen.is_object()) {
            return Fail("$.screen", "must be an object with \"width\" and \"height\"");
        }
        int64_t width = 0;
        int64_t height = 0;
        // Both sides are read before either is stored, so a bad height does not leave a new width
        // behind.
        if (!ReadInteger(screen, "$.screen", "width", 1, TouchScript::MAX_SCREEN_SIDE, width) ||
            !ReadInteger(screen, "$.screen", "height", 1, TouchScript::MAX_SCREEN_SIDE, height)) {
            return false;
        }
        script.screenWidth = static_cast<int>(width);
        script.screenHeight = static_cast<int>(height);
        return true;
    }

    bool ReadFrame(const Json& json, const std::string& path, TouchScript& script) {
        if (!json.is_object()) {
            return Fail(path, "a frame is an object with \"frame\" and \"touches\"");
        }
        int64_t number = 0;
        if (!ReadInteger(json, path, "frame", 1, static_cast<int64_t>(TouchScript::MAX_FRAME), number)) {
            return false;
        }
        // Numbers must rise strictly but may leave gaps: 5 then 9 is accepted, 5 then 5 is not.
        // The first frame has only the range check above.
        if (!script.frames.empty() && static_cast<uint64_t>(number) <= script.frames.back().frame) {
            return Fail(path + ".frame", fmt::format("frame {} comes after frame {}: frames must rise",
                                                     number, script.frames.back().frame));
        }
        const Json* touches = Member(json, path, "touches");
        if (!touches) {
            return false;
        }
        // A frame without touches is refused; idle time is expressed by the gap between frame
        // numbers.
        if (!touches->is_array() || touches->empty()) {
            return Fail(path + ".touches", "must be a list of at least one touch");
        }
        // Counted before any touch is read, so an oversized list is refused without being built.
        if (touches->size() > TouchScript::MAX_TOUCHES_PER_FRAME) {
            return Fail(path + ".touches", fmt::format("holds {} touches, more than the {} a frame may have",
                                                       touches->size(), TouchScript::MAX_TOUCHES_PER_FRAME));
        }
        // Filled on the side and appended only when every touch in it has been read, so the script
        // never holds half a frame.
        TouchScript::Frame frame;
        frame.frame = static_cast<uint64_t>(number);
        for (size_t i = 0; i < touches->size(); ++i) {
            PointerEvent touch;
            if (!ReadTouch((*touches)[i], fmt::format("{}.touches[{}]", path, i), touch)) {
                return false;
            }
            frame.touches.push_back(touch);
        }
        script.frames.push_back(std::move(frame));
        return true;
    }

    bool ReadTouch(const Json& json, const std::string& path, PointerEvent& touch) {
        if (!json.is_object()) {
            return Fail(path, "a touch is an object with \"phase\", \"finger\", \"x\" and \"y\"");
        }
        const Json* phase = Member(json, path, "phase");
        if (!phase) {
            return false;
        }
        if (!phase->is_string()) {
            return Fail(path + ".phase", "must be press, move or release");
        }
        const std::string phaseText = phase->get<std::string>();
        // The comparison is exact, so "Press" with a capital is an unknown phase.
        if (phaseText == PHASES[0]) {
            touch.kind = PointerEventKind::Down;
        } else if (phaseText == PHASES[1]) {
            touch.kind = PointerEventKind::Move;
        } else if (phaseText == PHASES[2]) {
            touch.kind = PointerEventKind::Up;
        } else {
            // Quoted short; a cut through a character shows as a replacement mark.
            const std::string quoted =
                Json(phaseText.substr(0, 40)).dump(-1, ' ', false, Json::error_handler_t::replace);
            return Fail(path + ".phase", fmt::format("unknown phase {}: press, move or release", quoted));
        }
        int64_t finger = 0;
        if (!ReadInteger(json, path, "finger", 0, TouchScript::MAX_FINGER, finger) ||
            !ReadCoordinate(json, path, "x", touch.position.x) ||
            !ReadCoordinate(json, path, "y", touch.position.y)) {
            return false;
        }
        touch.index = static_cast<int>(finger);
        // Reflects all touches read so far, including earlier ones in this frame. A press in frame
        // 3, a release in frame 7 and a press in frame 9 are fine; a second press in frame 5 is
        // refused. Nothing requires a finger to be lifted by the end.
        const bool down = m_down.contains(touch.index);
        if (touch.kind == PointerEventKind::Down && down) {
            return Fail(path, fmt::format("press of finger {}, which is down already", finger));
        }
        if (touch.kind != PointerEventKind::Down && !down) {
            return Fail(path, fmt::format("{} of finger {}, which is not down", phaseText, finger));
        }
        // Updated only once the touch has passed both checks; a move leaves the set as it is.
        if (touch.kind == PointerEventKind::Down) {
            m_down.insert(touch.index);
        } else if (touch.kind == PointerEventKind::Up) {
            m_down.erase(touch.index);
        }
        return true;
    }

    std::string& m_error;
    std::set<int> m_down;
};

}  // namespace

// Returns true with the script filled and the error empty, or false with an empty script and the
// reason in the error.
bool ParseTouchScript(std::string_view text, TouchScript& script, std::string& error) {
    script = {};
    error.clear();
    // Comes before the parser, so the size limit also bounds the work that parsing can take.
    if (text.size() > TouchScript::MAX_TEXT_BYTES) {
        error = fmt::format("the script is {} bytes long, more than the {} allowed", text.size(),
                            TouchScript::MAX_TEXT_BYTES);
        return false;
    }
    Json json;
    const JsonResult parsed = JsonDocument::Parse(text, json);
    if (!parsed) {
        // The parser quotes the bytes it stopped at, which need not be text.
        error = ToValidUtf8(parsed.error);
        return false;
    }
    // The reader stores the screen and the frames as it goes, so after a failure the script is
    // emptied again and no caller can play the part before the fault.
    if (!ScriptReader(error).Read(json, script)) {
        script = {};
        return false;
    }
    return true;
}

// Writes the script as it stands, without checking it; text that breaks the reader's limits or
// finger rules is refused only when it is parsed.
std::string TouchScriptText(const TouchScript& script) {
    // One frame a line: long recordings stay readable and diff well.
    std::string text =
        fmt::format(R"({{"format": "{}", "version": {}, "screen": {{"width": {}, "height": {}}},)",
                    TouchScript::FORMAT, TouchScript::VERSION, script.screenWidth, script.screenHeight);
    text += "\n \"frames\": [";
    for (size_t i = 0; i < script.frames.size(); ++i) {
        const TouchScript::Frame& frame = script.frames[i];
        // The comma goes in front of every frame but the first, so none trails after the last,
        // which JSON would not allow.
        text += i == 0 ? "\n  " : ",\n  ";
        text += fmt::format(R"({{"frame": {}, "touches": [)", frame.frame);
        for (size_t t = 0; t < frame.touches.size(); ++t) {
            const PointerEvent& touch = frame.touches[t];
            // The JSON writer prints the shortest text that reads back as the same number.
            text += fmt::format(R"({}{{"phase": "{}", "finger": {}, "x": {}, "y": {}}})", t == 0 ? "" : ", ",
                                PhaseName(touch.kind), touch.index,
                                Json(static_cast<double>(touch.position.x)).dump(),
                                Json(static_cast<double>(touch.position.y)).dump());
        }
        text += "]}";
    }
    // Without frames the bracket closes on the same line, giving "frames": []; otherwise it goes
    // on a line of its own.
    text += script.frames.empty() ? "]}\n" : "\n ]}\n";
    return text;
}

}  // namespace tidora
