/*
 * Sorts a command line into host options, which fill a HostOptions, and the game's own parameters,
 * which stay in the argument list. One constant table drives both the parser and the help text: a
 * row carries the option's names, its help, its error message and a small function that stores the
 * value. The parser finds the row, gets the value from after the equals sign or from the next
 * argument, and lets the row's function accept or refuse it. A new option therefore needs a field
 * in HostOptions and a row here, and no change to the parser.
 */
#include "hosts/common/host_options.h"

#include <filesystem>

#include "util/words.h"

namespace jex::hosts::common {

namespace {

// Splits at the first colon, so the file name may hold more of them: "350:C:/a.png" is tick 350
// and file "C:/a.png". On failure out may already hold the file name, so callers must go by the
// result.
bool ParseTickFile(const std::string& text, TickFile& out) {
    auto colon = text.find(':');
    if (colon == std::string::npos) return false;
    out.File = text.substr(colon + 1);
    return !out.File.empty() && util::ParseNumber(text.substr(0, colon), out.Tick);
}

// A value that names one of a few words.
template <typename T, std::size_t N>
bool PickWord(const std::string& value, const std::pair<const char*, T> (&words)[N], T& out) {
    for (const auto& [word, meaning] : words) {
        // The comma stores the meaning and then makes the result true, whatever the meaning's own
        // value is.
        if (value == word) return out = meaning, true;
    }
    // An unknown word leaves out as it was.
    return false;
}

// A word added here must also go into the value, help and error texts of its option in kOptions,
// which are written out by hand.
constexpr std::pair<const char*, util::PictureScaling> kScalings[] = {{"sharp", util::PictureScaling::Sharp},
                                                                      {"smooth", util::PictureScaling::Smooth},
                                                                      {"integer", util::PictureScaling::Integer}};
constexpr std::pair<const char*, PresentPath> kPresentPaths[] = {
    {"auto", PresentPath::Automatic}, {"renderer", PresentPath::Renderer}, {"surface", PresentPath::Surface}};

// Every host option: the parser takes these and no others, and --help lists
// them in this order. Take returns false when the value will not do.
constexpr HostOptionInfo kOptions[] = {
    {"--help", "-h", "", {"this text"}, "", [](HostOptions& o, const std::string&) { return o.Help = true; }},
    {"--version",
     "",
     "",
     {"the game's name and version"},
     "",
     [](HostOptions& o, const std::string&) { return o.Version = true; }},
    {"--headless",
     "",
     "",
     {"no window and no sound; a clock as fast as the game runs"},
     "",
     [](HostOptions& o, const std::string&) { return o.Headless = true; }},
    {"--data",
     "",
     "DIR",
     {"the game's data files from DIR (default: beside the program);",
      "jex.cfg, saved games and high scores stay in the current folder"},
     "--data needs a folder",
     [](HostOptions& o, const std::string& v) {
         // Stored before it is checked; "--data=" gives an empty value and is refused by the
         // return.
         o.DataFolder = v;
         return !v.empty();
     }},
    {"--script",
     "",
     "FILE",
     {"input at given ticks (keys, text, a controller)"},
     "--script needs a file name",
     [](HostOptions& o, const std::string& v) {
         // Given twice, the later file replaces the earlier one, unlike --screenshot and --state,
         // which add to a list.
         o.ScriptFile = v;
         return true;
     }},
    {"--play",
     "",
     "FILE",
     {"play a demo back: its header, then its events at their ticks"},
     "--play needs a demo file",
     [](HostOptions& o, const std::string& v) {
         o.PlayFile = v;
         return true;
     }},
    {"--record",
     "",
     "FILE",
     {"write a demo of the run: every key at its tick, after a header"},
     "--record needs a file name for the demo",
     [](HostOptions& o, const std::string& v) {
         o.RecordFile = v;
         return true;
     }},
    {"--seed",
     "",
     "N",
     {"seed of the random generator instead of the clock"},
     "--seed needs a whole number from 0 to 4294967295",
     [](HostOptions& o, const std::string& v) { return util::ParseNumber(v, o.Seed.emplace()); }},
    {"--exit-after",
     "",
     "TICKS",
     {"end the run at that tick, the normal way"},
     "--exit-after needs a number of ticks",
     [](HostOptions& o, const std::string& v) { return util::ParseNumber(v, o.ExitAfter.emplace()); }},
    {"--screenshot",
     "",
     "TICK:FILE.png",
     {"the screen at that tick (may repeat)"},
     "--screenshot needs TICK:FILE.png",
     [](HostOptions& o, const std::string& v) { return ParseTickFile(v, o.Screenshots.emplace_back()); }},
    {"--state",
     "",
     "TICK:FILE.json",
     {"the play state at that tick (may repeat)"},
     "--state needs TICK:FILE.json",
     [](HostOptions& o, const std::string& v) { return ParseTickFile(v, o.States.emplace_back()); }},
    {"--keyboard",
     "",
     "xt|enhanced",
     {"the grey cursor keys as the keypad's (xt) or their own"},
     "--keyboard needs xt or enhanced",
     [](HostOptions& o, const std::string& v) {
         // A wrong word sets false here, but the return then refuses it and the parse ends with
         // the error.
         o.EnhancedKeyboard = v == "enhanced";
         return v == "xt" || v == "enhanced";
     }},
    {"--speaker-log",
     "",
     "FILE",
     {"headless: a line TICK DIVISOR per change of the speaker"},
     "--speaker-log needs a file name",
     [](HostOptions& o, const std::string& v) {
         o.SpeakerLog = v;
         return true;
     }},
    {"--volume",
     "",
     "N",
     {"sound volume 0..100; default 50"},
     "--volume needs a number from 0 to 100",
     [](HostOptions& o, const std::string& v) {
         // The number must be parsed first, since the bounds are tested on the field it fills.
         // Both ends are allowed: 0 and 100 pass, 101 is refused.
         return util::ParseNumber(v, o.Volume) && o.Volume >= kLowestVolume && o.Volume <= kHighestVolume;
     }},
    {"--no-sound",
     "",
     "",
     {"no audio device"},
     "",
     [](HostOptions& o, const std::string&) { return o.NoSound = true; }},
    {"--fullscreen",
     "",
     "",
     {"start in full screen (Alt+Enter toggles)"},
     "",
     [](HostOptions& o, const std::string&) { return o.FullScreen = true; }},
    {"--scale",
     "",
     "N",
     {"window size as a multiple of 320 x 240"},
     "--scale needs a number from 1 to 16",
     [](HostOptions& o, const std::string& v) {
         // The field's default 0 means a scale picked to fit the desktop; it cannot be asked for
         // here, as the lowest number taken is 1.
         return util::ParseNumber(v, o.Scale) && o.Scale >= kLowestScale && o.Scale <= kHighestScale;
     }},
    {"--scaling",
     "",
     "sharp|smooth|integer",
     {"sharp (the default): whole multiples, the height", "stretched with blended rows; smooth: all blended;",
      "integer: whole multiples only, 5 x 6 where it fits"},
     "--scaling needs sharp, smooth or integer",
     [](HostOptions& o, const std::string& v) { return PickWord(v, kScalings, o.Scaling); }},
    {"--present",
     "",
     "auto|renderer|surface",
     {"how the window is drawn (auto: the graphics card's",
      "renderer if there is one, else the window's surface)"},
     "--present needs auto, renderer or surface",
     [](HostOptions& o, const std::string& v) { return PickWord(v, kPresentPaths, o.Present); }},
};

}  // namespace

// The span views the constant table itself, so it stays valid for the whole run.
std::span<const HostOptionInfo> HostOptionList() { return kOptions; }

// With "--seed", "7", "-c" the seed becomes 7 and args keeps "-c". The first error ends the parse:
// args is then untouched, but options taken before it have already changed o.
std::string ParseHostOptions(std::vector<std::string>& args, HostOptions& o) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Only "--word" and the one short alias belong to the host; the
        // game's own parameters ("-c", "-np", "?") pass through.
        const bool longOption = a.size() >= 3 && a.compare(0, 2, "--") == 0;
        std::string name = a;
        std::string value;
        bool inlineValue = false;
        if (longOption) {
            // The first equals sign divides name and value, so "--data=a=b" gives the folder
            // "a=b".
            if (auto eq = a.find('='); eq != std::string::npos) {
                name = a.substr(0, eq);
                value = a.substr(eq + 1);
                // Tells "--data=", an empty value that was given, from "--data", whose value is
                // the next argument.
                inlineValue = true;
            }
        }
        const HostOptionInfo* option = nullptr;
        for (const HostOptionInfo& info : kOptions) {
            // The test for an empty alias matters: without it an empty argument would match every
            // option that has no alias.
            if (name == info.Name || (!longOption && *info.Alias && name == info.Alias)) option = &info;
        }
        if (!option) {
            if (longOption) return "unknown option " + a + " (see README.md for the host options)";
            // A bare "--" also lands here, being too short to count as a long option.
            rest.push_back(a);
            continue;
        }
        if (*option->Value && !inlineValue) {
            if (i + 1 >= args.size()) return option->Error;
            // Moving i on keeps the value from being read again as an option or a game parameter.
            value = args[++i];
        }
        if (!option->Take(o, value)) return option->Error;
    }
    // Checked after the loop, so the order of the two options makes no difference.
    if (!o.ScriptFile.empty() && !o.PlayFile.empty())
        return "--script and --play both give the input; use one of them";
    // Replaced only once everything has been accepted; the loop above holds references into args.
    args = rest;
    return "";
}

std::string HostOptionsHelp() {
    // The option and its value in the first column, the text from this one.
    constexpr std::size_t kTextColumn = 29;
    std::string help =
        "usage: jexvorz [host options] [game options]\n"
        "\n"
        "host options (anywhere on the command line):\n";
    for (const HostOptionInfo& o : kOptions) {
        // "  --seed N" is 10 characters, so 19 spaces follow it to bring the text to column 29.
        std::string head = std::string("  ") + o.Name;
        if (*o.Alias) head += std::string(", ") + o.Alias;
        if (*o.Value) head += std::string(" ") + o.Value;
        // Ends at the first nullptr or after the array's three lines; help lines that a row leaves
        // out are nullptr.
        for (std::size_t line = 0; line < o.Help.size() && o.Help[line]; ++line) {
            if (line == 0 && head.size() < kTextColumn) {
                help += head + std::string(kTextColumn - head.size(), ' ') + o.Help[0] + "\n";
                continue;
            }
            // A head that reaches the text column gets a line to itself: "  --scaling
            // sharp|smooth|integer" has 32 characters.
            if (line == 0) help += head + "\n";
            help += std::string(kTextColumn, ' ') + o.Help[line] + "\n";
        }
    }
    return help;
}

}  // namespace jex::hosts::common
