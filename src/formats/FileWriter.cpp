#include "formats/FileWriter.h"

#include "catalogue/FileSys.h"

#include <filesystem>

namespace outfitter {

namespace fs = std::filesystem;

void WriteFilesWhole(const std::vector<TFileToWrite> &files)
{
    std::vector<std::string> temps(files.size()); // beside each file, once written
    std::vector<fs::path> madeFolders;            // created here, removed again on failure
    auto undo = [&] {
        for (const std::string &temp : temps)
            if (!temp.empty())
                fsys::Remove(temp);
        std::error_code ec;
        for (auto it = madeFolders.rbegin(); it != madeFolders.rend(); ++it)
            fs::remove(*it, ec); // only succeeds on an empty folder
    };
    try {
        for (const auto &f : files) {
            std::error_code ec;
            if (fs::is_directory(fsys::PathOf(f.Path), ec))
                throw EWriteError(f.Path + " is a folder");
        }
        for (const auto &f : files) {
            const fs::path folder = fsys::PathOf(f.Path).parent_path();
            std::vector<fs::path> missing;
            std::error_code ec;
            for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
                missing.push_back(p);
                if (p == p.parent_path())
                    break;
            }
            // Noted before they are made: a chain that fails halfway has made its first folders,
            // and removing one that was never made costs nothing.
            madeFolders.insert(madeFolders.end(), missing.rbegin(), missing.rend());
            if (!missing.empty() && !fs::create_directories(folder, ec) && ec)
                throw EWriteError("cannot create the folder", fsys::StringOf(folder), ec.value());
        }
        for (std::size_t i = 0; i < files.size(); ++i)
            temps[i] = fsys::WriteTemporary(files[i].Path, files[i].Bytes);
    } catch (...) {
        undo();
        throw;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (const int err = fsys::Rename(temps[i], files[i].Path); err != 0) {
            undo();
            throw EWriteError("cannot rename into place", files[i].Path, err);
        }
        temps[i].clear();
    }
}

} // namespace outfitter
