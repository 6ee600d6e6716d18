// A temporary content folder for animation tests: controller files are written into it and a world
// is opened on it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace engine {

class AnimContentDir {
public:
    AnimContentDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string test = info ? std::string(info->test_suite_name()) + "-" + info->name() : "anim";
        for (char& ch : test)
            if (ch == '/') ch = '_';
        dir_ = std::filesystem::temp_directory_path() /
               ("prank-anim-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::create_directories(dir_ / "anim");
    }
    ~AnimContentDir() { std::filesystem::remove_all(dir_); }
    AnimContentDir(const AnimContentDir&) = delete;
    AnimContentDir& operator=(const AnimContentDir&) = delete;

    // Writes `text` at content path `path` ("anim/x.anim.json").
    void Write(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories((dir_ / path).parent_path());
        std::ofstream(dir_ / path, std::ios::binary) << text;
    }
    WorldOptions Options() const {
        WorldOptions o;
        o.contentDir = dir_;
        return o;
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

}  // namespace engine
