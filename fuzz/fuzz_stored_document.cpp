// Stored documents: the JSON reader of data models, fed text as the preferences store holds it.
// A document that reads must write back, and its written form must read back to the same text.
#include <memory>

#include "FuzzSupport.h"
#include "platform/types/JsonDocument.h"
// The records the document tests use: shaped like the player's, with items held through a base.
#include "platform/types/TestRecords.h"

using namespace tidora;

namespace {

const TypeRegistry& Registry() {
    static const std::unique_ptr<TypeRegistry> registry = [] {
        auto made = std::make_unique<TypeRegistry>();
        test_records::Register(*made);
        return made;
    }();
    return *registry;
}

template <typename Record>
void RoundTrip(std::string_view text) {
    Record record{};
    if (!JsonDocument::Read(text, record, Registry())) {
        return;
    }
    const JsonWriteResult written = JsonDocument::Write(record, Registry());
    fuzz::Require(written.Ok());
    Record again{};
    fuzz::Require(JsonDocument::Read(written.text, again, Registry()).Ok());
    const JsonWriteResult rewritten = JsonDocument::Write(again, Registry());
    fuzz::Require(rewritten.Ok() && rewritten.text == written.text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const std::string_view text = fuzz::Text(data, size);
    RoundTrip<test_records::Profile>(text);
    RoundTrip<test_records::Node>(text);
    // A record held through its base: the run-time type comes from "$type".
    std::shared_ptr<test_records::Item> item = std::make_shared<test_records::CoinsCurrency>();
    JsonDocument::Read(text, item, Registry());
    return 0;
}
