/*
 * Turns the command-line words into an options record in one pass from left to right, then refuses
 * combinations that cannot run together. Nothing is printed here: a mistake comes back as the
 * result's error text, which the caller has to test before using any option, since those read
 * before the mistake stay set. Options that need a value take the following word through one
 * shared helper, and a number must use up its whole word.
 */
#include "app/options.h"

#include <charconv>
#include <string>

namespace tanker::app {

namespace {

// "1280x720": both sides whole numbers from 64 to 16384.
bool parseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0;
    int h = 0;
    const char* b = text.data();
    // from_chars stops at the first character that does not fit the number, so each end pointer
    // must land exactly on its side's limit. In "1280x720" the x is at index 4: the first number
    // must end there and the second at index 8, while "1280x720px" stops short of its end and is
    // refused.
    auto [p1, e1] = std::from_chars(b, b + x, w);
    auto [p2, e2] = std::from_chars(b + x + 1, b + text.size(), h);
    if (e1 != std::errc() || p1 != b + x || e2 != std::errc() || p2 != b + text.size()) return false;
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    // Written only once both sides have passed, so a refused size leaves the caller's width and
    // height as they were.
    width = w;
    height = h;
    return true;
}

bool parseCount(const std::string& text, std::int64_t& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // A number too big for 64 bits sets the error code, "12a" stops before the end, and "-5"
    // parses but fails the sign test. The output may already hold 12 or -5 by then, so callers
    // must go by the returned result.
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && out >= 0;
}

}  // namespace

std::string usage() {
    return "usage: tanker [options]\n"
           "  --headless        run without a window\n"
           "  --data-dir DIR    keep the saved settings in DIR (default: $XDG_DATA_HOME/tanker\n"
           "                    or ~/.local/share/tanker)\n"
           "  --frames N        run N frames, then quit cleanly\n"
           "  --log FILE        also write every log line, with its game time, to FILE\n"
           "  --quiet           keep warnings and errors off standard error\n"
           "  --window WxH      window size in pixels (default: as last left, else 1280x720)\n"
           "  --fullscreen      fill the screen (default: as last left)\n"
           "  --screenshot FILE write a PNG of the last frame (with --frames N), then quit;\n"
           "                    needs the window\n"
           "  --mute            no sound\n"
           "  --record-sound FILE  write what would be heard to a WAV file, at the game's pace\n"
           "                    (in a window instead of the speakers; with --headless too)\n"
           "  --autoplay        with --headless: the built-in bot plays the career from the saved state\n"
           "  --autoplay-level N  with --headless: the bot plays level N (1 to 8) only\n"
           "  --version         print the version\n"
           "  --help            show this help\n"
           "\n"
           "keys: arrows or WASD drive (by where the keys sit), space brakes, shift is the\n"
           "handbrake, F sprays water near a fire, R sets the truck upright, P or Escape\n"
           "pauses; in menus the arrows and Tab move, Return presses, Escape goes back;\n"
           "F11 fullscreen, F12 screenshot (into the data folder's screenshots/), F3 frame\n"
           "rate. A game pad: sticks and triggers drive, the cross and A choose, B goes\n"
           "back, Start pauses, LB steps into the driving screen's buttons, RB sprays.\n";
}

std::string versionLine() {
    // TANKER_VERSION has to expand to text, since it is appended to a string.
    return std::string("tanker ") + TANKER_VERSION;
}

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    // Returns a copy of the result so far with the message set; each caller returns that at once,
    // so parsing ends at the first mistake.
    auto fail = [&](std::string message) {
        r.error = "tanker: " + std::move(message) + " (see --help)";
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's own index on to the value, so the next round starts after it. The word
        // is taken as it stands, even one that begins with dashes; a missing or empty one is
        // refused.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            r.options.headless = true;
        } else if (a == "--help" || a == "-h") {
            r.options.help = true;
        } else if (a == "--version") {
            r.options.version = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return fail("--data-dir needs a folder");
            r.options.dataDir = v;
        } else if (a == "--frames") {
            if (!value(v)) return fail("--frames needs a number of frames");
            std::int64_t n = 0;
            if (!parseCount(v, n)) return fail("--frames needs a whole number of frames, not '" + v + "'");
            r.options.frames = n;
        } else if (a == "--log") {
            if (!value(v)) return fail("--log needs a file");
            r.options.logFile = v;
        } else if (a == "--window") {
            if (!value(v)) return fail("--window needs a size like 1280x720");
            r.options.windowGiven = true;
            if (!parseSize(v, r.options.windowWidth, r.options.windowHeight)) {
                return fail("--window needs a size like 1280x720 (64 to 16384 pixels a side), not '" + v +
                            "'");
            }
        } else if (a == "--autoplay") {
            r.options.autoplay = true;
        } else if (a == "--autoplay-level") {
            if (!value(v)) return fail("--autoplay-level needs a level from 1 to 8");
            std::int64_t n = 0;
            if (!parseCount(v, n) || n < 1 || n > 8)
                return fail("--autoplay-level needs a level from 1 to 8, not '" + v + "'");
            // Naming a level turns the bot on by itself, so this option also falls under the
            // headless check after the loop.
            r.options.autoplay = true;
            r.options.autoplayLevel = static_cast<int>(n);
        } else if (a == "--fullscreen") {
            r.options.fullscreen = true;
        } else if (a == "--mute") {
            r.options.mute = true;
        } else if (a == "--record-sound") {
            if (!value(v)) return fail("--record-sound needs a file");
            r.options.recordSound = v;
        } else if (a == "--quiet") {
            r.options.quiet = true;
        } else if (a == "--screenshot") {
            if (!value(v)) return fail("--screenshot needs a file");
            r.options.screenshot = v;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // Checked after the loop so that the order of the words does not matter: "--autoplay
    // --headless" passes just as "--headless --autoplay" does.
    if (r.options.autoplay && !r.options.headless) return fail("--autoplay runs with --headless");
    // Without a window there is no picture to write.
    if (r.options.screenshot && r.options.headless)
        return fail("--screenshot needs the window, not --headless");
    return r;
}

}  // namespace tanker::app
