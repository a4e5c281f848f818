// TempDir.h - a fresh directory for a test's files, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace tav::test {

/// Made under the system's temporary directory with a random name, so tests running in parallel
/// never share one.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "vornalix") {
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        do
            m_path = (base / (prefix + "-" + std::to_string(std::random_device()()))).string();
        while (!std::filesystem::create_directory(m_path));
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::string& path() const { return m_path; }

    /// Writes a file of the directory byte for byte and returns its path.
    std::string write(const std::string& name, const std::string& content) const {
        const std::string file = m_path + "/" + name;
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    /// Makes a subdirectory and returns its path.
    std::string mkdir(const std::string& name) const {
        const std::string dir = m_path + "/" + name;
        std::filesystem::create_directory(dir);
        return dir;
    }

private:
    std::string m_path;
};

} // namespace tav::test
