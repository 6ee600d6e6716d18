// A content folder of its own for a test: files written into it, and world options that read from it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace engine {

class TempContentDir : public ::testing::Test {
protected:
    // `tag` keeps parallel test binaries apart; `sub` is the folder the test writes into first.
    void MakeDir(const std::string& tag, const std::filesystem::path& sub) {
        dir = std::filesystem::temp_directory_path() / ("prank-" + tag + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / sub);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    WorldOptions Options() const {
        WorldOptions o;
        o.contentDir = dir;
        return o;
    }
    std::filesystem::path dir;
};

}  // namespace engine
