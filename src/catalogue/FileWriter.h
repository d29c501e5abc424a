#pragma once
// Writing a set of files whole or not at all: the build's data files. Standard C++ and the OS
// calls of FileSys.h.

#include <stdexcept>
#include <string>
#include <vector>

namespace outfitter {

// A write that failed: "WHAT PATH: the OS's words for the error" (the path's bytes as they are).
class EWriteError : public std::runtime_error {
public:
    explicit EWriteError(const std::string &message) : std::runtime_error(message) {}
    EWriteError(const std::string &what, const std::string &path, int err);
};

struct TFileToWrite {
    std::string Path;
    std::string Bytes;
};

// Creates the missing folders, writes every file to a temporary name beside it and, only when
// all are written, renames them into place; on a failure before that, removes the temporary
// files and the folders it made, so a full disk or a refused folder leaves things as they were.
// (Renaming within a folder hardly fails; if it does, the files before it are in place.)
void WriteFilesWhole(const std::vector<TFileToWrite> &files);

} // namespace outfitter
