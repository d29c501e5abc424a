#include "cli/CliConsole.h"

namespace outfitter::cli {

// A terminal takes the bytes as they come, and the usual locale there is UTF-8 already.
void UseUtf8Output() {}

} // namespace outfitter::cli
