#pragma once
// Writing a set of files whole or not at all: the build's data files. Standard C++ and the OS
// calls of FileSys.h.

#include "catalogue/FileLayer.h"

#include <string>
#include <vector>

namespace outfitter {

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
