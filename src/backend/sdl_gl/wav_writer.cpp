/*
 * Turns float samples into little-endian 16-bit stereo and streams them behind a 44-byte WAV
 * header. The constructor writes that header with a data length of zero, write() appends samples
 * and counts frames, and close(), which the destructor also calls, goes back to the start and
 * writes the header again with the counted length.
 */
#include "backend/sdl_gl/wav_writer.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl_gl {

namespace {

void put32(std::ofstream& o, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
    o.write(b, 4);
}

void put16(std::ofstream& o, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    o.write(b, 2);
}

void header(std::ofstream& o, int rate, std::uint32_t dataBytes) {
    o.write("RIFF", 4);
    // The RIFF length leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    put32(o, 36 + dataBytes);
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    put16(o, 1);  // PCM
    put16(o, 2);  // stereo
    put32(o, static_cast<std::uint32_t>(rate));
    // Two channels of two bytes make 4 bytes a frame, so 48000 frames a second are 192000 bytes.
    put32(o, static_cast<std::uint32_t>(rate) * 4);
    put16(o, 4);
    put16(o, 16);
    o.write("data", 4);
    put32(o, dataBytes);
}

}  // namespace

WavWriter::WavWriter(const std::string& path, int rate) : out_(path, std::ios::binary), rate_(rate) {
    good_ = static_cast<bool>(out_);
    if (good_) header(out_, rate_, 0);
}

WavWriter::~WavWriter() {
    close();
}

void WavWriter::write(const std::vector<float>& stereo) {
    if (!good_) return;
    std::vector<char> bytes(stereo.size() * 2);
    for (std::size_t i = 0; i < stereo.size(); ++i) {
        const float v = std::isfinite(stereo[i]) ? std::clamp(stereo[i], -1.0f, 1.0f) : 0.0f;
        const auto s = static_cast<std::int16_t>(std::lround(v * 32767.0f));
        const auto u = static_cast<std::uint16_t>(s);
        bytes[2 * i] = static_cast<char>(u & 0xFF);
        bytes[2 * i + 1] = static_cast<char>((u >> 8) & 0xFF);
    }
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    frames_ += stereo.size() / 2;
}

void WavWriter::close() {
    if (!good_) return;
    // Cleared first, so a second close() or a later write() does nothing.
    good_ = false;
    // The header has the same size both times, so writing over it leaves the samples untouched.
    out_.seekp(0);
    header(out_, rate_, static_cast<std::uint32_t>(std::min<std::uint64_t>(frames_ * 4, 0xFFFFFFF0u)));
    out_.close();
}

}  // namespace platform::sdl_gl
