/*
 * Gives a test its own folder on disk for as long as the object lives.
 */
#pragma once
#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

// A fresh folder below the system temp folder, removed with the fixture.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        // The process id and a random number keep test programs running side by side apart.
        path_ = std::filesystem::temp_directory_path() /
                ("lt-system-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // With an error code, a failed removal does not throw out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
