// Sounds: the clip decoders (OGG Vorbis, WAV), fed whole files. A decoded clip stays within the caps.
#include <vector>

#include "FuzzSupport.h"
#include "platform/audio/AudioClip.h"

using namespace tidora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const std::shared_ptr<AudioClip> clip =
        AudioClip::Decode(std::vector<uint8_t>(data, data + size), "fuzz.ogg");
    if (clip) {
        fuzz::Require(clip->Channels() == 1 || clip->Channels() == 2);
        fuzz::Require(clip->FrameCount() <= AudioClip::MAX_DECODED_FRAMES);
    }
    return 0;
}
