/*
 * Gives a test its own folder on disk and, if wanted, makes a folder current for a while. Both
 * classes undo their work in the destructor, where errors go into an error_code because a
 * destructor must not throw. File names pass through Native, so Write and Read accept the same
 * spellings.
 */
#include "support/TempFolder.h"

#include "catalogue/FileSys.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace outfitter::test {

TTempFolder::TTempFolder()
{
    // A name nobody has taken: create_directory says false for an existing one.
    std::random_device random;
    // A name already taken leaves FPath empty and the loop draws another; other failures throw
    // from create_directory.
    for (int attempt = 0; attempt < 100 && FPath.empty(); ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "outfitter-test-%08x", static_cast<unsigned>(random()));
        const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
        if (std::filesystem::create_directory(path))
            FPath = path;
    }
    if (FPath.empty())
        throw std::runtime_error("cannot make a temporary folder");
}

TTempFolder::~TTempFolder()
{
    std::error_code ec;
    // Tests may take permissions away; give them back so the folder can go.
    std::filesystem::permissions(FPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    // The iterator enters a folder only when incremented, so the folder's permissions are restored
    // before it is opened.
    for (auto it = std::filesystem::recursive_directory_iterator(FPath, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ec);
    std::filesystem::remove_all(FPath, ec);
}

std::string TTempFolder::Str() const { return fsys::StringOf(FPath); }

// A name written in UTF-8 as the tests spell it, whatever the system's code page.
static std::filesystem::path Native(std::string name)
{
    // On POSIX a backslash is an ordinary character in a name, so it has to become a separator
    // first.
    std::replace(name.begin(), name.end(), '\\', '/');
    return fsys::PathOf(name);
}

void TTempFolder::Write(const std::string &name, const std::string &bytes) const
{
    const auto path = FPath / Native(name);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened is caught here too.
    if (!out)
        throw std::runtime_error("cannot write " + fsys::StringOf(path));
}

std::string TTempFolder::Read(const std::string &name) const
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(FPath / Native(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The old folder is saved before the body changes it; if the change throws, no destructor runs and
// none is needed.
TWorkingFolder::TWorkingFolder(const std::filesystem::path &path) : FOld(std::filesystem::current_path())
{
    std::filesystem::current_path(path);
}

TWorkingFolder::~TWorkingFolder()
{
    std::error_code ec;
    std::filesystem::current_path(FOld, ec);
}

} // namespace outfitter::test
