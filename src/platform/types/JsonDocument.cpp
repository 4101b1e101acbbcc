/*
 * Turns registered records into indented JSON text and back, with the typed templates of the
 * header reduced here to a TypeInfo and a void pointer. Text being read passes Parse first, which
 * checks for emptiness, size and nesting before the parser runs. The resulting tree is then walked
 * by json_codec, which collects its errors in a JsonContext made for that one call. Describe folds
 * those errors into the single string of the result, and exceptions derived from std::exception
 * end up in the same string.
 */
#include "platform/types/JsonDocument.h"

#include <fmt/format.h>

#include <exception>
#include <new>

namespace tidora {

namespace {

// The first error with its path; the rest are counted, as one usually explains the others.
std::string Describe(const JsonContext& context) {
    const auto& errors = context.Errors();
    // An empty string stands for success, because JsonResult::Ok tests nothing but whether the
    // error is empty.
    if (errors.empty()) {
        return {};
    }
    std::string text = fmt::format("at {}: {}", errors.front().path, errors.front().message);
    // Two errors add "(and 1 more error)", three add "(and 2 more errors)".
    if (errors.size() > 1) {
        text += fmt::format(" (and {} more error{})", errors.size() - 1, errors.size() > 2 ? "s" : "");
    }
    return text;
}

std::string UnregisteredClass(const std::type_info& cppType) {
    return fmt::format("the class {} is not registered", cppType.name());
}

// The deepest nesting of arrays and objects in the text, counted without parsing so that a
// hostile document is refused before anything recursive sees it. Stops counting past `limit`.
int NestingDepth(std::string_view text, int limit, size_t& where) {
    // Brackets are only counted, not matched by kind; malformed text is left for the parser to
    // report.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so that in "a\"[" the inner quote does not end
                // the string and the bracket after it is not counted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 64 the 65th open bracket returns 65 and stores its byte offset.
            // `where` is not written otherwise, so it means something only when the result exceeds
            // the limit.
            if (++depth > limit) {
                where = i;
                return depth;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return depth;
}

// nlohmann prefixes its messages with "[json.exception.parse_error.101] ".
std::string ParseMessage(const std::exception& error) {
    std::string_view message = error.what();
    if (!message.empty() && message.front() == '[') {
        // For "[x] y" the bracket is found at 2, and dropping 4 characters leaves "y". A message
        // without that prefix is kept whole.
        const size_t end = message.find("] ");
        if (end != std::string_view::npos) {
            message.remove_prefix(end + 2);
        }
    }
    return std::string(message);
}

}  // namespace

JsonResult JsonDocument::Parse(std::string_view text, Json& out) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return {"the document is empty"};
    }
    // Checked before the nesting scan, which walks the text byte by byte.
    if (text.size() > MAX_TEXT_BYTES) {
        return {fmt::format("the document is {} bytes long, more than the {} allowed", text.size(),
                            MAX_TEXT_BYTES)};
    }
    size_t where = 0;
    if (NestingDepth(text, MAX_DEPTH, where) > MAX_DEPTH) {
        return {fmt::format("the document nests arrays and objects deeper than {} levels (at byte {})",
                            MAX_DEPTH, where)};
    }
    try {
        // Assigned only once parsing has returned, so a parse that throws leaves `out` as it was.
        // The parse_error handler must stay ahead of the std::exception one, which would catch it
        // too.
        out = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        return {"malformed JSON: " + ParseMessage(error)};
    } catch (const std::exception& error) {
        return {"the document could not be parsed: " + std::string(error.what())};
    }
    return {};
}

JsonWriteResult JsonDocument::Write(const TypeInfo* type, const void* record, const std::type_info& cppType,
                                    const TypeRegistry& registry) {
    JsonWriteResult result;
    // The public overload taking a TypeInfo reference passes typeid(void) as the class, but its
    // pointer is not null, so that name never reaches this message.
    if (type == nullptr) {
        result.error = UnregisteredClass(cppType);
        return result;
    }
    try {
        JsonContext context(registry);
        Json document = Json::object();
        json_codec::WriteRecord(*type, record, document, context);
        // Recorded errors do not stop the dump below: a result can hold both text and an error, so
        // callers must test it before they keep the text.
        result.error = Describe(context);
        // Invalid UTF-8 in a string member is replaced rather than failing the whole document.
        result.text = document.dump(2, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception& error) {
        result.error = fmt::format("{} could not be written: {}", type->FullName(), error.what());
        result.text.clear();
    }
    return result;
}

JsonResult JsonDocument::ReadInto(std::string_view text, const TypeInfo* type, void* record,
                                  const std::type_info& cppType, const TypeRegistry& registry) {
    if (type == nullptr) {
        return {UnregisteredClass(cppType)};
    }
    try {
        Json document;
        if (JsonResult parsed = Parse(text, document); !parsed) {
            return parsed;
        }
        JsonContext context(registry);
        // Fills the record as it goes, so an error can leave it half read. Read therefore passes a
        // fresh object here and moves it into the target only on success.
        json_codec::ReadRecord(*type, record, document, context);
        return {Describe(context)};
    } catch (const std::exception& error) {
        return {fmt::format("{} could not be read: {}", type->FullName(), error.what())};
    }
}

JsonResult JsonDocument::ReadNew(std::string_view text, const TypeInfo* type, const TypeInfo* declared,
                                 const std::type_info& cppType, std::shared_ptr<void>& created,
                                 const TypeRegistry& registry) {
    if (type == nullptr || declared == nullptr) {
        return {UnregisteredClass(cppType)};
    }
    try {
        Json document;
        if (JsonResult parsed = Parse(text, document); !parsed) {
            return parsed;
        }
        JsonContext context(registry);
        // Looked at after parsing, so a malformed document is reported as such even for a type
        // that has no factory.
        if (!type->CanCreate()) {
            return {fmt::format("{} cannot be created", type->FullName())};
        }
        std::shared_ptr<void> read = json_codec::ReadNewRecord(*type, *declared, document, context);
        // Tested before `created` is set: an object read with errors is dropped here and the
        // caller's pointer stays untouched.
        if (JsonResult result{Describe(context)}; !result) {
            return result;
        }
        created = std::move(read);
        return {};
    } catch (const std::exception& error) {
        return {fmt::format("{} could not be read: {}", type->FullName(), error.what())};
    }
}

}  // namespace tidora
