#pragma once

namespace outfitter::test {

// For a forked test child only: gives up root (to the user "nobody") so that file modes
// apply as they do to a user. Does nothing when not root; false when it could not.
bool DropRoot();

// The number of files this process has open.
int OpenFileCount();

} // namespace outfitter::test
