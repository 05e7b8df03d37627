// The Huffman reader walks the block's tree bit by bit, most significant bit
// first, 0 to the left; inner nodes are the values 0xF000 to 0xFFFF.
#include "world/huffman_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <queue>

#include "platform/runtime.h"

namespace jex::world {

namespace {

bool IsInner(uint16_t v) { return (v & 0xF000) == 0xF000; }
bool IsLeaf(uint16_t v) { return (v & 0xF000) == 0; }

uint16_t ReadWord(HuffmanReader& r) {
    uint16_t high = r.File.ReadByte();
    uint16_t low = r.File.ReadByte();
    return static_cast<uint16_t>(high << 8 | low);
}

[[noreturn]] void Refuse(const HuffmanReader& r, const std::string& why) {
    platform::RaiseRuntimeError(platform::kReadFault, r.File.Name(), "not a valid Huffman-coded file: " + why);
}

// Reads a subtree in pre-order and returns its node's index. The DOS reader
// trusted the file; here a tree that overflows the store, holds a value that
// is neither inner node nor leaf, or stops at the end of the file is refused.
uint16_t ReadTree(HuffmanReader& r) {
    if (r.File.AtEnd()) Refuse(r, "the code tree is cut short by the end of the file");
    if (r.NodeCount >= kMaxHuffmanNodes) {
        Refuse(r, "the code tree has more than " + std::to_string(kMaxHuffmanNodes) + " nodes");
    }
    uint16_t v = ReadWord(r);
    if (!IsInner(v) && !IsLeaf(v)) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", v);
        Refuse(r, std::string("node value 0x") + hex + " is neither an inner node nor a leaf");
    }
    uint16_t i = r.NodeCount++;
    r.Nodes[i].Value = v;
    if (IsInner(v)) {
        // The store's limit also bounds the depth of this recursion.
        uint16_t left = ReadTree(r);
        r.Nodes[i].Left = left;
        uint16_t right = ReadTree(r);
        r.Nodes[i].Right = right;
    }
    return i;
}

void StartBlock(HuffmanReader& r) {
    r.NodeCount = 0;
    ReadTree(r);
    r.Remaining = ReadWord(r);
    r.BitBuffer = r.File.ReadByte();
    r.BitIndex = 0;
}

// Closes the reader when OpenHuffman leaves early.
struct OpenGuard {
    HuffmanReader& Reader;
    bool Opened = false;
    ~OpenGuard() {
        if (!Opened) CloseHuffman(Reader);
    }
};

}  // namespace

HuffmanReader::~HuffmanReader() { CloseHuffman(*this); }

void OpenHuffman(HuffmanReader& r, std::string_view fileName) {
    r.File.Open(fileName);
    // A reader that fails to open is left closed, its tree released.
    OpenGuard guard{r};
    uint8_t magic[4];
    for (uint8_t& b : magic) b = r.File.ReadByte();
    if (magic[0] != 'H' || magic[1] != 'U' || magic[2] != 'F' || magic[3] != 'F') {
        platform::ConsoleLine("Not a Huffman coded file");
        throw platform::ProgramHalt{1};
    }
    platform::HeapReserve(kMaxHuffmanNodes * kHuffmanNodeBytes, "Huffman tree");
    r.Nodes.assign(kMaxHuffmanNodes, HuffmanNode{});
    r.Remaining = 0;
    r.BitIndex = 8;
    // A file of the magic alone holds no block: it is at its end at once.
    if (!r.File.AtEnd()) StartBlock(r);
    guard.Opened = true;
}

uint8_t ReadSymbol(HuffmanReader& r) {
    uint16_t node = 0;
    if (r.Nodes.empty()) return kReadPastEndByte;
    // A tree read with the checks above ends every path in a leaf, so this
    // walk ends; past the end of the file the bits read as those of 10.
    do {
        if (r.BitIndex == 8) {
            r.BitBuffer = r.File.ReadByte();
            r.BitIndex = 0;
        }
        bool bit = (r.BitBuffer & (0x80 >> r.BitIndex)) != 0;
        ++r.BitIndex;
        node = bit ? r.Nodes[node].Right : r.Nodes[node].Left;
    } while (!IsLeaf(r.Nodes[node].Value));
    uint8_t symbol = static_cast<uint8_t>(r.Nodes[node].Value & 0xFF);
    if (r.Remaining > 0) --r.Remaining;
    if (r.Remaining == 0 && !r.File.AtEnd()) StartBlock(r);
    return symbol;
}

std::string ReadHuffmanLine(HuffmanReader& r) {
    uint8_t ch = ReadSymbol(r);
    if (ch == 10 || ch == 13) ch = ReadSymbol(r);
    std::string line;
    // The test for the end comes before the append: a text whose last line
    // has no line break loses its last character, as on DOS.
    while (ch != 10 && ch != 13 && !HuffmanAtEnd(r)) {
        if (line.size() < kMaxLineLength) line.push_back(static_cast<char>(ch));
        ch = ReadSymbol(r);
    }
    return line;
}

bool HuffmanAtEnd(const HuffmanReader& r) { return r.Remaining == 0 && r.File.AtEnd(); }

void CloseHuffman(HuffmanReader& r) {
    r.File.Close();
    if (!r.Nodes.empty()) {
        r.Nodes.clear();
        platform::HeapRelease(kMaxHuffmanNodes * kHuffmanNodeBytes);
    }
    r.Remaining = 0;
}

// ---- Packing ------------------------------------------------------------------

namespace {

struct PackNode {
    uint16_t Value;  // a leaf's symbol, or 0xFFFF for an inner node
    int Left = -1;
    int Right = -1;
};

void PutWord(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v & 0xFF));
}

void PackBlock(std::string_view text, std::vector<uint8_t>& out) {
    std::array<uint32_t, 256> freq{};
    for (char c : text) ++freq[static_cast<uint8_t>(c)];
    std::vector<PackNode> nodes;
    using Entry = std::pair<uint64_t, int>;  // weight, node; ties by node index
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    for (int s = 0; s < 256; ++s) {
        if (!freq[s]) continue;
        nodes.push_back({static_cast<uint16_t>(s)});
        queue.push({freq[s], static_cast<int>(nodes.size()) - 1});
    }
    // The root must be an inner node: a block of one distinct symbol gets a
    // second leaf that is never used.
    if (nodes.size() == 1) {
        nodes.push_back({static_cast<uint16_t>(nodes[0].Value == 0 ? 1 : 0)});
        queue.push({0, 1});
    }
    while (queue.size() > 1) {
        Entry a = queue.top();
        queue.pop();
        Entry b = queue.top();
        queue.pop();
        nodes.push_back({0xFFFF, a.second, b.second});
        queue.push({a.first + b.first, static_cast<int>(nodes.size()) - 1});
    }
    int root = queue.top().second;
    std::array<std::string, 256> codes;
    std::function<void(int, const std::string&)> emit = [&](int n, const std::string& code) {
        PutWord(out, nodes[n].Value);
        if (nodes[n].Left < 0) {
            codes[nodes[n].Value] = code;
            return;
        }
        emit(nodes[n].Left, code + '0');
        emit(nodes[n].Right, code + '1');
    };
    emit(root, "");
    PutWord(out, static_cast<uint16_t>(text.size()));
    uint8_t byte = 0;
    int bits = 0;
    for (char c : text) {
        for (char bit : codes[static_cast<uint8_t>(c)]) {
            byte = static_cast<uint8_t>(byte << 1 | (bit == '1'));
            if (++bits == 8) {
                out.push_back(byte);
                byte = 0;
                bits = 0;
            }
        }
    }
    if (bits > 0) out.push_back(static_cast<uint8_t>(byte << (8 - bits)));
}

}  // namespace

std::vector<uint8_t> PackHuffman(std::string_view text, int blockSymbols) {
    std::vector<uint8_t> out{'H', 'U', 'F', 'F'};
    blockSymbols = std::clamp(blockSymbols, 1, 65535);
    for (std::size_t at = 0; at < text.size(); at += static_cast<std::size_t>(blockSymbols)) {
        PackBlock(text.substr(at, static_cast<std::size_t>(blockSymbols)), out);
    }
    return out;
}

std::string TextForHuffmanLines(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
    if (out.empty()) return out;
    if (out.back() != '\n') return out + "\r";
    out.pop_back();
    return out;
}

}  // namespace jex::world
