// Runs the built game or jextool in a scratch folder laid out like the game
// directory, and captures what it printed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct RunResult {
    int ExitCode = -1;
    std::string Output;  // standard output and standard error together
};

// A fresh scratch folder under the system's temporary folder, removed when
// the object goes away. With the game's data files copied in when asked.
class ScratchDir {
public:
    explicit ScratchDir(bool withGameData = true);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// Runs the game (headless is not implied: pass --headless) in the folder.
RunResult RunGame(const ScratchDir& dir, const std::vector<std::string>& args);
// The same with variables set in its environment ("NAME=value").
RunResult RunGameWithEnvironment(const ScratchDir& dir, const std::vector<std::string>& environment,
                                 const std::vector<std::string>& args);
RunResult RunTool(const ScratchDir& dir, const std::vector<std::string>& args);
// Any program, started in any folder, with variables set in its environment.
RunResult RunProgramIn(const std::filesystem::path& folder, const std::string& program,
                       const std::vector<std::string>& args, const std::vector<std::string>& environment = {});
// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);
