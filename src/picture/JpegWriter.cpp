#include "JpegWriter.h"

#include "JpegErrors.h"

#include <csetjmp>
#include <cstdlib>

namespace outfitter {
namespace {

// As in the loader, setjmp lives in a function without destructible objects. The output
// buffer is libjpeg's malloc'ed memory; the caller copies and frees it.
int EncodeInto(const TRgbImage &image, int quality, bool fullChroma, unsigned char **buffer, unsigned long *size)
{
    jpeg_compress_struct cinfo;
    TJpegErrorManager err;
    UseJpegErrorManager(reinterpret_cast<j_common_ptr>(&cinfo), err);
    if (setjmp(err.Jump)) {
        const int code = err.Pub.msg_code;
        jpeg_destroy_compress(&cinfo);
        return code != 0 ? code : -1;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, buffer, size);
    cinfo.image_width = static_cast<JDIMENSION>(image.Width);
    cinfo.image_height = static_cast<JDIMENSION>(image.Height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (fullChroma)
        for (int c = 0; c < cinfo.num_components; ++c)
            cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<unsigned char *>(image.Pixels.data()) +
                       static_cast<std::size_t>(cinfo.next_scanline) * image.Width * 3;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return 0;
}

} // namespace

std::string EncodeJpeg(const TRgbImage &image, int quality, bool fullChroma)
{
    if (image.Width <= 0 || image.Height <= 0 ||
        image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height * 3)
        throw EPictureError("JPEG encoder: bad image");
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    const int code = EncodeInto(image, quality, fullChroma, &buffer, &size);
    std::string bytes;
    if (code == 0)
        bytes.assign(reinterpret_cast<const char *>(buffer), size);
    std::free(buffer);
    if (code != 0)
        throw EPictureError("JPEG error #" + std::to_string(code));
    return bytes;
}

} // namespace outfitter
