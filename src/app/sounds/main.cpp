// tidora-sounds: renders the game's sounds from their recipes (assets/sounds/recipes/*.json) into
// the files the audio table names, and prints what each one measures. Run it after changing a
// recipe; the same recipes always give the same files.

#include <vorbis/vorbisenc.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "audio/SoundRecipe.h"
#include "audio/SoundSynthesizer.h"
#include "platform/audio/AudioClip.h"

namespace {

// OGG Vorbis at a fixed quality, with a fixed stream serial, so that one recipe gives one file.
std::vector<uint8_t> EncodeOgg(const tidora::SynthesizedSound& sound, float quality) {
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // Sets up one channel at variable bitrate. A refused rate or quality gives an empty result,
    // which main counts as a failure.
    if (vorbis_encode_init_vbr(&info, 1, sound.sampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x7464);
    // The page's memory belongs to libogg, which reuses it, so header and body are copied out at
    // once.
    const auto write = [&](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, commentHeader, codeHeader;
    // A Vorbis stream opens with these three packets in this order: identification, comment,
    // codebooks.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flush, unlike pageout, gives out a page even when it is not full, so the audio starts on a
    // fresh page after the headers, as Vorbis requires.
    while (ogg_stream_flush(&stream, &page) != 0) {
        write(page);
    }
    constexpr size_t CHUNK = 4096;
    // 10000 samples go in as 4096, 4096 and 1808, and the fourth pass has a count of 0. That pass
    // still drains the encoder's final blocks before the loop ends; an empty sound gets there on
    // the first pass.
    for (size_t at = 0;; at += CHUNK) {
        const size_t count = at < sound.samples.size() ? std::min(CHUNK, sound.samples.size() - at) : 0;
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::copy_n(sound.samples.begin() + static_cast<std::ptrdiff_t>(at), count, buffer[0]);
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));  // 0: the end of the stream
        // One chunk may complete several blocks or none. Each block goes through the bitrate
        // manager, which hands back the packets, and a page is copied out whenever enough packets
        // have gathered.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    write(page);
                }
            }
        }
        if (count == 0) {
            break;
        }
    }
    // Writes any packets still waiting for a page to fill.
    while (ogg_stream_flush(&stream, &page) != 0) {
        write(page);
    }
    // The block refers to the encoder state and that state to the info, so they are cleared in
    // this order, with the info last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// A recipe's output must stay inside the assets folder and be a sound file the game reads.
bool IsSafeOutput(const std::string& output) {
    // Path parts are compared whole, so a/../b.wav is refused while a..b.wav passes. The extension
    // test is case-sensitive: .WAV is refused.
    const std::filesystem::path path(output);
    if (output.empty() || path.is_absolute() || (path.extension() != ".wav" && path.extension() != ".ogg")) {
        return false;
    }
    return std::none_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
}

// Turns an amplitude into decibels: 1 gives 0 and 0.5 about -6. Zero has no logarithm, so -120
// stands for silence.
double Decibels(double level) {
    return level > 0 ? 20 * std::log10(level) : -120;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders the game's sounds from their recipes."};
    std::string assets = TIDORA_DEFAULT_ASSETS;
    app.add_option("--assets", assets, "the content folder (recipes in sounds/recipes)");
    bool dryRun = false;
    app.add_flag("--dry-run", dryRun, "render and print, write nothing");
    CLI11_PARSE(app, argc, argv);

    const std::vector<tidora::SoundRecipe> recipes =
        tidora::SoundRecipe::LoadFolder((std::filesystem::path(assets) / "sounds" / "recipes").string());
    if (recipes.empty()) {
        std::cerr << "No recipes found under " << assets << "/sounds/recipes\n";
        return 1;
    }
    // A recipe counted here does not stop the ones after it, but a single one makes the exit
    // status 1.
    int failures = 0;
    for (const tidora::SoundRecipe& recipe : recipes) {
        if (!IsSafeOutput(recipe.output)) {
            std::cerr << recipe.name << ": output '" << recipe.output
                      << "' is not a .wav or .ogg path inside the assets folder\n";
            ++failures;
            continue;
        }
        const tidora::SynthesizedSound sound = tidora::SoundSynthesizer::Render(recipe);
        double peak = 0;
        for (float s : sound.samples) {
            peak = std::max(peak, static_cast<double>(std::abs(s)));
        }
        std::printf("%-14s %6.2f s  peak %6.1f dBFS  gain %+6.1f dB%s  -> %s\n", recipe.name.c_str(),
                    static_cast<double>(sound.samples.size()) / sound.sampleRate, Decibels(peak),
                    Decibels(sound.gain), sound.peakLimited ? " (held at the peak ceiling)" : "",
                    recipe.output.c_str());
        // A dry run still counts unusable output paths, because that test comes before this one.
        if (dryRun) {
            continue;
        }
        // IsSafeOutput lets only two extensions through, so whatever is not .ogg here is .wav.
        const std::vector<uint8_t> bytes = std::filesystem::path(recipe.output).extension() == ".ogg"
                                               ? EncodeOgg(sound, 0.4f)
                                               : sound.ToClip(recipe.name)->ToWav();
        const std::filesystem::path file = std::filesystem::path(assets) / recipe.output;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream stream(file, std::ios::binary);
        stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Covers an encoder that gave nothing as well as a file that could not be opened.
        if (bytes.empty() || !stream) {
            std::cerr << recipe.name << ": " << file << " could not be written\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
