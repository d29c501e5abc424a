#pragma once
// How the CLI's output reaches the user, one small file per OS.

namespace outfitter::cli {

// Everything the CLI prints is UTF-8 bytes, the same on every OS: a file or a pipe gets them
// unchanged (no CR added before LF), and a console shows them as UTF-8.
void UseUtf8Output();

} // namespace outfitter::cli
