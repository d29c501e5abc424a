#pragma once

#include <filesystem>
#include <string>

namespace outfitter::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder &) = delete;
    TTempFolder &operator=(const TTempFolder &) = delete;

    const std::filesystem::path &Path() const { return FPath; }
    // The path as the core takes it (UTF-8 on Windows, where a user folder may be Cyrillic).
    std::string Str() const;

    // Writes bytes to a file under the folder; name may use '\' or '/' and sub-folders,
    // which are created.
    void Write(const std::string &name, const std::string &bytes) const;
    std::string Read(const std::string &name) const;

private:
    std::filesystem::path FPath;
};

// Makes the working folder path for the lifetime of the object, then restores the old one.
class TWorkingFolder {
public:
    explicit TWorkingFolder(const std::filesystem::path &path);
    ~TWorkingFolder();

private:
    std::filesystem::path FOld;
};

} // namespace outfitter::test
