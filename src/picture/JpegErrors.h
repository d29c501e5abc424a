#pragma once
// libjpeg's errors without exit(): the error manager jumps back to the setjmp of the one
// function that drives libjpeg, which then reads the message number. Messages (warnings
// included) are dropped.

#include <csetjmp>

// jpeglib.h needs size_t and FILE declared before it.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

namespace outfitter {

struct TJpegErrorManager {
    jpeg_error_mgr Pub;
    std::jmp_buf Jump;
};

// Makes err the error manager of cinfo, before jpeg_create_compress/decompress.
void UseJpegErrorManager(j_common_ptr cinfo, TJpegErrorManager &err);

} // namespace outfitter
