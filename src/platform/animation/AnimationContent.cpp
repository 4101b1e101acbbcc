/*
 * Turns the text of a content file into a clip library or an animator controller. For a controller
 * the text is parsed here only to resolve the clip libraries it lists; their clips are merged into
 * a temporary library, and AnimatorControllerReader then reads the same text with those clips at
 * hand.
 */
#include "platform/animation/AnimationContent.h"

#include "platform/animation/AnimatorControllerReader.h"
#include "platform/content/ContentFile.h"

namespace tidora {

std::shared_ptr<const AnimationClipLibrary> ContentReader<AnimationClipLibrary>::Read(const AssetFile& file) {
    auto clips = std::make_shared<AnimationClipLibrary>();
    clips->LoadFromString(file.Text(), file.Origin());
    // An asset from which not one clip could be read counts as not loaded.
    return clips->Count() > 0 ? clips : nullptr;
}

std::shared_ptr<const AnimatorController> ContentReader<AnimatorController>::Read(const AssetFile& file) {
    const std::optional<Json> document = ContentFile::ParseJson(file.Text(), file.Origin());
    if (!document) {
        return nullptr;
    }
    AnimationClipLibrary clips;
    if (const Json* list = document->is_object() ? json_codec::Member(*document, "clips") : nullptr) {
        JsonContext context(file.registry);
        context.SetAssets(&file.assets);
        std::vector<AssetRef<AnimationClipLibrary>> libraries;
        JsonContext::PathScope path(context, "clips");
        ReadJsonValue(*list, libraries, context);
        for (const AssetRef<AnimationClipLibrary>& library : libraries) {
            // Libraries without a value are skipped; of two clips with the same name, the one from
            // the later library wins.
            if (library.value) {
                clips.AddAll(*library.value);
            }
        }
        LogContentErrors(file.Origin(), context.Errors());
    }
    return AnimatorControllerReader::FromString(file.Text(), &clips, file.Origin());
}

}  // namespace tidora
