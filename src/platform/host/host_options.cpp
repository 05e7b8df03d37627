/*
 * Separates the host's long options from the game's own parameters. One pass over the arguments
 * either files each in the options record or sets it aside in order, and the set-aside ones
 * replace the caller's list only when the whole command line is accepted. The first mistake ends
 * the pass with a message for the user.
 */
#include "platform/host/host_options.h"

#include <charconv>

namespace jex::host {

namespace {

// The whole text must be the number: from_chars stops at the first character that does not fit, so
// "12x" fails the end test, and a number too large for T fails on ec. A leading space or plus sign
// is refused too.
template <typename T>
bool ParseNumber(const std::string& text, T& value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first colon, so the file name may hold more of them: "120:C:\a.png" gives tick 120
// and file "C:\a.png".
bool ParseTickFile(const std::string& text, TickFile& out) {
    auto colon = text.find(':');
    if (colon == std::string::npos) return false;
    out.File = text.substr(colon + 1);
    return !out.File.empty() && ParseNumber(text.substr(0, colon), out.Tick);
}

}  // namespace

std::string ParseHostOptions(std::vector<std::string>& args, HostOptions& o) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A bare "--" and short options such as "-x" stay with the game's parameters.
        if (a.size() < 3 || a.compare(0, 2, "--") != 0) {
            rest.push_back(a);
            continue;
        }
        std::string name = a;
        std::string value;
        bool inlineValue = false;
        if (auto eq = a.find('='); eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        // Takes the text after "=" if there was one, else the next argument, stepping i over it so
        // that the loop does not read it again.
        auto needValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        if (name == "--headless") {
            o.Headless = true;
        } else if (name == "--fullscreen") {
            o.FullScreen = true;
        } else if (name == "--no-sound") {
            o.NoSound = true;
        } else if (name == "--script") {
            if (!needValue()) return "--script needs a file name";
            o.ScriptFile = value;
        } else if (name == "--play") {
            if (!needValue()) return "--play needs a demo file";
            o.PlayFile = value;
        } else if (name == "--record") {
            if (!needValue()) return "--record needs a file name for the demo";
            o.RecordFile = value;
        } else if (name == "--seed") {
            // ParseNumber writes straight into the optional, which emplace() fills first; the
            // uint32_t type itself sets the upper limit.
            if (!needValue() || !ParseNumber(value, o.Seed.emplace()))
                return "--seed needs a whole number from 0 to 4294967295";
        } else if (name == "--exit-after") {
            if (!needValue() || !ParseNumber(value, o.ExitAfter.emplace()))
                return "--exit-after needs a number of ticks";
        } else if (name == "--screenshot") {
            TickFile tf;
            if (!needValue() || !ParseTickFile(value, tf)) return "--screenshot needs TICK:FILE.png";
            o.Screenshots.push_back(tf);
        } else if (name == "--state") {
            TickFile tf;
            if (!needValue() || !ParseTickFile(value, tf)) return "--state needs TICK:FILE.json";
            o.States.push_back(tf);
        } else if (name == "--keyboard") {
            if (!needValue() || (value != "xt" && value != "enhanced")) return "--keyboard needs xt or enhanced";
            o.EnhancedKeyboard = value == "enhanced";
        } else if (name == "--speaker-log") {
            if (!needValue()) return "--speaker-log needs a file name";
            o.SpeakerLog = value;
        } else if (name == "--volume") {
            // Volume is signed, so "-5" parses and it is the range test that refuses it.
            if (!needValue() || !ParseNumber(value, o.Volume) || o.Volume < 0 || o.Volume > 100)
                return "--volume needs a number from 0 to 100";
        } else if (name == "--data") {
            if (!needValue() || value.empty()) return "--data needs a folder";
            o.DataFolder = value;
        } else if (name == "--scale") {
            if (!needValue() || !ParseNumber(value, o.Scale) || o.Scale < 1 || o.Scale > 16)
                return "--scale needs a number from 1 to 16";
        } else {
            return "unknown option " + a + " (see README.md for the host options)";
        }
    }
    // Tested after the loop, so the order of the two options does not matter.
    if (!o.ScriptFile.empty() && !o.PlayFile.empty())
        return "--script and --play both give the input; use one of them";
    args = rest;
    return "";
}

}  // namespace jex::host
