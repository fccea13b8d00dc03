#pragma once
// Writes stereo float frames as a 16-bit PCM WAV file as they come; the
// header's lengths are filled in when the file is closed.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace platform::sdl_gl {

class WavWriter {
public:
    // A file that cannot be made leaves `good()` false.
    WavWriter(const std::string& path, int rate);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool good() const { return good_; }
    // Interleaved left and right; values beyond -1..1 are clipped, a value that is not a number is silence.
    void write(const std::vector<float>& stereo);
    std::uint64_t frames() const { return frames_; }
    void close();

private:
    std::ofstream out_;
    int rate_;
    std::uint64_t frames_ = 0;
    bool good_ = false;
};

}  // namespace platform::sdl_gl
