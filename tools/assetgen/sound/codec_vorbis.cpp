/*
 * Converts between interleaved float samples and Ogg Vorbis files. Writing pushes the samples
 * through libvorbis in chunks, turning them into packets, packets into Ogg pages and pages into
 * file bytes; reading lets vorbisfile decode block by block and interleaves the channels again.
 * Both directions return false and fill the error text on failure, and a read that fails midway
 * leaves what was decoded so far in the output.
 */
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <ctime>
#include <memory>

#include "codec.h"

namespace snd {

namespace {

struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Header and body lie in separate buffers but must land in the file back to back; a short write of
// either one makes the result false.
bool writePage(FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, page.header_len, f) == static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, f) == static_cast<size_t>(page.body_len);
}

// Owns the libvorbis encoder state so every exit path frees it.
struct VorbisEncoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool analysisReady = false;
    bool streamReady = false;

    // Only these two structs are needed before the settings are accepted. The others stay
    // uninitialised until their flags are set, so the destructor has to consult the flags before
    // clearing them.
    VorbisEncoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~VorbisEncoder() {
        if (streamReady) ogg_stream_clear(&stream);
        // Block and DSP state go before the info struct, because the DSP state refers to it.
        if (analysisReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;
};

}  // namespace

bool writeOggVorbis(const std::filesystem::path& file, const std::vector<float>& interleaved, int channels,
                    int rate, float quality, std::string& error) {
    VorbisEncoder enc;
    if (vorbis_encode_init_vbr(&enc.info, channels, rate, quality) != 0) {
        error = "vorbis encoder refused the settings";
        return false;
    }
    vorbis_comment_add_tag(&enc.comment, "ENCODER", "ShuttleDuel assetgen");
    vorbis_analysis_init(&enc.dsp, &enc.info);
    vorbis_block_init(&enc.dsp, &enc.block);
    enc.analysisReady = true;
    // A fixed serial number keeps the output byte-identical from run to run.
    ogg_stream_init(&enc.stream, 0x5d0e1);
    enc.streamReady = true;

    // Opened only after the encoder has accepted the settings, since "wb" empties an existing file
    // at once.
    FilePtr f(std::fopen(file.c_str(), "wb"));
    if (!f) {
        error = "cannot open for writing";
        return false;
    }
    ogg_packet header, headerComment, headerCode;
    // A Vorbis stream must begin with these three packets in this order. Flushing them below,
    // rather than waiting for full pages, lets the audio start on a page of its own.
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&enc.stream, &header);
    ogg_stream_packetin(&enc.stream, &headerComment);
    ogg_stream_packetin(&enc.stream, &headerCode);
    ogg_page page;
    bool ok = true;
    while (ogg_stream_flush(&enc.stream, &page) != 0) ok = writePage(f.get(), page) && ok;

    // Counts whole frames, so 11 values in stereo give 5 frames and the odd value is dropped.
    const size_t frames = interleaved.size() / channels;
    constexpr size_t kChunk = 4096;
    size_t done = 0;
    bool eos = false;
    while (!eos) {
        // 10000 frames go in as 4096, 4096 and 1808; the next pass gets 0, which tells the encoder
        // that the input is over and makes it mark its last packet as end of stream. Empty input
        // takes that path straight away.
        const size_t n = std::min(kChunk, frames - done);
        if (n == 0) {
            vorbis_analysis_wrote(&enc.dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) buffer[c][i] = interleaved[(done + i) * channels + c];
            vorbis_analysis_wrote(&enc.dsp, static_cast<int>(n));
            done += n;
        }
        // One chunk may complete no block or several, so this drains whatever is ready before more
        // samples go in.
        while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
            vorbis_analysis(&enc.block, nullptr);
            vorbis_bitrate_addblock(&enc.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&enc.dsp, &packet) == 1) {
                ogg_stream_packetin(&enc.stream, &packet);
                while (!eos && ogg_stream_pageout(&enc.stream, &page) != 0) {
                    ok = writePage(f.get(), page) && ok;
                    // The page carrying the end mark is what stops the outer loop, not the running
                    // out of samples.
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    // Flushing brings buffered write errors to light while they can still be reported; the deleter
    // ignores the result of fclose.
    if (!ok || std::fflush(f.get()) != 0) {
        error = "write failed";
        return false;
    }
    return true;
}

bool readOggVorbis(const std::filesystem::path& file, Pcm& out, std::string& error) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) {
        error = "not an Ogg Vorbis file";
        return false;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    out = Pcm{};
    out.rate = static_cast<int>(info->rate);
    out.channels = info->channels;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // The count is in frames per channel, and pcm points into memory owned by the decoder, so
        // the samples are copied out before the next call.
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0) break;
        if (n < 0) {
            ov_clear(&vf);
            error = "corrupt Vorbis stream";
            return false;
        }
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < out.channels; ++c) out.data.push_back(pcm[c][i]);
    }
    ov_clear(&vf);
    return true;
}

}  // namespace snd
