#pragma once

#include <filesystem>

namespace outfitter::test {

// For a forked test child only: gives up root (to the user "nobody") so that file modes
// apply as they do to a user. Does nothing when not root; false when it could not.
bool DropRoot();

// The number of files this process has open.
int OpenFileCount();

// Write-protects a file as its owner would: mode 0444 on POSIX, the read-only attribute on Windows.
void WriteProtect(const std::filesystem::path &file);

// For a test that cannot fork (a window test): while alive, a root process acts as the user
// "nobody" (its effective user and group), so that file modes apply; elsewhere it does nothing.
// The folders the test writes in must let that user in.
class TActAsUser {
public:
    TActAsUser();
    ~TActAsUser();
    TActAsUser(const TActAsUser &) = delete;
    TActAsUser &operator=(const TActAsUser &) = delete;
    bool Ok() const { return FOk; }

private:
    bool FChanged = false;
    bool FOk = true;
};

} // namespace outfitter::test
