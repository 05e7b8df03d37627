// The readers of outside data as the fuzz targets drive them: each entry takes
// the raw bytes of one input, sets up a fresh headless machine, hands the
// bytes to the reader the way the game or jextool would and then uses what
// was read. Only the refusals the program itself ends cleanly with count as
// the clean answer to a bad file: a RuntimeError, the program halting with a
// message, a saved game refused on the load screen, and for jextool's
// readers a SourceError (and for the host's input script, whose errors the
// entry point prints, any std::exception). Any other exception would abort
// the game: it is a finding, as are a crash, a sanitizer report, a hang and
// a FuzzInconsistency. The same entries run
// in the regression test over the corpus and the kept findings.
//
// Readers that take a file name read it from the current directory, so the
// caller works in a scratch directory of its own (EnterFuzzScratchDirectory).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "creatures/buckets.h"
#include "frontend/episode_picker.h"
#include "frontend/high_score_table.h"
#include "frontend/high_scores.h"
#include "frontend/settings_file.h"
#include "game/effects.h"
#include "game/game_state.h"
#include "graphics/display.h"
#include "graphics/drawing.h"
#include "graphics/font.h"
#include "graphics/font_source.h"
#include "graphics/sprite_set.h"
#include "graphics/sprite_source.h"
#include "input/keyboard.h"
#include "input/timer.h"
#include "hosts/headless/headless_platform.h"
#include "hosts/common/input_script.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "play/frame_loop.h"
#include "checker/level_check.h"
#include "play/level_sequence.h"
#include "play/level_start.h"
#include "play/save_slots.h"
#include "shell/demo_header.h"
#include "world/episode.h"
#include "world/huffman_file.h"
#include "world/level_map.h"
#include "world/level_source.h"
#include "world/map_file.h"
#include "world/saved_game.h"

namespace fuzz {

// The modules by their folder names (world::, play::), as the game names them.
namespace checker = jex::checker;
namespace config = jex::config;
namespace creatures = jex::creatures;
namespace frontend = jex::frontend;
namespace game = jex::game;
namespace graphics = jex::graphics;
namespace hosts = jex::hosts;
namespace input = jex::input;
namespace platform = jex::platform;
namespace play = jex::play;
namespace shell = jex::shell;
namespace world = jex::world;

// Something a reader accepted but could not give back the same way (a round
// trip that loses data). Deliberately no std::exception, so that nothing
// catches it as a refusal.
struct FuzzInconsistency {
    std::string What;
};

enum class Outcome { Accepted, Refused };

// Which refusals are clean: the game's own, or also any std::exception (for
// the host's helpers, whose errors the entry point catches whole).
enum class Refusals { Game, AnyException };

inline void WriteBytes(const std::string& name, const uint8_t* data, std::size_t size) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline void WriteText(const std::string& name, std::string_view text) {
    WriteBytes(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

inline void Remove(const std::string& name) {
    std::error_code ignored;
    std::filesystem::remove_all(name, ignored);
}

// The fuzz targets' working directory: one per process, made on first use
// and removed at a normal exit. libFuzzer goes on using
// the paths of its command line (corpus folders, the artifact prefix) after
// the move, so relative ones are made absolute first (see MakePathsAbsolute).
inline void EnterFuzzScratchDirectory() {
    static bool entered = false;
    if (entered) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "jexfuzz-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) std::abort();
    std::filesystem::current_path(name.data());
    static std::filesystem::path made = name.data();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::current_path(made.parent_path(), ignored);
        std::filesystem::remove_all(made, ignored);
    });
    entered = true;
}

// Rewrites the relative paths among libFuzzer's arguments (the corpus
// folders and files, -artifact_prefix=, -exact_artifact_path=,
// -minimize_crash_dir style options ending in a path) as absolute ones, for
// LLVMFuzzerInitialize, before the target leaves the starting directory.
inline void MakePathsAbsolute(int* argc, char*** argv) {
    static std::vector<std::string> kept;
    kept.reserve(static_cast<std::size_t>(*argc));
    const char* pathOptions[] = {"-artifact_prefix=", "-exact_artifact_path=", "-features_dir=", "-dict=",
                                 "-seed_inputs=",     "-focus_function_file="};
    // The program's own name (argv[0]) must stay as it is: fork mode starts
    // it again, so it is best given as an absolute path.
    for (int i = 1; i < *argc; ++i) {
        std::string arg = (*argv)[i];
        std::string prefix;
        if (!arg.empty() && arg[0] == '-') {
            for (const char* option : pathOptions) {
                if (arg.rfind(option, 0) == 0) prefix = option;
            }
            if (prefix.empty()) continue;
        }
        std::string path = arg.substr(prefix.size());
        if (path.empty() || path[0] == '/' || path[0] == '@') continue;
        std::string absolute = (std::filesystem::current_path() / path).string();
        if (path.back() == '/' && absolute.back() != '/') absolute += '/';
        kept.push_back(prefix + absolute);
        (*argv)[i] = kept.back().data();
    }
}

// A fresh machine: host, heap, keyboard ring and timer chip. Every module
// state the reader touches is reset by the entry itself.
inline void FreshMachine() {
    static jex::hosts::headless::HeadlessPlatform host{jex::hosts::common::HostOptions{}};
    jex::platform::SetHost(&host);
    jex::platform::RunExitSteps();
    jex::platform::ResetHeap();
    jex::platform::ResetKeyboardMachine();
    jex::platform::ResetPit(host.NowMicros());
}

// Runs one reader's body, turning the clean refusals into Refused and
// running the exit steps whatever happened.
template <typename Body>
Outcome Guarded(Body&& body, Refusals refusals = Refusals::Game) {
    FreshMachine();
    Outcome outcome = Outcome::Accepted;
    try {
        body();
    } catch (const jex::platform::ProgramHalt&) {
        outcome = Outcome::Refused;
    } catch (const platform::RuntimeError&) {
        outcome = Outcome::Refused;
    } catch (const world::SlotRefused&) {
        outcome = Outcome::Refused;
    } catch (const graphics::SourceError&) {
        outcome = Outcome::Refused;
    } catch (const std::exception&) {
        if (refusals != Refusals::AnyException) throw;
        outcome = Outcome::Refused;
    }
    jex::platform::RunExitSteps();
    return outcome;
}

// Plays up to `frames` frames as the main loop would, with the seven
// controls held and let go in a pattern drawn from seed, until the hero has
// no lives left, the level is done or play asks for the menu. How many ran
// is kept in FramesPlayed.
inline int FramesPlayed = 0;
inline void PlayFrames(int frames, uint32_t seed) {
    constexpr int kFramesPerPattern = 8;
    constexpr int kYieldsPerFrame = 1000;  // past this a frame is taken as hung
    // The clock and the keys as the start-up hooks them (the exit steps that
    // Guarded runs unhook them again).
    input::InstallTimer();
    input::InstallKeyboard();
    play::ResyncFrameTimer();
    config::Config.CustomKeys = true;
    game::Game.MenuRequested = false;
    game::Game.QuitRequested = false;
    uint32_t r = seed | 1;
    int ran = 0;
    int patternAt = -1;
    for (int tries = 0; ran < frames && tries < frames * kYieldsPerFrame; ++tries) {
        if (game::Game.Hero.Lives <= 0 || game::Game.LevelDone || game::Game.QuitRequested ||
            game::Game.MenuRequested)
            break;
        if (ran % kFramesPerPattern == 0 && ran != patternAt) {
            patternAt = ran;
            r = r * 1103515245u + 12345u;
            for (int control = input::kControlLeft; control <= input::kControlTossGrenade; ++control) {
                input::Keyboard.KeyState[config::Config.KeyBindings[control - 1]] =
                    static_cast<uint8_t>((r >> (8 + control)) & 1);
            }
        }
        play::FrameTick();
        if (play::FrameRan()) {
            ++ran;
        } else {
            platform::Host().Yield();
        }
    }
    input::Keyboard.KeyState.fill(0);
    FramesPlayed = ran;
}

inline uint32_t Seed(const uint8_t* data, std::size_t size) {
    uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}

// How long the map and saved-game entries play on after loading.
constexpr int kFramesAfterLoading = 300;

inline void Check(bool ok, const char* what) {
    if (!ok) throw FuzzInconsistency{what};
}

// ---- World ---------------------------------------------------------------

// The CGA mode on and no sprite set loaded, as after the display start.
inline void FreshGraphics() {
    jex::graphics::InitLowLevelGraphics();
    jex::graphics::InitSpriteSets();
    jex::graphics::InitGraphicsFront();
    jex::game::ClearEffects();
    jex::graphics::SetCgaMode();
}


inline void ReadWholeMap() {
    for (int band = 0; band < jex::world::Map.BandCount; ++band) {
        for (int screen = 1; screen <= jex::world::kScreensPerBand; ++screen) {
            for (int row = 0; row < jex::world::kScreenTileRows; ++row) {
                for (int column = 0; column < jex::world::kScreenTileColumns; ++column) {
                    (void)jex::world::TileAt(static_cast<int16_t>(column), static_cast<int16_t>(row),
                                             static_cast<int16_t>(screen), static_cast<int16_t>(band));
                }
            }
        }
    }
}

// The map in memory as bytes, to compare two loads.
inline std::vector<uint8_t> MapContents() {
    std::vector<uint8_t> bytes{jex::world::Map.BandCount, static_cast<uint8_t>(jex::world::Map.TallLevel),
                               jex::world::Map.LinkCount};
    for (int band = 0; band < jex::world::Map.BandCount; ++band) {
        if (!jex::world::Map.Bands[band]) continue;
        bytes.insert(bytes.end(), jex::world::Map.Bands[band]->begin(), jex::world::Map.Bands[band]->end());
    }
    for (int i = 0; i < jex::world::Map.LinkCount; ++i) {
        const jex::world::Link& l = jex::world::Map.Links[i];
        for (const jex::world::MapPosition& p : {l.Key, l.Target}) {
            bytes.insert(bytes.end(), {p.Column, p.Row, p.ScreenColumn, p.Band});
        }
    }
    return bytes;
}

// A ".map" file as the game loads a level (and jextool check looks at it):
// load, read every tile, check, save and load again.
inline Outcome RunMapFile(const uint8_t* data, std::size_t size) {
    return Guarded([&] {
        jex::world::InitLevelMap();
        WriteBytes("level.map", data, size);
        jex::world::LoadMap("level.map");
        ReadWholeMap();
        std::vector<std::string> problems;
        jex::checker::CheckLoadedLevel(problems);
        std::vector<uint8_t> first = MapContents();
        jex::world::SaveMap("again.map");
        jex::world::LoadMap("again.map");
        Check(MapContents() == first, "a map saved and loaded again differs from the one loaded");
        // Then as "-c" plays it: the hero placed by the start link, the
        // screen it names entered and its monsters spawned.
        FreshGraphics();
        play::InitGamePlay();
        creatures::InitBuckets();
        world::InitEpisode();
        play::LoadCustomLevel("level.map");
        play::EnterScreen(world::Map.ScreenColumn, world::Map.CurrentBand);
        game::Game.Hero.Lives = 3;
        PlayFrames(kFramesAfterLoading, Seed(data, size));
        // Back to the map as loaded, for the source round trip below.
        world::LoadMap("level.map");
        // Last as `jextool map source` writes it (which refuses a map of more
        // different codes than a source has characters), and `jextool map
        // build` reads that back: the same bands and links.
        jex::world::LevelSource source = jex::world::LevelSourceFromMap();
        std::string text = jex::world::WriteLevelSource(source);
        try {
            jex::world::LevelSource back = jex::world::ParseLevelSource(text, "level.lvl");
            Check(back.BandCount == source.BandCount && back.Bands == source.Bands &&
                      back.Links.size() == source.Links.size(),
                  "a map written as source reads back as other bands or links");
            for (std::size_t i = 0; i < back.Links.size(); ++i) {
                Check(back.Links[i].Key == source.Links[i].Key && back.Links[i].Target == source.Links[i].Target,
                      "a map written as source reads back with other links");
            }
        } catch (const std::exception&) {
            throw FuzzInconsistency{"a map written as source is refused when read back"};
        }
    });
}

// "episode.huf" read line by line to its end, as the episode loader does.
inline Outcome RunHuffmanFile(const uint8_t* data, std::size_t size) {
    return Guarded([&] {
        WriteBytes("episode.huf", data, size);
        jex::world::HuffmanReader reader;
        jex::world::OpenHuffman(reader, "episode.huf");
        while (!jex::world::HuffmanAtEnd(reader)) (void)jex::world::ReadHuffmanLine(reader);
        jex::world::CloseHuffman(reader);
    });
}

// An episode directory "ep". Input opening with "HUFF" becomes its
// "episode.huf"; any other input is "maps.lst", then a zero byte, then
// "episode.txt" (no zero byte: an empty "episode.txt").
inline void WriteEpisodeDirectory(const std::string& directory, const uint8_t* data, std::size_t size) {
    Remove(directory);
    std::filesystem::create_directory(directory);
    if (size >= 4 && std::string_view(reinterpret_cast<const char*>(data), 4) == "HUFF") {
        WriteBytes(directory + "/episode.huf", data, size);
        return;
    }
    std::size_t split = 0;
    while (split < size && data[split] != 0) ++split;
    WriteBytes(directory + "/maps.lst", data, split);
    std::size_t rest = split < size ? split + 1 : size;
    WriteBytes(directory + "/episode.txt", data + rest, size - rest);
}

inline Outcome RunEpisode(const uint8_t* data, std::size_t size) {
    return Guarded([&] {
        jex::world::InitEpisode();
        WriteEpisodeDirectory("ep", data, size);
        jex::world::LoadEpisode("ep");
        (void)jex::world::CurrentLevelTitle();
        for (int n = -1; n <= jex::world::kMaxStoryPages + 1; ++n) {
            jex::world::StoryPage page;
            (void)jex::world::GetStoryPage(n, page);
        }
        for (int remaining = jex::world::Episode.LevelCount; remaining >= 0; --remaining) {
            jex::world::SetLevelsRemaining(static_cast<int16_t>(remaining));
            (void)jex::world::CurrentLevelTitle();
        }
    });
}

// "save1.dat" from the input beside a sound "save1.map" and a sound episode
// "ep" that the slot may name.
inline Outcome RunSavedGame(const uint8_t* data, std::size_t size) {
    return Guarded([&] {
        jex::config::Config.Difficulty = 3;
        jex::config::Config.MonsterRespawn = false;
        jex::world::InitLevelMap();
        jex::play::InitGamePlay();
        jex::world::InitEpisode();
        jex::world::SaveMap(jex::world::SlotFileName(1, "map"));
        const std::string lists =
            std::string("Level one\nlevel1\nLevel two\nlevel2\n") + '\0' + "A page.\n*\nAnother.\n";
        WriteEpisodeDirectory("ep", reinterpret_cast<const uint8_t*>(lists.data()), lists.size());
        jex::world::SaveMap("ep/level1.map");
        jex::world::SaveMap("ep/level2.map");
        WriteBytes(jex::world::SlotFileName(1, "dat"), data, size);
        (void)jex::play::LoadGameSlot(1);
        (void)jex::world::CurrentLevelTitle();
        for (int row = 0; row < jex::world::kScreenTileRows; ++row) {
            for (int column = 0; column < jex::world::kScreenTileColumns; ++column) {
                (void)jex::world::GetViewTile(static_cast<int16_t>(column), static_cast<int16_t>(row));
            }
        }
        // Play on from the slot: its screen entered, then the next level.
        FreshGraphics();
        creatures::InitBuckets();
        play::EnterScreen(world::Map.ScreenColumn, world::Map.CurrentBand);
        PlayFrames(kFramesAfterLoading, Seed(data, size));
        if (world::Episode.LevelsRemaining > 0) play::AdvanceLevel();
    });
}

// A level source as `jextool map build` reads it, built into the map, saved,
// loaded, written back as source and read again.
inline Outcome RunLevelSource(const uint8_t* data, std::size_t size) {
    return Guarded([&] {
        std::string text(reinterpret_cast<const char*>(data), size);
        jex::world::LevelSource level = jex::world::ParseLevelSource(text, "level.lvl");
        jex::world::InitLevelMap();
        jex::world::PutLevelSourceInMap(level);
        jex::world::SaveMap("level.map");
        jex::world::LoadMap("level.map");
        ReadWholeMap();
        std::string again = jex::world::WriteLevelSource(jex::world::LevelSourceFromMap());
        try {
            jex::world::LevelSource reread = jex::world::ParseLevelSource(again, "again.lvl");
            Check(reread.BandCount == level.BandCount && reread.Bands == level.Bands,
                  "a level source written back reads as other bands");
        } catch (const std::exception&) {
            throw FuzzInconsistency{"a level source written back from a built map is refused"};
        }
    });
}

// ---- Graphics ------------------------------------------------------------

// "gdata.cga" loaded as the game does, every sprite drawn both ways at a few
// places (inside, across the edges), and the file decoded as jextool does.
inline Outcome RunSpriteFile(const uint8_t* data, std::size_t size) {
    return Guarded([&] {
        FreshGraphics();
        std::vector<uint8_t> bytes(data, data + size);
        WriteBytes("gdata.cga", data, size);
        jex::graphics::LoadSpriteSet("gdata.cga");
        for (int sprite = 0; sprite <= jex::graphics::SpriteCount() + 1; ++sprite) {
            for (int mode = 0; mode <= 1; ++mode) {
                jex::graphics::DrawSprite(100, 80, static_cast<int16_t>(sprite), static_cast<int16_t>(mode));
                jex::graphics::DrawSprite(-5, -5, static_cast<int16_t>(sprite), static_cast<int16_t>(mode));
                jex::graphics::DrawSprite(315, 195, static_cast<int16_t>(sprite), static_cast<int16_t>(mode));
            }
        }
        jex::graphics::FreeSpriteSet();
        jex::graphics::SpriteFileContents contents = jex::graphics::DecodeSpriteFile(bytes, "gdata.cga");
        jex::graphics::SpriteFileContents again =
            jex::graphics::DecodeSpriteFile(EncodeSpriteFile(contents), "again.cga");
        Check(again.Count == contents.Count && again.Pixels == contents.Pixels,
              "a sprite file encoded again decodes to other pixels");
    });
}

inline Outcome RunSpriteSource(const uint8_t* data, std::size_t size) {
    return Guarded([&] {
        std::string text(reinterpret_cast<const char*>(data), size);
        jex::graphics::SpriteSource source = jex::graphics::ParseSpriteSource(text, "sprites.txt");
        std::vector<uint8_t> file = jex::graphics::EncodeSpriteFile(source.Contents);
        jex::graphics::SpriteFileContents decoded;
        try {
            decoded = jex::graphics::DecodeSpriteFile(file, "gdata.cga");
        } catch (const std::exception&) {
            throw FuzzInconsistency{"a sprite file built from an accepted source is refused"};
        }
        Check(decoded.Pixels == source.Contents.Pixels,
              "a sprite file built from a source decodes to other pixels");
        std::string again = jex::graphics::FormatSpriteSource(decoded, source.Names, "again");
        try {
            jex::graphics::SpriteSource reread = jex::graphics::ParseSpriteSource(again, "again.txt");
            Check(reread.Contents.Pixels == source.Contents.Pixels,
                  "a sprite source written back reads as other pixels");
        } catch (const std::exception&) {
            throw FuzzInconsistency{"a sprite source written back from a built file is refused"};
        }
    });
}

// Every character the font has, drawn at the sizes the game uses.
inline void DrawEveryCharacter() {
    std::string all;
    for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
    for (int16_t textSize : std::initializer_list<int16_t>{1, 4, 8}) {
        jex::graphics::DrawText(0, 100, textSize, 7, all);
        jex::graphics::DrawText(-20, 5, textSize, 13, all.substr(0, 40));
    }
}

// "litt.chr" loaded as the game does and every character drawn; then the
// font written as source and built again, as `jextool font dump` and
// `jextool font build` do.
inline Outcome RunFontFile(const uint8_t* data, std::size_t size) {
    return Guarded([&] {
        FreshGraphics();
        WriteBytes("litt.chr", data, size);
        jex::graphics::LoadFont("litt.chr");
        DrawEveryCharacter();
        std::string source = jex::graphics::FormatFontSource(jex::graphics::Font, "again");
        jex::graphics::FreeFont();
        (void)jex::graphics::BuildFont(source, "again.txt");
    });
}

inline Outcome RunFontSource(const uint8_t* data, std::size_t size) {
    return Guarded([&] {
        std::string text(reinterpret_cast<const char*>(data), size);
        std::vector<uint8_t> file = jex::graphics::BuildFont(text, "litt.txt");
        FreshGraphics();
        WriteBytes("litt.chr", file.data(), file.size());
        try {
            jex::graphics::LoadFont("litt.chr");
        } catch (const std::exception&) {
            throw FuzzInconsistency{"a font file built from an accepted source is refused"};
        }
        DrawEveryCharacter();
        jex::graphics::FreeFont();
    });
}

// ---- Front end -----------------------------------------------------------

inline Outcome RunSettings(const uint8_t* data, std::size_t size) {
    return Guarded([&] {
        if (size >= static_cast<std::size_t>(jex::config::kSettingsFileBytes)) {
            jex::config::Settings s;
            (void)jex::config::DecodeSettings(data, s);
            (void)jex::config::EncodeSettings(s, false);
        }
        jex::config::Config = jex::config::Settings{};
        WriteBytes(jex::config::kSettingsFileName, data, size);
        jex::frontend::LoadSettings();
        jex::config::Config = jex::config::Settings{};
    });
}

inline Outcome RunHighScores(const uint8_t* data, std::size_t size) {
    return Guarded([&] {
        std::vector<std::string> problems;
        jex::frontend::HighScoreTable table =
            jex::frontend::DecodeHighScores(std::vector<uint8_t>(data, data + size), problems);
        for (const jex::frontend::HighScoreEntry& e : table.Entries) (void)e.Name();
        std::vector<std::string> none;
        jex::frontend::HighScoreTable again =
            jex::frontend::DecodeHighScores(jex::frontend::EncodeHighScores(table), none);
        Check(jex::frontend::EncodeHighScores(again) == EncodeHighScores(table),
              "a high-score table written again reads differently");
        (void)jex::frontend::HighScorePlace(table, 1000);
        WriteBytes(jex::frontend::kHighScoreFileName, data, size);
        jex::frontend::LoadHighScores();
    });
}

inline Outcome RunEpisodeList(const uint8_t* data, std::size_t size) {
    return Guarded([&] {
        jex::frontend::EpisodeList list = jex::frontend::ParseEpisodeList(std::vector<uint8_t>(data, data + size));
        Check(list.Count >= 0 && list.Count <= jex::frontend::kMaxEpisodes,
              "an episode list counts outside 0..30");
        for (int i = 1; i <= list.Count; ++i) (void)jex::world::IsPlainName(list.Entries[i].Directory);
        WriteBytes("epps.lst", data, size);
        (void)jex::frontend::ReadEpisodeList();
    });
}

// An input script parsed, a demo's header read and written again, and every
// event delivered to the keyboard port.
inline Outcome RunInputScript(const uint8_t* data, std::size_t size) {
    return Guarded(
        [&] {
            std::string text(reinterpret_cast<const char*>(data), size);
            jex::hosts::common::InputScript script = jex::hosts::common::InputScript::Parse(text, "script.txt");
            jex::shell::DemoHeader header = jex::shell::ReadDemoHeader(script.Header(), "script.txt");
            std::string written = jex::shell::FormatDemoHeader(header);
            jex::hosts::common::InputScript again = jex::hosts::common::InputScript::Parse(written, "again.txt");
            Check(jex::shell::FormatDemoHeader(jex::shell::ReadDemoHeader(again.Header(), "again.txt")) == written,
                  "a demo header written again reads differently");
            while (!script.Empty()) {
                (void)script.Feed(script.NextTick());
                // Keep the BIOS ring from filling, as the game's reading would.
                jex::platform::ResetKeyboardMachine();
            }
        },
        Refusals::AnyException);
}

// ---- The table of targets -----------------------------------------------

struct FuzzReader {
    const char* Name;  // the target's name, its corpus and findings folders
    Outcome (*Run)(const uint8_t*, std::size_t);
};

inline constexpr FuzzReader kFuzzReaders[] = {
    {"map_file", RunMapFile},           {"huffman_file", RunHuffmanFile}, {"episode", RunEpisode},
    {"saved_game", RunSavedGame},       {"level_source", RunLevelSource}, {"sprite_file", RunSpriteFile},
    {"sprite_source", RunSpriteSource}, {"font_file", RunFontFile},       {"font_source", RunFontSource},
    {"settings", RunSettings},          {"high_scores", RunHighScores},   {"episode_list", RunEpisodeList},
    {"input_script", RunInputScript},
};

}  // namespace fuzz
