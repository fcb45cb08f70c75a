/*
 * Reads and writes test files as raw bytes and makes font files by running outside converters.
 * Each converter function only puts together arguments; they all end in one helper that finds the
 * program on PATH, runs it and checks that the output file appeared. A failed conversion is both
 * recorded as a gtest failure and returned as false, so a caller can stop without reporting it
 * again.
 */
#include "support/FontFileTools.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/RunProgram.h"

namespace talmirex::testing {

namespace fs = std::filesystem;

namespace {

// Takes the first match in PATH order and skips empty entries; an empty result means the program
// was not found.
std::string ProgramOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder) / name;
        if (!folder.empty() && fs::exists(candidate)) return candidate.string();
    }
    return "";
}

bool Run(const std::string& program, const std::vector<std::string>& arguments, const fs::path& made) {
    const std::string path = ProgramOnPath(program);
    if (path.empty()) {
        ADD_FAILURE() << program << " is not installed (scripts/setup-packages.sh installs it)";
        return false;
    }
    // An output file left from an earlier run would satisfy the exists check below, so it has to
    // go before the program starts.
    fs::remove(made);
    const ProgramResult result = RunProgram(path, Args(arguments));
    const bool madeIt = result.exited && result.exitCode == 0 && fs::exists(made);
    EXPECT_TRUE(madeIt) << program << ": " << Describe(result) << "\n" << result.err;
    return madeIt;
}

// fontforge's own script language; the file names come in as arguments, never
// as part of the script.
bool RunFontforge(const std::string& script, const std::vector<std::string>& files, const fs::path& made) {
    std::vector<std::string> arguments{"-quiet", "-lang=ff", "-c", script};
    arguments.insert(arguments.end(), files.begin(), files.end());
    return Run("fontforge", arguments, made);
}

}  // namespace

// Gives an empty string when the file cannot be opened, the same as for an empty file.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void WriteGzip(const fs::path& path, const std::string& bytes, std::size_t zeros) {
    gzFile out = gzopen(path.c_str(), "wb9");
    ASSERT_NE(out, nullptr) << path;
    // gzwrite returns 0 both on error and when asked to write nothing, so empty input has to
    // bypass the call.
    bool written = bytes.empty() || gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size())) > 0;
    const std::string block(1 << 20, '\0');
    // One block of 1 MiB is written again and again, so memory use does not grow with `zeros`: 2.5
    // MiB takes two full writes and one half. A failed write ends the loop, and the file is still
    // closed.
    for (std::size_t left = zeros; written && left > 0;) {
        const std::size_t now = std::min(left, block.size());
        written = gzwrite(out, block.data(), static_cast<unsigned>(now)) > 0;
        left -= now;
    }
    EXPECT_EQ(gzclose(out), Z_OK) << path;
    EXPECT_TRUE(written) << path;
}

bool MakePcf(const fs::path& bdf, const fs::path& pcf) {
    return Run("bdftopcf", {"-o", pcf.string(), bdf.string()}, pcf);
}

// Needs at least one BDF file, since front() is taken unchecked. The order of `files` must match
// the script's numbering, which starts at 1: two fonts give Open($1); Import($2); Generate($3,
// "otb"), with the output path last.
bool MakeOtb(const std::vector<fs::path>& bdfs, const fs::path& otb) {
    // Open($1); Import($2) ... ; Generate($last, "otb")
    std::string script = "Open($1);";
    std::vector<std::string> files{bdfs.front().string()};
    for (std::size_t i = 1; i < bdfs.size(); ++i) {
        script += " Import($" + std::to_string(i + 1) + ");";
        files.push_back(bdfs[i].string());
    }
    script += " Generate($" + std::to_string(bdfs.size() + 1) + ", \"otb\")";
    files.push_back(otb.string());
    return RunFontforge(script, files, otb);
}

// Only U+0041 is given a width, and nothing is drawn in it. The one path serves both as the
// script's $1 and as the file whose existence is checked.
bool MakeScalableFont(const fs::path& ttf) {
    return RunFontforge("New(); Reencode(\"unicode\"); Select(0u41); SetWidth(500); Generate($1)", {ttf.string()}, ttf);
}

}  // namespace talmirex::testing
