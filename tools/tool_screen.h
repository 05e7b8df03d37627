// What jextool's picture and text commands share: a headless machine with the
// CGA mode on, so the game's own loaders and drawing run as in the game, and
// reading and writing whole text files.
#pragma once

#include <string>

#include "hosts/headless/headless_platform.h"

class ToolScreen {
public:
    ToolScreen();
    // Releases the sprite set and the font, if loaded, and runs the exit steps.
    ~ToolScreen();
    ToolScreen(const ToolScreen&) = delete;
    ToolScreen& operator=(const ToolScreen&) = delete;

private:
    jex::hosts::headless::HeadlessPlatform host_;
};

std::string ReadText(const std::string& name);
// To standard output for "" or "-", else written whole under a temporary
// name and renamed.
void WriteText(const std::string& name, const std::string& text);
