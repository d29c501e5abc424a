#pragma once
// The one rule for writing a file the user keeps (an outfit file, an export, the build's data
// files, the tools' pictures), in standard C++ over the OS calls of FileSys.h: a temporary file
// beside the target, every write and the flush checked, the file synced, renamed over the
// target, the folder synced. On any failure the target is byte for byte what it was, no
// temporary file stays, and EWriteError names the file and the OS's reason ("No space left on
// device"). A target that is a symbolic link is written through to the file it points at; an
// existing target keeps its permission bits; the process umask is never changed.

#include "catalogue/FileLayer.h"

#include <string>
#include <string_view>
#include <vector>

namespace outfitter {

void WriteFileSafely(const std::string &path, std::string_view bytes);

struct TFileToWrite {
    std::string Path;
    std::string Bytes;
};

// Several files whole or not at all: creates the missing folders, writes every file by the
// rule above up to its rename, and renames them into place only when all are written; on a
// failure before that, removes the temporary files and the folders it made itself (an existing
// entry, a symbolic link too, is never one of them), so a full disk or a refused folder leaves
// things as they were. (Renaming within a folder hardly fails; if it does, the files before it
// are in place.)
void WriteFilesWhole(const std::vector<TFileToWrite> &files);

} // namespace outfitter
