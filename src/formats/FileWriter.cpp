#include "formats/FileWriter.h"

#include "catalogue/FileSys.h"

#include <cerrno>
#include <filesystem>
#include <set>

namespace outfitter {
namespace {

namespace fs = std::filesystem;

// A file written beside its target, not yet renamed over it.
struct TPrepared {
    std::string Target; // the file path names at the end of its links
    std::string Temp;
};

std::string FolderOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Every error names the file as the caller gave it, not the temporary file.
void Check(int err, const std::string &path)
{
    if (err != 0)
        throw EWriteError("cannot write", path, err);
}

TPrepared Prepare(const std::string &path, std::string_view bytes)
{
    TPrepared p;
    Check(fsys::FinalTarget(path, p.Target), path);
    unsigned mode = 0;
    const int modeErr = fsys::ExistingMode(p.Target, mode);
    if (modeErr != ENOENT)
        Check(modeErr, path);
    fsys::Handle h = 0;
    Check(fsys::CreateTemporary(p.Target, p.Temp, h), path);
    int err = fsys::WriteAll(h, bytes.data(), bytes.size());
    if (err == 0 && modeErr == 0)
        err = fsys::SetMode(h, mode);
    if (err == 0)
        err = fsys::Sync(h);
    if (const int closeErr = fsys::CloseWritten(h); err == 0)
        err = closeErr;
    if (err != 0)
        fsys::Remove(p.Temp);
    Check(err, path);
    return p;
}

void Commit(TPrepared &p, const std::string &path)
{
    if (const int err = fsys::Rename(p.Temp, p.Target); err != 0) {
        fsys::Remove(p.Temp);
        p.Temp.clear();
        Check(err, path);
    }
    p.Temp.clear();
}

// Makes the folders of the chain up to folder that are missing, outermost first, noting each
// one made here. An entry that exists in any form, a dangling link too, is left alone: making
// a folder there fails, and the failure is reported.
void MakeFolders(const fs::path &folder, std::vector<fs::path> &made)
{
    std::vector<fs::path> missing;
    for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
        std::error_code ec;
        if (fs::symlink_status(p, ec).type() != fs::file_type::not_found)
            break;
        missing.push_back(p);
        if (p == p.parent_path())
            break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        std::error_code ec;
        if (fs::create_directory(*it, ec))
            made.push_back(*it);
        else if (ec)
            throw EWriteError("cannot create the folder", it->string(), ec.value());
    }
}

} // namespace

void WriteFileSafely(const std::string &path, std::string_view bytes)
{
    TPrepared p = Prepare(path, bytes);
    Commit(p, path);
    Check(fsys::SyncFolder(FolderOf(p.Target)), path);
}

void WriteFilesWhole(const std::vector<TFileToWrite> &files)
{
    std::vector<TPrepared> prepared;
    std::vector<fs::path> madeFolders;
    auto undo = [&] {
        for (const TPrepared &p : prepared)
            if (!p.Temp.empty())
                fsys::Remove(p.Temp);
        std::error_code ec;
        for (auto it = madeFolders.rbegin(); it != madeFolders.rend(); ++it)
            fs::remove(*it, ec); // only succeeds on an empty folder
    };
    try {
        for (const auto &f : files) {
            std::error_code ec;
            if (fs::is_directory(f.Path, ec))
                throw EWriteError(f.Path + " is a folder");
        }
        for (const auto &f : files)
            MakeFolders(fs::path(f.Path).parent_path(), madeFolders);
        prepared.reserve(files.size());
        for (const auto &f : files)
            prepared.push_back(Prepare(f.Path, f.Bytes));
        for (std::size_t i = 0; i < files.size(); ++i)
            Commit(prepared[i], files[i].Path);
    } catch (...) {
        undo();
        throw;
    }
    // The renames, and the folders made, last through a power cut once their folders are synced.
    std::set<std::string> folders;
    for (const TPrepared &p : prepared)
        folders.insert(FolderOf(p.Target));
    for (const fs::path &made : madeFolders)
        folders.insert(made.parent_path().empty() ? "." : made.parent_path().string());
    for (const std::string &folder : folders)
        Check(fsys::SyncFolder(folder), folder);
}

} // namespace outfitter
