/*
 * Puts up the game's graphics on a headless host for as long as a ToolScreen lives, and carries
 * whole text files to and from strings.
 */
#include "tools/tool_screen.h"

#include <cstdio>
#include <vector>

#include "game/effects.h"
#include "graphics/display.h"
#include "graphics/font.h"
#include "graphics/sprite_set.h"
#include "platform/files.h"
#include "tools/commands.h"
#include "platform/runtime.h"

using namespace jex::game;
using namespace jex::graphics;
using namespace jex::hosts::common;
using namespace jex::platform;

ToolScreen::ToolScreen() : host_(HostOptions{}) {
    SetHost(&host_);
    ResetHeap();
    InitLowLevelGraphics();
    InitSpriteSets();
    InitGraphicsFront();
    ClearEffects();
    SetCgaMode();
}

ToolScreen::~ToolScreen() {
    FreeSpriteSet();
    FreeFont();
    RunExitSteps();
    // Cleared last, so that the steps above still have a host, and before host_ itself is
    // destroyed, so no pointer to it is left behind.
    SetHost(nullptr);
}

std::string ReadText(const std::string& name) {
    std::vector<uint8_t> bytes = ReadWholeFile(name, kToolFileMostBytes);
    return std::string(bytes.begin(), bytes.end());
}

void WriteText(const std::string& name, const std::string& text) {
    if (name.empty() || name == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return;
    }
    WriteFileAtomically(name, std::vector<uint8_t>(text.begin(), text.end()));
}
