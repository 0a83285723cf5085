/*
 * Writes and reads MP3 files through LAME and mpg123, and picks the decoder for a sound by its
 * extension. Encoding has a fixed order: settings, lame_init_params, samples, flush, and last the
 * info frame, which is written over the start of the file. Decoding learns the format first, then
 * appends float samples until the stream ends. The library handles and the output file sit in
 * unique_ptrs, so each early return releases them.
 */
#include <lame/lame.h>
#include <mpg123.h>

#include <cstdio>
#include <memory>
#include <mutex>

#include "codec.h"

namespace snd {

namespace {

struct LameCloser {
    void operator()(lame_global_flags* g) const { lame_close(g); }
};
struct Mpg123Closer {
    void operator()(mpg123_handle* h) const {
        // unique_ptr calls this just for a non-null handle, and the stream is closed before its
        // handle is freed.
        mpg123_close(h);
        mpg123_delete(h);
    }
};
struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};

}  // namespace

bool writeMp3(const std::filesystem::path& file, const std::vector<float>& interleaved, int channels,
              int rate, int kbps, std::string& error) {
    std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
    if (!lame) {
        error = "lame_init failed";
        return false;
    }
    lame_set_num_channels(lame.get(), channels);
    lame_set_in_samplerate(lame.get(), rate);
    // Without an output rate LAME may choose one itself and resample.
    lame_set_out_samplerate(lame.get(), rate);
    lame_set_brate(lame.get(), kbps);
    lame_set_mode(lame.get(), channels == 2 ? JOINT_STEREO : MONO);
    lame_set_quality(lame.get(), 5);
    // The LAME info frame records the encoder's delay and padding, so a gapless decoder can trim
    // them and the loop joins without a pause.
    lame_set_bWriteVbrTag(lame.get(), 1);
    // This call puts the settings above into effect, so it must follow them and come before any
    // encoding.
    if (lame_init_params(lame.get()) < 0) {
        error = "lame refused the settings";
        return false;
    }
    // Opened only once the settings are accepted, so a refusal leaves an existing file as it was.
    // Later failures can leave a partial file behind.
    std::unique_ptr<FILE, FileCloser> f(std::fopen(file.c_str(), "wb"));
    if (!f) {
        error = "cannot open for writing";
        return false;
    }
    const int frames = static_cast<int>(interleaved.size() / channels);
    // This is LAME's worst case for one call, 1.25 bytes per frame plus 7200: one second at 48000
    // Hz gets 67200 bytes. The flush needs the 7200 as well.
    std::vector<unsigned char> mp3(static_cast<size_t>(1.25 * frames + 7200));
    // Both calls take floats in -1..1. Mono has no right channel, hence the nullptr.
    int bytes = channels == 2
                    ? lame_encode_buffer_interleaved_ieee_float(lame.get(), interleaved.data(), frames,
                                                                mp3.data(), static_cast<int>(mp3.size()))
                    : lame_encode_buffer_ieee_float(lame.get(), interleaved.data(), nullptr, frames,
                                                    mp3.data(), static_cast<int>(mp3.size()));
    // A negative result is an error code and must not reach fwrite as a size.
    if (bytes < 0) {
        error = "lame encoding failed";
        return false;
    }
    bool ok = std::fwrite(mp3.data(), 1, bytes, f.get()) == static_cast<size_t>(bytes);
    // The encoder holds back samples until it has full frames; the flush pads and emits the rest.
    // The buffer can be reused, as its contents are already written.
    bytes = lame_encode_flush(lame.get(), mp3.data(), static_cast<int>(mp3.size()));
    if (bytes < 0) {
        error = "lame flush failed";
        return false;
    }
    ok = std::fwrite(mp3.data(), 1, bytes, f.get()) == static_cast<size_t>(bytes) && ok;
    // The info frame was left blank at the start of the stream; fill it in now the length is known.
    const size_t tagBytes = lame_get_lametag_frame(lame.get(), mp3.data(), mp3.size());
    // The result is 0 when there is no info frame, and the size needed when the buffer is too
    // small, so both cases are ruled out before writing.
    if (tagBytes > 0 && tagBytes <= mp3.size()) {
        ok = std::fseek(f.get(), 0, SEEK_SET) == 0 &&
             std::fwrite(mp3.data(), 1, tagBytes, f.get()) == tagBytes && ok;
    }
    // Flushing here brings out write errors such as a full disk, because the result of the later
    // fclose is ignored.
    if (!ok || std::fflush(f.get()) != 0) {
        error = "write failed";
        return false;
    }
    return true;
}

bool readMp3(const std::filesystem::path& file, Pcm& out, std::string& error) {
#if MPG123_API_VERSION < 46
    static std::once_flag once;
    // Library versions below this one need a global initialisation; call_once keeps it to a single
    // run even when several threads decode.
    std::call_once(once, [] { mpg123_init(); });
#endif
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, Mpg123Closer> h(mpg123_new(nullptr, &err));
    if (!h) {
        error = "mpg123_new failed";
        return false;
    }
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_QUIET, 0.0);
    if (mpg123_open(h.get(), file.c_str()) != MPG123_OK) {
        error = "cannot open as MP3";
        return false;
    }
    long rate = 0;
    int channels = 0, encoding = 0;
    // Asking for the format makes mpg123 look for the first frame, so a file without MP3 data is
    // turned down here.
    if (mpg123_getformat(h.get(), &rate, &channels, &encoding) != MPG123_OK ||
        encoding != MPG123_ENC_FLOAT_32) {
        error = "not an MP3 stream";
        return false;
    }
    // All other output formats are dropped, so the samples gathered below fit the one rate and
    // channel count stored in out.
    mpg123_format_none(h.get());
    mpg123_format(h.get(), rate, channels, MPG123_ENC_FLOAT_32);
    // Earlier failures leave out untouched; from here on a failure can leave it partly filled.
    out = Pcm{};
    out.rate = static_cast<int>(rate);
    out.channels = channels;
    std::vector<unsigned char> buffer(1 << 16);
    for (;;) {
        size_t got = 0;
        err = mpg123_read(h.get(), buffer.data(), buffer.size(), &got);
        const float* samples = reinterpret_cast<const float*>(buffer.data());
        // The samples are appended before the result is checked, as the final call may deliver
        // data along with its end mark. got counts bytes, so a full buffer of 65536 holds 16384
        // floats.
        out.data.insert(out.data.end(), samples, samples + got / sizeof(float));
        if (err == MPG123_DONE) break;
        // A format notice is not an error, and reading goes on.
        if (err == MPG123_NEW_FORMAT) continue;
        if (err != MPG123_OK) {
            error = mpg123_plain_strerror(err);
            return false;
        }
    }
    if (out.data.empty()) {
        error = "no MP3 frames";
        return false;
    }
    return true;
}

bool readSound(const std::filesystem::path& file, Pcm& out, std::string& error) {
    // The comparison is exact, so ".MP3" in capitals counts as unknown.
    const auto ext = file.extension();
    if (ext == ".ogg") return readOggVorbis(file, out, error);
    if (ext == ".mp3") return readMp3(file, out, error);
    error = "unknown sound format";
    return false;
}

}  // namespace snd
