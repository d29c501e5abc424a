/*
 * Compresses rows of pixels into a JPEG held in memory. EncodeJpeg describes an RGB image through
 * two callbacks and hands them to CompressJpeg, which checks the arguments and turns a failure
 * code into an exception. The libjpeg calls sit in CompressInto, where a libjpeg error jumps back
 * to the setjmp and comes out as a nonzero code.
 */
#include "picture/JpegWriter.h"

#include "picture/JpegErrors.h"

#include <csetjmp>
#include <cstdlib>

namespace outfitter {
namespace {

using TSetup = std::function<void(jpeg_compress_struct &)>;
using TRow = std::function<const unsigned char *(int)>;

// As in the loader, setjmp lives in a function without destructible objects. The output
// buffer is libjpeg's malloc'ed memory; the caller copies and frees it.
int CompressInto(int width, int height, int components, const TSetup &setup, const TRow &row, unsigned char **buffer,
                 unsigned long *size)
{
    jpeg_compress_struct cinfo;
    TJpegErrorManager err;
    // Installed before jpeg_create_compress, which can itself report an error and needs a handler
    // by then.
    UseJpegErrorManager(reinterpret_cast<j_common_ptr>(&cinfo), err);
    if (setjmp(err.Jump)) {
        const int code = err.Pub.msg_code;
        jpeg_destroy_compress(&cinfo);
        // 0 means success to the caller, so a failure that carries message number 0 is returned as
        // -1.
        return code != 0 ? code : -1;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, buffer, size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // Runs after jpeg_set_defaults, which would overwrite its choices, and before
    // jpeg_start_compress, which acts on them. A libjpeg error raised in here leaves by longjmp,
    // so setup must not hold objects with destructors across libjpeg calls.
    setup(cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[1] = {const_cast<unsigned char *>(row(static_cast<int>(cinfo.next_scanline)))};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return 0;
}

} // namespace

std::string CompressJpeg(int width, int height, int components, const TSetup &setup, const TRow &row)
{
    if (width <= 0 || height <= 0 || (components != 1 && components != 3 && components != 4))
        throw EPictureError("JPEG encoder: bad image");
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    const int code = CompressInto(width, height, components, setup, row, &buffer, &size);
    std::string bytes;
    if (code == 0)
        bytes.assign(reinterpret_cast<const char *>(buffer), size);
    std::free(buffer);
    if (code != 0)
        throw EPictureError("JPEG error #" + std::to_string(code));
    return bytes;
}

std::string EncodeJpeg(const TRgbImage &image, int quality, bool fullChroma)
{
    // The pixel count must match exactly: 2 by 3 needs 2 * 3 * 3 = 18 bytes. Widening Width first
    // keeps the product out of int.
    if (image.Width <= 0 || image.Height <= 0 ||
        image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height * 3)
        throw EPictureError("JPEG encoder: bad image");
    return CompressJpeg(
        image.Width, image.Height, 3,
        [&](jpeg_compress_struct &cinfo) {
            jpeg_set_quality(&cinfo, quality, TRUE);
            // Sampling factors count relative to the largest one, so 1 everywhere leaves no
            // component reduced.
            if (fullChroma)
                for (int c = 0; c < cinfo.num_components; ++c)
                    cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
        },
        [&](int y) { return image.Pixels.data() + static_cast<std::size_t>(y) * image.Width * 3; });
}

} // namespace outfitter
