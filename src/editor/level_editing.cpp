// The level editor's use of the game's readers, writers and checker. The
// game's modules keep one level map; every operation puts the page's level
// into it first, so nothing is left over from the last.
#include "editor/level_editing.h"

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "checker/level_check.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "world/map_file.h"
#include "world/tile_codes.h"

namespace jex::editor {

namespace {

constexpr int kHeaderBytes = 2;  // the band count and the link count
// A level source larger than this is no level (the largest map's source is
// some 25 KB); the map reader keeps its own limits.
constexpr uint64_t kMostSourceBytes = 1u << 20;

[[noreturn]] void Malformed(const std::string& what) {
    platform::RaiseRuntimeError(platform::kReadFault, "the editor's level", what);
}

bool IsBandCount(int n) { return n == 1 || n == 4 || n == 8 || n == 12; }

// The four numbers after "column " in the text at from, if they are there.
bool ReadPosition(const std::string& text, std::size_t from, world::MapPosition& p) {
    int c = 0, r = 0, s = 0, b = 0;
    if (std::sscanf(text.c_str() + from, "column %d row %d screen %d band %d", &c, &r, &s, &b) != 4) return false;
    // The range test has to come before the casts to a byte: column 300 would otherwise wrap to 44
    // and point at a cell the report never named.
    if (c < 0 || c > 255 || r < 0 || r > 255 || s < 0 || s > 255 || b < 0 || b > 255) return false;
    p = {static_cast<uint8_t>(c), static_cast<uint8_t>(r), static_cast<uint8_t>(s), static_cast<uint8_t>(b)};
    return true;
}

bool EndsWith(const std::string& s, const char* end) {
    std::string e(end);
    if (s.size() < e.size()) return false;
    for (std::size_t i = 0; i < e.size(); ++i) {
        char a = s[s.size() - e.size() + i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != e[i]) return false;
    }
    return true;
}

// Names of the codes the level source's legend leaves out.
const std::map<int, const char*>& MoreNames() {
    static const std::map<int, const char*> names = {
        {36, "dropper"},
        {37, "dropper"},
        {38, "dropper"},
        {39, "dropper"},
        {40, "dropper"},
        {41, "dropper"},
        {world::kTileJumperNest, "jumper's nest"},
        {world::kTileRockHook, "rock's hook"},
        {world::kTileLock1Open, "opened lock 1"},
        {world::kTileLock2Open, "opened lock 2"},
        {world::kTileCheckpointUsed, "used checkpoint"},
    };
    return names;
}

const char* PlaceName(ReportPlace p) {
    switch (p) {
        case ReportPlace::Cell: return "cell";
        case ReportPlace::Screen: return "screen";
        case ReportPlace::Level: break;
    }
    return "level";
}

}  // namespace

// The count comes from BandCount but the band data from Bands, so the two must agree; otherwise
// LevelFromBytes works out another length from the header and refuses the bytes.
std::vector<uint8_t> LevelBytes(const world::LevelSource& level) {
    std::vector<uint8_t> out;
    out.push_back(static_cast<uint8_t>(level.BandCount));
    out.push_back(static_cast<uint8_t>(level.Links.size()));
    for (const world::Band& band : level.Bands) out.insert(out.end(), band.begin(), band.end());
    for (const world::Link& l : level.Links) {
        out.insert(out.end(), {l.Key.Column, l.Key.Row, l.Key.ScreenColumn, l.Key.Band, l.Target.Column,
                               l.Target.Row, l.Target.ScreenColumn, l.Target.Band});
    }
    return out;
}

world::LevelSource LevelFromBytes(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < kHeaderBytes) Malformed("no band count");
    world::LevelSource level;
    level.BandCount = bytes[0];
    int links = bytes[1];
    if (!IsBandCount(level.BandCount))
        Malformed("a level has 1, 4, 8 or 12 bands, not " + std::to_string(bytes[0]));
    if (links > world::kMaxLinks) Malformed("a level holds at most 131 links");
    // The one length that fits the header: 1 band and 2 links need 2 + 2057 + 16 = 2075 bytes.
    // Since a shorter or longer input is refused, the two copying loops need no bounds tests of
    // their own.
    std::size_t expected = kHeaderBytes + static_cast<std::size_t>(level.BandCount) * world::kBandBytes +
                           static_cast<std::size_t>(links) * world::kLinkBytes;
    if (bytes.size() != expected)
        Malformed(std::to_string(bytes.size()) + " bytes, not " + std::to_string(expected));
    std::size_t at = kHeaderBytes;
    for (int b = 0; b < level.BandCount; ++b) {
        world::Band band;
        std::copy(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + world::kBandBytes),
                  band.begin());
        level.Bands.push_back(band);
        at += world::kBandBytes;
    }
    for (int i = 0; i < links; ++i, at += world::kLinkBytes) {
        const uint8_t* v = bytes.data() + at;
        level.Links.push_back({{v[0], v[1], v[2], v[3]}, {v[4], v[5], v[6], v[7]}});
    }
    return level;
}

world::LevelSource ReadLevelFile(const std::string& fileName) {
    std::vector<uint8_t> bytes = platform::ReadWholeFile(fileName, kMostSourceBytes);
    // The view points into bytes without copying them, so bytes must live until the parse is done.
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::size_t first = text.find_first_not_of(" \t\r\n");
    // A source is recognised by how it starts after leading blanks: a '#' or the word "bands". An
    // empty or all-blank text is none, and the npos test keeps it from being indexed.
    bool looksLikeSource =
        first != std::string_view::npos && (text.substr(first, 5) == "bands" || text[first] == '#');
    // The ending outranks the content: a ".map" name goes to the map reader even if its text
    // starts with "bands", and the content decides only for names with neither ending.
    if (EndsWith(fileName, ".lvl") || (!EndsWith(fileName, ".map") && looksLikeSource)) {
        return world::ParseLevelSource(text, fileName);
    }
    // LoadMap takes the name, not the bytes read above, and fills the game's one level map;
    // LevelSourceFromMap then takes the level out of that map, so the order is fixed.
    world::LoadMap(fileName);
    return world::LevelSourceFromMap();
}

std::vector<uint8_t> MapFileBytes(const world::LevelSource& level, const std::string& scratchName) {
    // SaveMap is given only a file name and writes the map the game holds, so the level has to be
    // put there first.
    world::PutLevelSourceInMap(level);
    world::SaveMap(scratchName);
    std::vector<uint8_t> bytes = platform::ReadWholeFile(scratchName, kMostSourceBytes);
    platform::RemoveFile(scratchName);
    return bytes;
}

std::string LevelSourceText(const world::LevelSource& level) { return world::WriteLevelSource(level); }

// Tries the narrowest place first: a cell, then a screen, then the first end tile when the text is
// about reaching the end. A text that fits none of these stays a report on the level.
CheckReport PlaceReport(const std::string& text, const world::LevelSource& level) {
    CheckReport report{text, ReportPlace::Level, {}};
    // A border-column target is about the cell it changes: the second named.
    bool aboutTarget = text.find("border column") != std::string::npos;
    int wanted = aboutTarget ? 2 : 1;
    for (std::size_t at = text.find("column "); at != std::string::npos; at = text.find("column ", at + 1)) {
        world::MapPosition p;
        // The count drops only for a full position, because && skips --wanted when ReadPosition
        // fails. With wanted at 2 the first position lowers it to 1 and the second to 0; if too
        // few are found, the search goes on to the screen.
        if (ReadPosition(text, at, p) && --wanted == 0) {
            report.Place = ReportPlace::Cell;
            report.Where = p;
            return report;
        }
    }
    int s = 0, b = 0;
    std::size_t screen = text.find("screen ");
    // Screens count from 1 and bands from 0, and the band must exist in this level. Only the first
    // "screen " in the text is tried.
    if (screen != std::string::npos && std::sscanf(text.c_str() + screen, "screen %d of band %d", &s, &b) == 2 &&
        s >= 1 && s <= world::kScreensPerBand && b >= 0 && b < level.BandCount) {
        report.Place = ReportPlace::Screen;
        report.Where = {0, 0, static_cast<uint8_t>(s), static_cast<uint8_t>(b)};
        return report;
    }
    // An end out of reach: the first end tile, where the designer looks.
    if (text.find("end-of-level tile can be reached") != std::string::npos) {
        for (int band = 0; band < level.BandCount; ++band) {
            for (int column = 0; column < world::kBandColumns; ++column) {
                for (int row = 0; row < world::kScreenTileRows; ++row) {
                    if (level.Bands[band][static_cast<std::size_t>(column * world::kColumnBytes + row)] !=
                        world::kTileLevelEnd) {
                        continue;
                    }
                    // Neighbouring screens share a border column, so each screen advances by one
                    // column less than its width. With a width of W, column W - 1 gives screen 1,
                    // column W - 1, and column W gives screen 2, column 1. A shared column is thus
                    // named as the right edge of the earlier screen.
                    int screenColumn = column == 0 ? 1 : (column - 1) / (world::kScreenTileColumns - 1) + 1;
                    report.Place = ReportPlace::Cell;
                    report.Where = {
                        static_cast<uint8_t>(column - (screenColumn - 1) * (world::kScreenTileColumns - 1)),
                        static_cast<uint8_t>(row), static_cast<uint8_t>(screenColumn), static_cast<uint8_t>(band)};
                    return report;
                }
            }
        }
    }
    return report;
}

std::string ReportsJson(const std::vector<CheckReport>& reports) {
    nlohmann::json list = nlohmann::json::array();
    for (const CheckReport& r : reports) {
        list.push_back({{"text", r.Text},
                        {"place", PlaceName(r.Place)},
                        {"column", r.Where.Column},
                        {"row", r.Where.Row},
                        {"screen", r.Where.ScreenColumn},
                        {"band", r.Where.Band}});
    }
    return list.dump();
}

std::vector<PaletteEntry> Palette(int spriteCount) {
    std::map<int, std::string> names;
    // emplace keeps the name already present, so the legend must be entered first for its names to
    // win over those in MoreNames.
    for (const world::LegendEntry& e : world::DefaultLegend()) names.emplace(e.Code, e.Name);
    for (const auto& [code, name] : MoreNames()) names.emplace(code, name);
    std::vector<PaletteEntry> palette;
    // Sprite numbers start at 1 and code 0 has none, hence <=: with 40 sprites the codes tried are
    // 0 to 40. The stop at 256 keeps the cast to a byte from wrapping back to 0.
    for (int code = 0; code <= spriteCount && code < 256; ++code) {
        auto c = static_cast<uint8_t>(code);
        if (checker::IsMonsterFrameCode(c)) continue;
        auto it = names.find(code);
        palette.push_back({c, it == names.end() ? "scenery" : it->second, world::IsMonsterTile(c)});
    }
    return palette;
}

std::string PaletteJson(const std::vector<PaletteEntry>& palette) {
    nlohmann::json list = nlohmann::json::array();
    for (const PaletteEntry& p : palette) {
        list.push_back({{"code", p.Code}, {"name", p.Name}, {"kind", p.Monster ? "monster" : "tile"}});
    }
    return list.dump();
}

std::vector<CheckReport> CheckLevel(const world::LevelSource& level) {
    // CheckLoadedLevel is not given a level; it works on the map the game holds, so this call must
    // precede it. PlaceReport gets the same level, so the tiles it searches are those that were
    // checked.
    world::PutLevelSourceInMap(level);
    std::vector<std::string> problems;
    checker::CheckLoadedLevel(problems);
    std::vector<CheckReport> reports;
    for (const std::string& p : problems) reports.push_back(PlaceReport(p, level));
    return reports;
}

}  // namespace jex::editor
