// Writing a level as a Tiled map and reading one back, as XML (.tmx) or
// JSON (.tmj). Both readers fill one plain record of what Tiled saved; one
// conversion makes the level of it and says what does not fit.
#include "tools/tiled_map.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/runtime.h"
#include "tools/xml_reader.h"
#include "world/tile_codes.h"

using namespace jex::world;

namespace {

// Column kScreenStep of one screen is therefore the same map column as column 0 of the next.
// CellOfPosition and LevelFromTiled::End both depend on this step.
constexpr int kScreenStep = kScreenTileColumns - 1;  // neighbouring screens share a column
constexpr int kSecretRow = kColumnBytes - 1;         // the 17th byte row, which no screen shows
// Written as the object layer's name and looked for by both readers. Object layers with another
// name are passed over without an error.
constexpr const char* kLinksLayer = "links";
// The messages in FillBand spell this name out again, so a change has to be made there as well.
constexpr const char* kRowProperty = "row 16";
// The two writers use the literal words "key" and "target", so a change to these two constants
// alone would break the way back.
constexpr const char* kKeyProperty = "key";
constexpr const char* kTargetProperty = "target";
// The bits of a Tiled tile id that flip or rotate the tile.
constexpr uint32_t kTiledFlipBits = 0xF0000000u;
// Used for ids that are written; both writers also state it as a literal 1 in the tileset. Reading
// goes by the document's own first id instead, since Tiled may have saved another.
constexpr uint32_t kFirstGid = 1;

// ---- what Tiled saved --------------------------------------------------------

struct TiledLayer {
    // The name decides which band the layer is; its place in the file does not matter.
    std::string Name;
    // As saved, row by row over the whole map: 0 is no tile, and flip bits are still in place. The
    // readers do not compare the length with the map's size; BandLayers does.
    std::vector<uint32_t> Gids;
    // Values are kept as text whatever type Tiled gave them, so that the conversion need not know
    // which format was read.
    std::map<std::string, std::string> Properties;
};

struct TiledObject {
    // Used just to name the object in messages; 0 when the file gives none.
    int Id = 0;
    // In pixels from the map's top left corner, possibly with fractions.
    double X = 0, Y = 0;
    std::vector<std::pair<double, double>> Points;  // relative to X, Y; empty for a point
    std::map<std::string, std::string> Properties;
};

struct TiledDocument {
    // Wide and signed, so odd sizes from a file can be held as they are and refused by
    // LevelFromTiled with a clear message.
    long long Width = 0, Height = 0, TileWidth = 0, TileHeight = 0;
    long long FirstGid = -1;  // of the first tileset; -1 when there is none
    std::vector<TiledLayer> Layers;
    // The objects of every layer named "links", in file order, which becomes the order of the
    // level's links.
    std::vector<TiledObject> Links;
    std::map<std::string, std::string> Properties;
};

// Being noreturn, it lets callers test for a missing element and then go on to use the pointer
// without an else.
[[noreturn]] void Fail(const std::string& file, const std::string& what) {
    jex::platform::RaiseRuntimeError(jex::platform::kReadFault, file, what);
}

// The whole text must be a number: for "12x" stoll stops after 2 of 3 characters, so it is
// refused. Space before the number is accepted, as stoll skips it, but space after it is not.
long long WholeNumber(const std::string& text, const std::string& what, const std::string& file) {
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        // Empty text and numbers too large for a long long arrive here; setting 0 sends them to
        // the same message as trailing characters.
        used = 0;
    }
    if (used == 0 || used != text.size()) Fail(file, what + " is \"" + text + "\", not a whole number");
    return value;
}

double RealNumber(const std::string& text, const std::string& what, const std::string& file) {
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stod also accepts words such as "inf" and "nan", which could not be turned into a tile cell
    // later, hence the test for a finite value.
    if (used == 0 || used != text.size() || !std::isfinite(value))
        Fail(file, what + " is \"" + text + "\", not a number");
    return value;
}

// Collects 6 bits per character and gives out a byte whenever 8 are there. "AQAAAA==" has six
// letters, so 36 bits: the bytes 1, 0, 0, 0, with 4 spare bits dropped at the end. GidsFromBytes
// makes the tile id 1 of them.
std::vector<uint8_t> Base64(const std::string& text, const std::string& what, const std::string& file) {
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        int v = c >= 'A' && c <= 'Z'   ? c - 'A'
                : c >= 'a' && c <= 'z' ? c - 'a' + 26
                : c >= '0' && c <= '9' ? c - '0' + 52
                : c == '+'             ? 62
                : c == '/'             ? 63
                                       : -1;
        // Padding and white space add no bits. Tiled puts line breaks and indentation around the
        // data in a .tmx, so these must be skipped before the test for foreign characters.
        if (c == '=' || c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (v < 0) Fail(file, what + " is not Base64");
        // Older bits run off the top of the 32, which does no harm: no more than 7 are waiting
        // when the next 6 come in.
        bits = bits << 6 | static_cast<uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<uint8_t>(bits >> count));
        }
    }
    return out;
}

std::vector<uint32_t> GidsFromBytes(const std::vector<uint8_t>& bytes, const std::string& what,
                                    const std::string& file) {
    if (bytes.size() % 4) Fail(file, what + " does not hold whole tile ids");
    std::vector<uint32_t> gids(bytes.size() / 4);
    for (std::size_t i = 0; i < gids.size(); ++i) {
        // The ids are stored lowest byte first. Building them from shifts gives the same result on
        // any machine.
        gids[i] = static_cast<uint32_t>(bytes[4 * i]) | static_cast<uint32_t>(bytes[4 * i + 1]) << 8 |
                  static_cast<uint32_t>(bytes[4 * i + 2]) << 16 | static_cast<uint32_t>(bytes[4 * i + 3]) << 24;
    }
    return gids;
}

// An empty name means uncompressed data and passes. Both readers call this before decoding,
// because compressed bytes would otherwise be read as meaningless tile ids.
void RefuseCompression(const std::string& compression, const std::string& what, const std::string& file) {
    if (!compression.empty()) {
        Fail(file, what + " is compressed (" + compression +
                       "): save the map with the layer format CSV or Base64 (uncompressed)");
    }
}

// ---- .tmx ------------------------------------------------------------------

std::map<std::string, std::string> XmlProperties(const XmlElement& e) {
    std::map<std::string, std::string> out;
    // An element without properties gives an empty map, so callers need not tell the two cases
    // apart. If a name occurs twice, the later value replaces the earlier.
    if (const XmlElement* props = e.Child("properties")) {
        for (const XmlElement* p : props->ChildrenNamed("property")) {
            // A long long text property is saved as the element's text.
            out[p->Attribute("name")] = p->Attributes.count("value") ? p->Attribute("value") : p->Text;
        }
    }
    return out;
}

// Collects the parts a level needs and checks their form as it goes. Whether they make up a level
// is left to LevelFromTiled, so that both formats are judged by the same rules.
TiledDocument ReadXmlDocument(std::string_view text, const std::string& file) {
    auto root = ParseXml(text, file);
    if (root->Name != "map") Fail(file, "not a Tiled map: its first element is <" + root->Name + ">, not <map>");
    TiledDocument doc;
    doc.Width = WholeNumber(root->Attribute("width"), "the map's width", file);
    doc.Height = WholeNumber(root->Attribute("height"), "the map's height", file);
    doc.TileWidth = WholeNumber(root->Attribute("tilewidth"), "the map's tile width", file);
    doc.TileHeight = WholeNumber(root->Attribute("tileheight"), "the map's tile height", file);
    // Tiled saves an infinite map in chunks with positions of their own, which the reading of one
    // full grid per layer below could not take.
    if (root->Attribute("infinite", "0") != "0") Fail(file, "the map is infinite: a level is a fixed size");
    doc.Properties = XmlProperties(*root);
    // The first tileset alone counts. Tiles from a second one have ids beyond the level's codes,
    // or fall among them by number.
    if (const XmlElement* ts = root->Child("tileset")) {
        doc.FirstGid = WholeNumber(ts->Attribute("firstgid"), "the tileset's first id", file);
    }
    // Walked in file order. Elements not named here, such as image layers, are skipped.
    for (const auto& child : root->Children) {
        if (child->Name == "layer") {
            TiledLayer layer;
            layer.Name = child->Attribute("name");
            layer.Properties = XmlProperties(*child);
            const XmlElement* data = child->Child("data");
            std::string what = "the data of layer \"" + layer.Name + "\"";
            if (!data) Fail(file, "layer \"" + layer.Name + "\" has no data");
            std::string encoding = data->Attribute("encoding");
            if (encoding == "csv") {
                std::stringstream in(data->Text);
                std::string word;
                while (std::getline(in, word, ',')) {
                    // Rows end in a comma and a line break, so the first entry of the next row
                    // arrives as "\n5" and has to be trimmed to "5". An entry with nothing but
                    // white space is an error, as a lost tile would shift all those after it.
                    std::size_t a = word.find_first_not_of(" \t\r\n"), b = word.find_last_not_of(" \t\r\n");
                    if (a == std::string::npos) Fail(file, what + " has an empty entry");
                    long long v =
                        WholeNumber(word.substr(a, b - a + 1), "a tile id of layer \"" + layer.Name + "\"", file);
                    // Ids fill the whole 32 bits, as the flip bits sit at the top. Those are let
                    // through here and refused in Code, which can say where the tile is.
                    if (v < 0 || v > 0xFFFFFFFFll) Fail(file, what + " holds the tile id " + std::to_string(v));
                    layer.Gids.push_back(static_cast<uint32_t>(v));
                }
            } else if (encoding == "base64") {
                RefuseCompression(data->Attribute("compression"), what, file);
                layer.Gids = GidsFromBytes(Base64(data->Text, what, file), what, file);
            } else if (encoding.empty()) {
                // Without an encoding every tile is an element of its own, and one without a gid
                // is an empty cell.
                for (const XmlElement* tile : data->ChildrenNamed("tile")) {
                    long long v = WholeNumber(tile->Attribute("gid", "0"),
                                              "a tile id of layer \"" + layer.Name + "\"", file);
                    layer.Gids.push_back(static_cast<uint32_t>(v));
                }
            } else {
                Fail(file, what + " has the unknown encoding \"" + encoding + "\"");
            }
            doc.Layers.push_back(std::move(layer));
        } else if (child->Name == "objectgroup" && child->Attribute("name") == kLinksLayer) {
            // Only the links layer gets here. Objects are read in full even if just one of their
            // two ends turns out to be usable.
            for (const XmlElement* o : child->ChildrenNamed("object")) {
                TiledObject obj;
                obj.Id = static_cast<int>(WholeNumber(o->Attribute("id", "0"), "an object's id", file));
                std::string what = "object " + std::to_string(obj.Id) + " of the links";
                obj.X = RealNumber(o->Attribute("x", "0"), what + "'s x", file);
                obj.Y = RealNumber(o->Attribute("y", "0"), what + "'s y", file);
                obj.Properties = XmlProperties(*o);
                const XmlElement* line = o->Child("polyline");
                // A closed shape is accepted like a line; End uses its first and last points.
                if (!line) line = o->Child("polygon");
                if (line) {
                    // The points are pairs parted by spaces, such as "0,0 48,0", and are relative
                    // to the object's x and y.
                    std::stringstream in(line->Attribute("points"));
                    std::string pair;
                    while (in >> pair) {
                        std::size_t comma = pair.find(',');
                        if (comma == std::string::npos)
                            Fail(file, what + " has a malformed point \"" + pair + "\"");
                        obj.Points.emplace_back(RealNumber(pair.substr(0, comma), what + "'s point", file),
                                                RealNumber(pair.substr(comma + 1), what + "'s point", file));
                    }
                }
                doc.Links.push_back(std::move(obj));
            }
        } else if (child->Name == "group") {
            // Layers inside a group are not children of the map element and would be missed by
            // this loop, so the map is refused rather than read without them.
            Fail(file, "the map has a group layer (\"" + child->Attribute("name") +
                           "\"): keep the bands and the links at the top");
        }
    }
    return doc;
}

// ---- .tmj ------------------------------------------------------------------

using Json = nlohmann::json;

// Strings come without their quotes and other values as JSON writes them, so the number 4 becomes
// "4", just as the XML reader would deliver it.
std::string JsonText(const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

std::map<std::string, std::string> JsonProperties(const Json& e) {
    std::map<std::string, std::string> out;
    if (e.contains("properties") && e["properties"].is_array()) {
        for (const Json& p : e["properties"]) {
            // Entries without a name or a value are passed over, not reported.
            if (p.is_object() && p.contains("name") && p.contains("value"))
                out[JsonText(p["name"])] = JsonText(p["value"]);
        }
    }
    return out;
}

// A fallback below 0, as by default, means that the key is required. Where a fallback is given, it
// covers a missing key only: a value of the wrong type still fails.
long long JsonWhole(const Json& e, const char* key, const std::string& what, const std::string& file,
                    long long fallback = -1) {
    if (!e.contains(key)) {
        if (fallback >= 0) return fallback;
        Fail(file, what + " is missing");
    }
    // A number written as 30.0 is a real number to the JSON library and is refused, even though
    // its value is whole.
    if (!e[key].is_number_integer()) Fail(file, what + " is not a whole number");
    return e[key].get<long long>();
}

double JsonReal(const Json& e, const char* key, const std::string& what, const std::string& file) {
    // A missing coordinate counts as 0, the same default the XML reader uses.
    if (!e.contains(key)) return 0;
    if (!e[key].is_number()) Fail(file, what + " is not a number");
    return e[key].get<double>();
}

TiledDocument ReadJsonDocument(std::string_view text, const std::string& file) {
    // With exceptions switched off, broken text comes back as a discarded value, which the next
    // line turns into the tool's own error naming the file.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) Fail(file, "not JSON that can be read");
    // The test for an object has to come first, since value() throws on anything else.
    if (!root.is_object() || root.value("type", "") != "map")
        Fail(file, "not a Tiled map (its type is not \"map\")");
    TiledDocument doc;
    doc.Width = JsonWhole(root, "width", "the map's width", file);
    doc.Height = JsonWhole(root, "height", "the map's height", file);
    doc.TileWidth = JsonWhole(root, "tilewidth", "the map's tile width", file);
    doc.TileHeight = JsonWhole(root, "tileheight", "the map's tile height", file);
    if (root.value("infinite", false)) Fail(file, "the map is infinite: a level is a fixed size");
    doc.Properties = JsonProperties(root);
    // Without a tileset FirstGid keeps its -1, and LevelFromTiled::Make reports that.
    if (root.contains("tilesets") && root["tilesets"].is_array() && !root["tilesets"].empty()) {
        doc.FirstGid = JsonWhole(root["tilesets"][0], "firstgid", "the tileset's first id", file);
    }
    if (!root.contains("layers") || !root["layers"].is_array()) Fail(file, "the map has no layers");
    // Follows the same path as the XML reader: tile layers are gathered, the links layer is read,
    // a group is refused and other kinds are skipped.
    for (const Json& l : root["layers"]) {
        std::string type = l.value("type", "");
        std::string name = l.contains("name") ? JsonText(l["name"]) : "";
        if (type == "tilelayer") {
            TiledLayer layer;
            layer.Name = name;
            layer.Properties = JsonProperties(l);
            std::string what = "the data of layer \"" + name + "\"";
            if (!l.contains("data")) Fail(file, "layer \"" + name + "\" has no data");
            if (l["data"].is_array()) {
                for (const Json& v : l["data"]) {
                    // The parser marks whole numbers from 0 up as unsigned, so this one test keeps
                    // out negative numbers, fractions and text; the second keeps the value within
                    // 32 bits before it is narrowed.
                    if (!v.is_number_unsigned() || v.get<unsigned long long>() > 0xFFFFFFFFul) {
                        Fail(file, what + " holds " + v.dump() + ", not a tile id");
                    }
                    layer.Gids.push_back(v.get<uint32_t>());
                }
            } else if (l["data"].is_string() && l.value("encoding", "") == "base64") {
                RefuseCompression(l.value("compression", ""), what, file);
                layer.Gids = GidsFromBytes(Base64(l["data"].get<std::string>(), what, file), what, file);
            } else {
                Fail(file, what + " is neither a list of tile ids nor Base64");
            }
            doc.Layers.push_back(std::move(layer));
        } else if (type == "objectgroup" && name == kLinksLayer && l.contains("objects") &&
                   l["objects"].is_array()) {
            for (const Json& o : l["objects"]) {
                TiledObject obj;
                // The fallback 0 makes the id optional, as it matters to messages alone.
                obj.Id = static_cast<int>(JsonWhole(o, "id", "an object's id", file, 0));
                std::string what = "object " + std::to_string(obj.Id) + " of the links";
                obj.X = JsonReal(o, "x", what + "'s x", file);
                obj.Y = JsonReal(o, "y", what + "'s y", file);
                obj.Properties = JsonProperties(o);
                // If neither key is there, the test below fails and Points stays empty, which
                // marks the object as a plain point.
                const char* lineKey = o.contains("polyline") ? "polyline" : "polygon";
                if (o.contains(lineKey) && o[lineKey].is_array()) {
                    for (const Json& p : o[lineKey]) {
                        obj.Points.emplace_back(JsonReal(p, "x", what + "'s point", file),
                                                JsonReal(p, "y", what + "'s point", file));
                    }
                }
                doc.Links.push_back(std::move(obj));
            }
        } else if (type == "group") {
            Fail(file, "the map has a group layer (\"" + name + "\"): keep the bands and the links at the top");
        }
    }
    return doc;
}

// ---- Tiled's map as a level -----------------------------------------------------

struct Cell {
    // In tiles over the whole map, counted from 0 at the top left. Signed, so that a point drawn
    // left of or above the map keeps a negative cell and can be refused.
    long long X, Y;
    // Needed by End, which compares the drawn cell with the saved one.
    bool operator==(const Cell&) const = default;
};

// Screens are counted from 1 and bands from 0. Because neighbours share a column, column
// kScreenStep on screen 1 and column 0 on screen 2 give the same cell. The way back is therefore
// not unique, which is why the writers save the position as text too.
Cell CellOfPosition(const MapPosition& p) {
    return {(p.ScreenColumn - 1LL) * kScreenStep + p.Column,
            static_cast<long long>(p.Band) * kScreenTileRows + p.Row};
}

// The order is column, row, screen, band, and ParsePosition has to read it the same way. The
// position that LinkName calls the start is written "0 0 1 0".
std::string PositionText(const MapPosition& p) {
    return std::to_string(p.Column) + " " + std::to_string(p.Row) + " " + std::to_string(p.ScreenColumn) + " " +
           std::to_string(p.Band);
}

// Reads back what PositionText wrote, with any amount of space between the numbers. Just the count
// and the byte range are checked here, not whether the position lies on the map.
MapPosition ParsePosition(const std::string& text, const std::string& what, const std::string& file) {
    std::stringstream in(text);
    std::vector<long long> v;
    std::string word;
    while (in >> word) v.push_back(WholeNumber(word, what, file));
    if (v.size() != 4) Fail(file, what + " is \"" + text + "\", not four numbers: column row screen band");
    // Each part ends up in a uint8_t, so a larger number would wrap round to another position
    // without this test.
    for (long long n : v) {
        if (n < 0 || n > 255) Fail(file, what + " is \"" + text + "\": each number must be 0 to 255");
    }
    return {static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
            static_cast<uint8_t>(v[3])};
}

// Turns what either reader gathered into a level, or fails with a message that names the layer,
// tile or object at fault. Make is the single entry. It checks the sizes first, because the
// helpers compute indices from them and divide by them without testing again.
class LevelFromTiled {
public:
    // Keeps a reference to the document, not a copy, so the document has to outlive this object.
    LevelFromTiled(const TiledDocument& doc, std::string file) : doc_(doc), file_(std::move(file)) {}

    LevelSource Make() {
        // Comes before everything else: the cell counts in BandLayers and the indices in FillBand
        // assume this width.
        if (doc_.Width != kBandColumns) {
            Fail(file_, "the map is " + std::to_string(doc_.Width) + " tiles wide; a level is " +
                            std::to_string(kBandColumns));
        }
        // End divides pixel positions by these sizes.
        if (doc_.TileWidth <= 0 || doc_.TileHeight <= 0) Fail(file_, "the map's tiles have no size");
        // Catches the -1 of a map without a tileset, and also a first id of 0, which would collide
        // with the 0 that means no tile.
        if (doc_.FirstGid < 1) Fail(file_, "the map has no tileset");
        LevelSource level;
        std::vector<const TiledLayer*> bands = BandLayers();
        // The number of band layers sets the level's size, and the map's height must then agree
        // with it, not the other way round.
        level.BandCount = static_cast<int>(bands.size());
        if (doc_.Height != static_cast<long long>(level.BandCount) * kScreenTileRows) {
            Fail(file_, "the map is " + std::to_string(doc_.Height) + " tiles tall; a level of " +
                            std::to_string(level.BandCount) + " band(s) is " +
                            std::to_string(level.BandCount * kScreenTileRows));
        }
        // The property is optional, so a map without it is accepted. When it is there it must
        // match, which catches a band layer that was added or deleted in the editor by mistake.
        auto bandsProperty = doc_.Properties.find("bands");
        if (bandsProperty != doc_.Properties.end() &&
            WholeNumber(bandsProperty->second, "the map's property \"bands\"", file_) != level.BandCount) {
            Fail(file_, "the map's property \"bands\" says " + bandsProperty->second + " but it has " +
                            std::to_string(level.BandCount) + " band layers");
        }
        // Every band starts out as zeros, and the hidden row keeps them when its layer has no "row
        // 16" property.
        level.Bands.assign(static_cast<std::size_t>(level.BandCount), Band{});
        for (int b = 0; b < level.BandCount; ++b) FillBand(level.Bands[b], b, bands);
        for (const TiledObject& o : doc_.Links) level.Links.push_back(LinkOf(o, level.BandCount));
        // Links are counted after conversion, so a link that is wrong in itself is reported before
        // there being too many.
        if (level.Links.size() > static_cast<std::size_t>(kMaxLinks)) {
            Fail(file_, "the map has " + std::to_string(level.Links.size()) + " links; a level holds at most " +
                            std::to_string(kMaxLinks));
        }
        return level;
    }

private:
    // The layers "band 0" to "band N-1", in band order.
    std::vector<const TiledLayer*> BandLayers() const {
        // Keyed by band number, so the order of the layers in the file is of no account. The
        // pointers lead into doc_.Layers, which does not change meanwhile.
        std::map<int, const TiledLayer*> byBand;
        for (const TiledLayer& l : doc_.Layers) {
            int band = -1;
            if (l.Name.rfind("band ", 0) == 0) {
                std::string number = l.Name.substr(5);
                // Allowing two digits at most means that stoi cannot overflow on a long name.
                if (!number.empty() && number.size() <= 2 &&
                    number.find_first_not_of("0123456789") == std::string::npos) {
                    band = std::stoi(number);
                }
            }
            if (band < 0 || band >= kMaxBands) {
                Fail(file_,
                     "tile layer \"" + l.Name + "\" is not a band: name the layers \"band 0\", \"band 1\", ...");
            }
            // emplace leaves an earlier entry in place and reports false. "band 3" and "band 03"
            // give the same number, so they clash here too.
            if (!byBand.emplace(band, &l).second) Fail(file_, "two tile layers are named \"" + l.Name + "\"");
            std::size_t cells = static_cast<std::size_t>(doc_.Width) * static_cast<std::size_t>(doc_.Height);
            // After this, FillBand can index any cell of the map in the layer without a test of
            // its own.
            if (l.Gids.size() != cells) {
                Fail(file_, "layer \"" + l.Name + "\" holds " + std::to_string(l.Gids.size()) +
                                " tiles, not the map's " + std::to_string(cells));
            }
        }
        int count = static_cast<int>(byBand.size());
        if (count == 0) Fail(file_, "the map has no tile layer \"band 0\"");
        if (count != 1 && count != 4 && count != 8 && count != 12) {
            Fail(file_, "the map has " + std::to_string(count) + " band layers; a level has 1, 4, 8 or 12");
        }
        std::vector<const TiledLayer*> out;
        // The layers must be numbered without gaps. With bands 0, 1, 2 and 4 the count of 4 is
        // allowed, but the search for band 3 fails here.
        for (int b = 0; b < count; ++b) {
            auto it = byBand.find(b);
            if (it == byBand.end()) Fail(file_, "the map has no tile layer \"band " + std::to_string(b) + "\"");
            out.push_back(it->second);
        }
        return out;
    }

    // Translates one saved id into the level's code for it; x and y serve just to tell the user
    // where a bad tile is.
    uint8_t Code(uint32_t gid, const TiledLayer& layer, long long x, long long y) const {
        std::string where =
            " in layer \"" + layer.Name + "\" at x " + std::to_string(x) + ", y " + std::to_string(y);
        // Tested before the range, since an id with these high bits would otherwise be reported as
        // foreign to the tileset, which would not help to find the cause.
        if (gid & kTiledFlipBits)
            Fail(file_, "a flipped or rotated tile" + where + ": the game draws tiles as they are");
        if (gid == 0) return kTileEmpty;
        // Worked out in a signed type so that an id below the first one becomes negative and is
        // caught. With a first id of 1, the id 8 is code 7.
        long long code = static_cast<long long>(gid) - doc_.FirstGid;
        if (code < 0 || code >= kTiledTileCount) {
            Fail(file_, "the tile id " + std::to_string(gid) + where + " is not of the level's tileset");
        }
        return static_cast<uint8_t>(code);
    }

    // A layer covers the whole map, yet just the rows of its own band may hold tiles. Those are
    // copied into the band, and a tile in other rows is an error because it would otherwise vanish
    // from the level.
    void FillBand(Band& band, int b, const std::vector<const TiledLayer*>& layers) const {
        for (long long y = 0; y < doc_.Height; ++y) {
            for (long long x = 0; x < doc_.Width; ++x) {
                std::size_t i = static_cast<std::size_t>(y * doc_.Width + x);
                const TiledLayer& layer = *layers[b];
                if (y / kScreenTileRows == b) {
                    // The map is stored row by row, a band column by column with kColumnBytes
                    // bytes to each. With 17 bytes, the tile at x 2 in the band's row 3 goes to
                    // byte 2 * 17 + 3 = 37.
                    band[static_cast<std::size_t>(x * kColumnBytes + y % kScreenTileRows)] =
                        Code(layer.Gids[i], layer, x, y);
                } else if (layer.Gids[i] != 0) {
                    Fail(file_, "layer \"" + layer.Name + "\" has a tile at x " + std::to_string(x) + ", y " +
                                    std::to_string(y) + ", in the rows of band " +
                                    std::to_string(y / kScreenTileRows) + ": draw each band in its own layer");
                }
            }
        }
        // No drawn row holds the hidden bytes, so they travel as a list in a property. A missing
        // property is normal and means all zeros.
        auto row = layers[b]->Properties.find(kRowProperty);
        if (row == layers[b]->Properties.end()) return;
        std::stringstream in(row->second);
        std::string word;
        long long column = 0;
        std::string what = "the property \"row 16\" of layer \"" + layers[b]->Name + "\"";
        while (std::getline(in, word, ',')) {
            long long v = WholeNumber(word, what + "'s entry", file_);
            // The column is tested before the byte is stored, so an entry too many fails instead
            // of being written past the band's end.
            if (v < 0 || v > 255 || column >= kBandColumns) Fail(file_, what + " is not 121 codes from 0 to 255");
            band[static_cast<std::size_t>(column++ * kColumnBytes + kSecretRow)] = static_cast<uint8_t>(v);
        }
        // Catches a list that is too short; the loop has already refused one that is too long.
        if (column != kBandColumns) Fail(file_, what + " is not 121 codes from 0 to 255");
    }

    // Finds one end of a link from two sources: the drawing, which the user can move, and the
    // saved property, which also knows the screen. The property is used if it names the cell that
    // is drawn, or if nothing is drawn for this end. Otherwise the end was moved, and the position
    // is worked out from the drawing.
    MapPosition End(const TiledObject& o, bool target, int bandCount) const {
        std::string what = "link object " + std::to_string(o.Id) + "'s " + (target ? "target" : "key");
        auto property = o.Properties.find(target ? kTargetProperty : kKeyProperty);
        std::optional<Cell> drawn;
        double px = o.X, py = o.Y;
        if (!o.Points.empty()) {
            // The line runs from key to target. Points added in between bend it on the screen but
            // have no effect on the link.
            const auto& p = target ? o.Points.back() : o.Points.front();
            px += p.first;
            py += p.second;
        }
        // A plain point marks the key. Its target is then not drawn at all and has to come from
        // the property.
        if (!o.Points.empty() || !target) {
            // With tiles 16 pixels wide, x 40 lies in cell 2. Rounding down matters to the left of
            // the map: -3 becomes cell -1 and is refused below, where cutting off the fraction
            // would have made it cell 0.
            drawn = Cell{static_cast<long long>(std::floor(px / static_cast<double>(doc_.TileWidth))),
                         static_cast<long long>(std::floor(py / static_cast<double>(doc_.TileHeight)))};
        }
        if (property != o.Properties.end()) {
            MapPosition p = ParsePosition(
                property->second,
                "the property \"" + property->first + "\" of link object " + std::to_string(o.Id), file_);
            // Comparing cells, not positions, keeps the choice between two screens that share a
            // border column. An arrow nobody moved thus returns exactly the position that was
            // written.
            if (!drawn || CellOfPosition(p) == *drawn) return p;
        }
        // Can be reached for a target alone, since the key always has at least the object's own x
        // and y.
        if (!drawn) Fail(file_, what + " is neither drawn nor given as a property");
        // Applies to drawn ends, and has to precede the narrowing to bytes below.
        if (drawn->X < 0 || drawn->X >= kBandColumns || drawn->Y < 0 || drawn->Y >= bandCount * kScreenTileRows) {
            Fail(file_, what + " lies outside the map");
        }
        // On a shared border column, the screen to its left.
        int screen = drawn->X == 0 ? 1 : static_cast<int>((drawn->X - 1) / kScreenStep) + 1;
        return {static_cast<uint8_t>(drawn->X - (screen - 1) * kScreenStep),
                static_cast<uint8_t>(drawn->Y % kScreenTileRows), static_cast<uint8_t>(screen),
                static_cast<uint8_t>(drawn->Y / kScreenTileRows)};
    }

    // Both ends are read from the same object, the key first, so if both are wrong the key is the
    // one reported.
    Link LinkOf(const TiledObject& o, int bandCount) const {
        return {End(o, false, bandCount), End(o, true, bandCount)};
    }

    const TiledDocument& doc_;
    std::string file_;
};

// ---- writing -------------------------------------------------------------------

std::string Escape(const std::string& s) {
    std::string out;
    // Every character is looked at once, so the "&" of an entity just written is not escaped
    // again. The single quote can stay, as the attributes are written in double quotes. The
    // tileset's image name is the one value that needs this; the rest are numbers and fixed words.
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

long long Height(const LevelSource& level) { return static_cast<long long>(level.BandCount) * kScreenTileRows; }

// The reverse of Code and of the copy in FillBand: code 7 is written as 8, and the empty tile as
// 0, so that Tiled shows nothing there.
uint32_t GidAt(const LevelSource& level, int b, long long x, long long y) {
    // Rows of the other bands are written as 0 in this layer, which is just what FillBand demands
    // when the map is read back.
    if (y / kScreenTileRows != b) return 0;
    uint8_t code = level.Bands[b][static_cast<std::size_t>(x * kColumnBytes + y % kScreenTileRows)];
    return code == kTileEmpty ? 0 : kFirstGid + code;
}

// The hidden row as text, empty when it is all zero (as nearly always).
std::string SecretRow(const Band& band) {
    std::string out;
    // An empty result tells the writers to leave the property out. FillBand then finds none and
    // keeps its zeros, so nothing is lost on the way.
    bool any = false;
    for (int x = 0; x < kBandColumns; ++x) {
        uint8_t v = band[static_cast<std::size_t>(x * kColumnBytes + kSecretRow)];
        any = any || v != 0;
        out += (x ? "," : "") + std::to_string(v);
    }
    return any ? out : "";
}

struct Arrow {
    long long X, Y, Dx, Dy;  // pixels: the key cell's centre, and to the target's
};

// With tiles of 16 x 16, a key in cell (2, 3) and a target in cell (5, 3) give x 40, y 56 and an
// arrow of 48, 0. Reading it back, 40 / 16 and 88 / 16 round down to cells 2 and 5. Starting from
// the centre keeps both ends well inside their cells.
Arrow ArrowOf(const Link& l, const TiledTileset& ts) {
    Cell k = CellOfPosition(l.Key), t = CellOfPosition(l.Target);
    long long x = k.X * ts.TileWidth + ts.TileWidth / 2, y = k.Y * ts.TileHeight + ts.TileHeight / 2;
    return {x, y, (t.X - k.X) * ts.TileWidth, (t.Y - k.Y) * ts.TileHeight};
}

// A label for the user of the editor; neither reader looks at an object's name.
const char* LinkName(const Link& l) { return l.Key == MapPosition{0, 0, 1, 0} ? "start" : "link"; }

// Rounded up like the rows in WriteTileset, because the stated picture height has to match the
// picture that was written.
int ImageRows(const TiledTileset& ts) { return (kTiledTileCount + ts.Columns - 1) / ts.Columns; }

}  // namespace

// Builds the whole document as one string, in the shape ReadXmlDocument expects. TiledMapJson
// below says the same in JSON, so a change to what is saved belongs in both writers and both
// readers.
std::string TiledMapXml(const LevelSource& level, const TiledTileset& ts) {
    std::string o;
    long long height = Height(level);
    int objects = static_cast<int>(level.Links.size());
    o += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Ids are given in order: with 4 bands the layers are 1 to 4, the links layer is 5, and the
    // next free id is 6. Objects are numbered from 1 in the same way.
    o += "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" +
         std::to_string(kBandColumns) + "\" height=\"" + std::to_string(height) + "\" tilewidth=\"" +
         std::to_string(ts.TileWidth) + "\" tileheight=\"" + std::to_string(ts.TileHeight) +
         "\" infinite=\"0\" nextlayerid=\"" + std::to_string(level.BandCount + 2) + "\" nextobjectid=\"" +
         std::to_string(objects + 1) + "\">\n";
    // Lets Make notice on the way back that a band layer has gone missing or been added.
    o += " <properties>\n  <property name=\"bands\" type=\"int\" value=\"" + std::to_string(level.BandCount) +
         "\"/>\n </properties>\n";
    // The first id written here must equal kFirstGid, which GidAt adds to every code.
    o += " <tileset firstgid=\"1\" name=\"sprites\" tilewidth=\"" + std::to_string(ts.TileWidth) +
         "\" tileheight=\"" + std::to_string(ts.TileHeight) + "\" tilecount=\"" + std::to_string(kTiledTileCount) +
         "\" columns=\"" + std::to_string(ts.Columns) + "\">\n";
    o += "  <image source=\"" + Escape(ts.Image) + "\" width=\"" + std::to_string(ts.Columns * ts.TileWidth) +
         "\" height=\"" + std::to_string(ImageRows(ts) * ts.TileHeight) + "\"/>\n </tileset>\n";
    for (int b = 0; b < level.BandCount; ++b) {
        o += " <layer id=\"" + std::to_string(b + 1) + "\" name=\"band " + std::to_string(b) + "\" width=\"" +
             std::to_string(kBandColumns) + "\" height=\"" + std::to_string(height) + "\">\n";
        std::string row = SecretRow(level.Bands[b]);
        if (!row.empty()) {
            o += "  <properties>\n   <property name=\"" + std::string(kRowProperty) + "\" value=\"" + row +
                 "\"/>\n  </properties>\n";
        }
        o += "  <data encoding=\"csv\">\n";
        // Every layer is written over the full height of the map, as Tiled's layers are all the
        // size of the map.
        for (long long y = 0; y < height; ++y) {
            for (long long x = 0; x < kBandColumns; ++x) {
                o += std::to_string(GidAt(level, b, x, y));
                // Each entry but the very last has a comma after it, also at the end of a row. One
                // after the last would leave an entry of white space, which the reader refuses.
                if (x + 1 < kBandColumns || y + 1 < height) o += ',';
            }
            o += '\n';
        }
        o += "</data>\n </layer>\n";
    }
    // The links come after the bands, so Tiled draws the arrows on top of the tiles.
    o += " <objectgroup id=\"" + std::to_string(level.BandCount + 1) + "\" name=\"" + kLinksLayer + "\">\n";
    for (int i = 0; i < objects; ++i) {
        const Link& l = level.Links[static_cast<std::size_t>(i)];
        Arrow a = ArrowOf(l, ts);
        o += "  <object id=\"" + std::to_string(i + 1) + "\" name=\"" + LinkName(l) + "\" type=\"link\" x=\"" +
             std::to_string(a.X) + "\" y=\"" + std::to_string(a.Y) + "\">\n";
        // The line shows both ends, but on a shared border column it cannot say which screen is
        // meant; these two properties can.
        o += "   <properties>\n    <property name=\"key\" value=\"" + PositionText(l.Key) +
             "\"/>\n    <property name=\"target\" value=\"" + PositionText(l.Target) + "\"/>\n   </properties>\n";
        // A polyline is relative to its object, so it starts at 0,0 and the second point is the
        // distance to the target.
        o += "   <polyline points=\"0,0 " + std::to_string(a.Dx) + "," + std::to_string(a.Dy) +
             "\"/>\n  </object>\n";
    }
    o += " </objectgroup>\n</map>\n";
    return o;
}

std::string TiledMapJson(const LevelSource& level, const TiledTileset& ts) {
    using Ordered = nlohmann::ordered_json;
    long long height = Height(level);
    // The ordered form of the library's type keeps the keys as they are entered here; the plain
    // one would sort them by name.
    Ordered map;
    map["type"] = "map";
    map["version"] = "1.8";
    map["orientation"] = "orthogonal";
    map["renderorder"] = "right-down";
    map["width"] = kBandColumns;
    map["height"] = height;
    map["tilewidth"] = ts.TileWidth;
    map["tileheight"] = ts.TileHeight;
    map["infinite"] = false;
    // array() makes it explicit that this is a list holding one object; with nested braces alone
    // the library would have to guess.
    map["properties"] = Ordered::array({{{"name", "bands"}, {"type", "int"}, {"value", level.BandCount}}});
    map["tilesets"] = Ordered::array({{{"firstgid", 1},
                                       {"name", "sprites"},
                                       {"tilewidth", ts.TileWidth},
                                       {"tileheight", ts.TileHeight},
                                       {"tilecount", kTiledTileCount},
                                       {"columns", ts.Columns},
                                       {"image", ts.Image},
                                       {"imagewidth", ts.Columns * ts.TileWidth},
                                       {"imageheight", ImageRows(ts) * ts.TileHeight},
                                       {"margin", 0},
                                       {"spacing", 0}}});
    Ordered layers = Ordered::array();
    for (int b = 0; b < level.BandCount; ++b) {
        Ordered layer;
        layer["id"] = b + 1;
        layer["name"] = "band " + std::to_string(b);
        layer["type"] = "tilelayer";
        layer["x"] = 0;
        layer["y"] = 0;
        layer["width"] = kBandColumns;
        layer["height"] = height;
        layer["opacity"] = 1;
        layer["visible"] = true;
        std::string row = SecretRow(level.Bands[b]);
        // As in the XML, the hidden row is saved just when it holds something other than zeros.
        if (!row.empty())
            layer["properties"] = Ordered::array({{{"name", kRowProperty}, {"type", "string"}, {"value", row}}});
        Ordered data = Ordered::array();
        // One flat list, row by row, in the same order as the CSV of the other format and as the
        // index in FillBand.
        for (long long y = 0; y < height; ++y) {
            for (long long x = 0; x < kBandColumns; ++x) data.push_back(GidAt(level, b, x, y));
        }
        layer["data"] = std::move(data);
        layers.push_back(std::move(layer));
    }
    Ordered group;
    group["id"] = level.BandCount + 1;
    group["name"] = kLinksLayer;
    group["type"] = "objectgroup";
    group["draworder"] = "topdown";
    group["x"] = 0;
    group["y"] = 0;
    group["opacity"] = 1;
    group["visible"] = true;
    Ordered objects = Ordered::array();
    for (std::size_t i = 0; i < level.Links.size(); ++i) {
        const Link& l = level.Links[i];
        Arrow a = ArrowOf(l, ts);
        Ordered obj;
        obj["id"] = i + 1;
        obj["name"] = LinkName(l);
        obj["type"] = "link";
        obj["x"] = a.X;
        obj["y"] = a.Y;
        obj["width"] = 0;
        obj["height"] = 0;
        obj["rotation"] = 0;
        obj["visible"] = true;
        // The first point is the key's centre, the object's own position, and the second is
        // relative to it.
        obj["polyline"] = Ordered::array({{{"x", 0}, {"y", 0}}, {{"x", a.Dx}, {"y", a.Dy}}});
        obj["properties"] =
            Ordered::array({{{"name", "key"}, {"type", "string"}, {"value", PositionText(l.Key)}},
                            {{"name", "target"}, {"type", "string"}, {"value", PositionText(l.Target)}}});
        objects.push_back(std::move(obj));
    }
    group["objects"] = std::move(objects);
    // Added last for the same reason as in the XML: later layers are drawn over earlier ones.
    layers.push_back(std::move(group));
    map["layers"] = std::move(layers);
    map["nextlayerid"] = level.BandCount + 2;
    // Object ids run from 1 to the number of links, so this is the first one free for the editor.
    map["nextobjectid"] = level.Links.size() + 1;
    // An indent of 1 puts each tile id on a line of its own, which makes the file long but easy to
    // compare line by line.
    return map.dump(1) + "\n";
}

// Takes either format and gives back a complete level or fails; no partly filled level leaves it.
LevelSource ReadTiledMap(std::string_view text, const std::string& fileName) {
    // Skips white space and the three bytes of a UTF-8 byte order mark, which an editor may have
    // put at the start.
    std::size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    // A JSON map begins with a brace. Everything else, empty text included, goes to the XML
    // reader, which then has to report what is wrong.
    bool json = first != std::string_view::npos && text[first] == '{';
    TiledDocument doc = json ? ReadJsonDocument(text, fileName) : ReadXmlDocument(text, fileName);
    // The converter is a temporary that refers to doc, and its work is done before doc goes out of
    // scope.
    return LevelFromTiled(doc, fileName).Make();
}
