/*
 * Builds one registered record from a JSON document. Parse turns text into JSON and passes it to
 * Read, which finds the type named by "$type", creates the object and fills its fields one by one.
 * Errors gather in a JsonContext and are logged before each return.
 */
#include "platform/content/DataAsset.h"

#include <fmt/format.h>

#include "platform/content/ContentFile.h"
#include "platform/types/JsonCodec.h"
#include "platform/types/TypeInfo.h"

namespace tidora {

DataAsset DataAsset::Parse(std::string_view text, std::string_view file, const TypeRegistry& registry) {
    const std::optional<Json> document = ContentFile::ParseJson(text, file);
    return document ? Read(*document, file, registry) : DataAsset();
}

DataAsset DataAsset::Read(const Json& document, std::string_view file, const TypeRegistry& registry) {
    JsonContext context(registry);
    DataAsset asset;
    const Json* typeName = document.is_object() ? json_codec::Member(document, "$type") : nullptr;
    if (typeName == nullptr || !typeName->is_string()) {
        JsonContext::PathScope path(context, "$type");
        context.Error("a data asset names its registered type in \"$type\"");
        LogContentErrors(file, context.Errors());
        return asset;
    }
    std::string_view name = typeName->get_ref<const std::string&>();
    // "Tidora.Game.GameConfig, Tidora" gives "Tidora.Game.GameConfig"; without a comma, find
    // returns npos and the whole name stays.
    name = name.substr(0, name.find(','));  // "Full.Name, Assembly"
    const TypeInfo* type = registry.Find(name);
    if (type == nullptr || !type->CanCreate()) {
        JsonContext::PathScope path(context, "$type");
        context.Error(type ? fmt::format("type '{}' cannot be created", name)
                           : fmt::format("unknown type '{}'", name));
        LogContentErrors(file, context.Errors());
        return asset;
    }

    // Set only once the type is known to be creatable, so the earlier returns give an empty asset.
    // The registry is kept for As and must outlive the asset.
    asset.m_registry = &registry;
    asset.m_type = type;
    asset.m_object = type->Create();
    for (const auto& [member, value] : document.items()) {
        // Members starting with '$', such as "$type", describe the document and are not fields of
        // the record.
        if (!member.starts_with('$')) {
            type->ReadField(asset.m_object.get(), member, value, context);
        }
    }
    LogContentErrors(file, context.Errors());
    return asset;
}

}  // namespace tidora
