// Huffman-coded files ("episode.huf"): the magic "HUFF", then blocks, each
// with its own code tree, a symbol count and the code bits. The reader gives
// the decoded bytes and text lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/buffered_file.h"

namespace jex::world {

constexpr int kMaxHuffmanNodes = 513;
constexpr int kHuffmanNodeBytes = 6;

struct HuffmanNode {
    uint16_t Left = 0;
    uint16_t Right = 0;
    uint16_t Value = 0;
};

struct HuffmanReader {
    std::vector<HuffmanNode> Nodes;  // the store of 513, node 0 the root
    uint16_t NodeCount = 0;
    uint16_t Remaining = 0;
    BufferedReader File;
    uint8_t BitBuffer = 0;
    uint8_t BitIndex = 8;

    HuffmanReader() = default;
    // A reader left open (an error on the way) closes itself.
    ~HuffmanReader();
    HuffmanReader(const HuffmanReader&) = delete;
    HuffmanReader& operator=(const HuffmanReader&) = delete;
};

// A wrong magic prints "Not a Huffman coded file" and ends the program with
// exit code 1. A tree of more than 513 nodes, a leaf value from 0x1000 to
// 0xEFFF or a tree cut short by the end of the file is refused with a
// runtime error naming the file.
void OpenHuffman(HuffmanReader& reader, std::string_view fileName);
uint8_t ReadSymbol(HuffmanReader& reader);
std::string ReadHuffmanLine(HuffmanReader& reader);
bool HuffmanAtEnd(const HuffmanReader& reader);
void CloseHuffman(HuffmanReader& reader);

// The writer the game itself never had, for jextool: the bytes of a valid
// Huffman-coded file holding text, in blocks of at most blockSymbols symbols
// (each with its own tree). An empty text gives the magic alone.
std::vector<uint8_t> PackHuffman(std::string_view text, int blockSymbols = 65535);
// The text with the line ends the reader gives back line for line: the
// reader skips one line break after a line, and the file's very last symbol
// is never part of a line, so every line ends in CR LF but the last, which
// ends in CR alone (a final CR LF would read as one more, empty line).
std::string TextForHuffmanLines(std::string_view text);

}  // namespace jex::world
