#include "hosts/common/host_options.h"

#include <filesystem>

#include "util/words.h"

namespace jex::hosts::common {

namespace {

bool ParseTickFile(const std::string& text, TickFile& out) {
    auto colon = text.find(':');
    if (colon == std::string::npos) return false;
    out.File = text.substr(colon + 1);
    return !out.File.empty() && util::ParseNumber(text.substr(0, colon), out.Tick);
}

}  // namespace

std::string ParseHostOptions(std::vector<std::string>& args, HostOptions& o) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-h") {
            o.Help = true;
            continue;
        }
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
        auto needValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        if (name == "--help") {
            o.Help = true;
        } else if (name == "--headless") {
            o.Headless = true;
        } else if (name == "--fullscreen") {
            o.FullScreen = true;
        } else if (name == "--no-sound") {
            o.NoSound = true;
        } else if (name == "--data") {
            if (!needValue() || value.empty()) return "--data needs a folder";
            o.DataFolder = value;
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
            if (!needValue() || !util::ParseNumber(value, o.Seed.emplace()))
                return "--seed needs a whole number from 0 to 4294967295";
        } else if (name == "--exit-after") {
            if (!needValue() || !util::ParseNumber(value, o.ExitAfter.emplace()))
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
            if (!needValue() || !util::ParseNumber(value, o.Volume) || o.Volume < 0 || o.Volume > 100)
                return "--volume needs a number from 0 to 100";
        } else if (name == "--scale") {
            if (!needValue() || !util::ParseNumber(value, o.Scale) || o.Scale < 1 || o.Scale > 16)
                return "--scale needs a number from 1 to 16";
        } else if (name == "--scaling") {
            if (!needValue()) return "--scaling needs sharp, smooth or integer";
            if (value == "sharp") {
                o.Scaling = util::PictureScaling::Sharp;
            } else if (value == "smooth") {
                o.Scaling = util::PictureScaling::Smooth;
            } else if (value == "integer") {
                o.Scaling = util::PictureScaling::Integer;
            } else {
                return "--scaling needs sharp, smooth or integer";
            }
        } else if (name == "--present") {
            if (!needValue()) return "--present needs auto, renderer or surface";
            if (value == "auto") {
                o.Present = PresentPath::Automatic;
            } else if (value == "renderer") {
                o.Present = PresentPath::Renderer;
            } else if (value == "surface") {
                o.Present = PresentPath::Surface;
            } else {
                return "--present needs auto, renderer or surface";
            }
        } else {
            return "unknown option " + a + " (see README.md for the host options)";
        }
    }
    if (!o.ScriptFile.empty() && !o.PlayFile.empty())
        return "--script and --play both give the input; use one of them";
    args = rest;
    return "";
}

const char* HostOptionsHelp() {
    return "usage: jexvorz [host options] [game options]\n"
           "\n"
           "host options (anywhere on the command line):\n"
           "  --help, -h                 this text\n"
           "  --headless                 no window and no sound; a clock as fast as the game runs\n"
           "  --data DIR                 the game's data files from DIR (default: beside the program);\n"
           "                             jex.cfg, saved games and high scores stay in the current folder\n"
           "  --script FILE              input at given ticks (keys, text, a controller)\n"
           "  --seed N                   seed of the random generator instead of the clock\n"
           "  --exit-after TICKS         end the run at that tick, the normal way\n"
           "  --screenshot TICK:FILE.png the screen at that tick (may repeat)\n"
           "  --state TICK:FILE.json     the play state at that tick (may repeat)\n"
           "  --keyboard xt|enhanced     the grey cursor keys as the keypad's (xt) or their own\n"
           "  --speaker-log FILE         headless: a line TICK DIVISOR per change of the speaker\n"
           "  --volume N                 sound volume 0..100; default 50\n"
           "  --no-sound                 no audio device\n"
           "  --fullscreen               start in full screen (Alt+Enter toggles)\n"
           "  --scale N                  window size as a multiple of 320 x 240\n"
           "  --scaling sharp|smooth|integer\n"
           "                             sharp (the default): whole multiples, the height\n"
           "                             stretched with blended rows; smooth: all blended;\n"
           "                             integer: whole multiples only, 5 x 6 where it fits\n"
           "  --present auto|renderer|surface\n"
           "                             how the window is drawn (auto: the graphics card's\n"
           "                             renderer if there is one, else the window's surface)\n";
}

}  // namespace jex::hosts::common
