/*
 * Turns libjpeg's fatal errors into a longjmp and silences its messages.
 */
#include "picture/JpegErrors.h"

namespace outfitter {
namespace {

extern "C" void JpegErrorExit(j_common_ptr cinfo)
{
    // The cast relies on Pub being the first member of TJpegErrorManager.
    std::longjmp(reinterpret_cast<TJpegErrorManager *>(cinfo->err)->Jump, 1);
}

extern "C" void JpegOutputMessage(j_common_ptr) {}

} // namespace

void UseJpegErrorManager(j_common_ptr cinfo, TJpegErrorManager &err)
{
    // Fills in every handler, so the two replacements must follow it.
    cinfo->err = jpeg_std_error(&err.Pub);
    err.Pub.error_exit = JpegErrorExit;
    err.Pub.output_message = JpegOutputMessage;
}

} // namespace outfitter
