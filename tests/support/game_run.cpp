/*
 * Runs a program by composing one shell command, reading its output through a pipe and turning the
 * shell's status into an exit code. The scratch folder is the working directory of each game or
 * tool run, so relative names in the arguments resolve inside it. A test makes the folder, writes
 * its inputs, runs something and reads the results back, all while the folder object lives, since
 * its destructor deletes the files.
 */
#include "support/game_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Within single quotes the shell takes every character literally except the quote itself, so a
// quote closes the string, adds an escaped one and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') {
            q += "'\\''";
        } else {
            q += c;
        }
    }
    return q + "'";
}

}  // namespace

RunResult RunProgramIn(const fs::path& folder, const std::string& program, const std::vector<std::string>& args,
                       const std::vector<std::string>& environment) {
    // With && the program does not start in the wrong folder when cd fails.
    std::string command = "cd " + Quote(folder.string()) + " && ";
    if (!environment.empty()) {
        command += "env ";
        for (const auto& e : environment) command += Quote(e) + " ";
    }
    command += Quote(program);
    for (const auto& a : args) command += " " + Quote(a);
    // Standard error joins the pipe, and an empty standard input keeps a program that reads from
    // it from waiting on the terminal.
    command += " 2>&1 </dev/null";
    RunResult result;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.Output.append(buffer, n);
    // pclose waits for the shell to end; -1 marks a status that is not a normal exit.
    int status = pclose(pipe);
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

namespace {

RunResult Run(const ScratchDir& dir, const std::string& program, const std::vector<std::string>& args,
              const std::vector<std::string>& environment = {}) {
    return RunProgramIn(dir.Path(), program, args, environment);
}

}  // namespace

ScratchDir::ScratchDir(bool withGameData) {
    static std::atomic<int> counter{0};
    // The process id separates test programs running side by side, the counter separates folders
    // within one.
    path_ = fs::temp_directory_path() /
            ("jexvorz-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
    if (!withGameData) return;
    for (const auto& entry : fs::directory_iterator(JEX_GAME_DIR)) {
        if (entry.path().filename() == "jexvorz" || entry.path().filename() == "jex.cfg") continue;
        fs::copy(entry.path(), path_ / entry.path().filename(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
}

ScratchDir::~ScratchDir() {
    // The error_code overload reports failure without throwing a filesystem error out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void ScratchDir::Write(const std::string& name, const std::string& bytes) const {
    // Makes the folders of a name such as "ep/maps.lst" first, since ofstream creates none.
    fs::create_directories((path_ / name).parent_path());
    std::ofstream out(path_ / name, std::ios::binary);
    out << bytes;
}

std::string ScratchDir::Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool ScratchDir::Exists(const std::string& name) const { return fs::exists(path_ / name); }

RunResult RunGame(const ScratchDir& dir, const std::vector<std::string>& args) { return Run(dir, JEX_GAME, args); }

RunResult RunGameWithEnvironment(const ScratchDir& dir, const std::vector<std::string>& environment,
                                 const std::vector<std::string>& args) {
    return Run(dir, JEX_GAME, args, environment);
}

RunResult RunTool(const ScratchDir& dir, const std::vector<std::string>& args) { return Run(dir, JEX_TOOL, args); }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}
