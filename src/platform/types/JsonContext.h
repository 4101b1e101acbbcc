#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tidora {

class IAssetResolver;
class TypeRegistry;

// Members keep the order they were written in; stored documents list members in declaration order.
using Json = nlohmann::ordered_json;

// One problem found while reading or writing JSON, with where it is ("$.Items[2].Value").
struct JsonError {
    std::string path;
    std::string message;
};

// Shared by reading and writing: the registry, the path of the value at hand and the errors seen.
// Errors do not stop the walk; the caller decides whether what was read is kept.
class JsonContext {
public:
    // Records nested deeper than this are refused, so that neither a hostile document nor a
    // cyclic object graph can exhaust the stack.
    static constexpr int MAX_NESTING = 64;

    explicit JsonContext(const TypeRegistry& registry) : m_registry(registry) {}
    JsonContext(const JsonContext&) = delete;
    JsonContext& operator=(const JsonContext&) = delete;

    const TypeRegistry& Registry() const { return m_registry; }
    // What `{"$asset": key}` references are resolved with while reading content; null where none
    // can be (stored documents).
    const IAssetResolver* Assets() const { return m_assets; }
    void SetAssets(const IAssetResolver* assets) { m_assets = assets; }

    void Error(std::string message);
    bool HasErrors() const { return !m_errors.empty(); }
    size_t ErrorCount() const { return m_errors.size(); }
    const std::vector<JsonError>& Errors() const { return m_errors; }
    std::string CurrentPath() const;

    // Marks the member or element being handled while it lives.
    class PathScope {
    public:
        PathScope(JsonContext& context, std::string_view member);
        PathScope(JsonContext& context, size_t index);
        ~PathScope() { m_context.m_path.pop_back(); }
        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;

    private:
        JsonContext& m_context;
    };

    // One level of record nesting while it lives; `Entered()` is false (and an error is recorded)
    // past MAX_NESTING, and the caller must then not descend.
    class NestingScope {
    public:
        explicit NestingScope(JsonContext& context);
        ~NestingScope() { --m_context.m_nesting; }
        NestingScope(const NestingScope&) = delete;
        NestingScope& operator=(const NestingScope&) = delete;
        bool Entered() const { return m_entered; }

    private:
        JsonContext& m_context;
        bool m_entered;
    };

private:
    struct Segment {
        std::string_view member;
        size_t index;
        bool isIndex;
    };

    const TypeRegistry& m_registry;
    const IAssetResolver* m_assets = nullptr;
    std::vector<Segment> m_path;
    std::vector<JsonError> m_errors;
    int m_nesting = 0;
};

// The JSON kind of a value in words, for error messages ("an array", "a string").
std::string_view DescribeJsonKind(const Json& value);

}  // namespace tidora
