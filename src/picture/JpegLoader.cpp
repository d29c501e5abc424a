#include "JpegLoader.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include "FileLayer.h"

namespace outfitter {
namespace {

// Past this many output pixels a picture is refused instead of exhausting memory.
constexpr unsigned long long MaxPixels = 64ull * 1024 * 1024;

struct TErrorManager {
    jpeg_error_mgr Pub;
    std::jmp_buf Jump;
};

extern "C" void JpegErrorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<TErrorManager *>(cinfo->err)->Jump, 1);
}

extern "C" void JpegOutputMessage(j_common_ptr) {}

// The one function that holds setjmp: it declares no object with a destructor, so the jump
// back skips nothing. Returns 0, or the decoder's message number on failure. Without out it
// stops where the pixels would begin: a file of several scans is set up without reading them.
int DecodeInto(const unsigned char *data, std::size_t size, int minSide, TRgbImage *out)
{
    jpeg_decompress_struct cinfo;
    TErrorManager err;
    cinfo.err = jpeg_std_error(&err.Pub);
    err.Pub.error_exit = JpegErrorExit;
    err.Pub.output_message = JpegOutputMessage;
    if (setjmp(err.Jump)) {
        const int code = err.Pub.msg_code;
        jpeg_destroy_decompress(&cinfo);
        return code != 0 ? code : -1;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    if (minSide > 0) {
        unsigned denom = 8;
        while (denom > 1 && (cinfo.image_width / denom < static_cast<unsigned>(minSide) ||
                             cinfo.image_height / denom < static_cast<unsigned>(minSide)))
            denom /= 2;
        cinfo.scale_num = 1;
        cinfo.scale_denom = denom;
    }
    if (!out)
        cinfo.buffered_image = jpeg_has_multiple_scans(&cinfo);
    jpeg_start_decompress(&cinfo);
    if (static_cast<unsigned long long>(cinfo.output_width) * cinfo.output_height > MaxPixels ||
        cinfo.output_components != 3) {
        jpeg_destroy_decompress(&cinfo);
        return JERR_IMAGE_TOO_BIG;
    }
    if (!out) {
        jpeg_destroy_decompress(&cinfo);
        return 0;
    }
    out->Width = static_cast<int>(cinfo.output_width);
    out->Height = static_cast<int>(cinfo.output_height);
    out->Pixels.assign(static_cast<std::size_t>(out->Width) * out->Height * 3, 0);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out->Pixels.data() + static_cast<std::size_t>(cinfo.output_scanline) * out->Width * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return 0;
}

void ThrowIfFailed(int code)
{
    if (code != 0)
        throw EPictureError("JPEG error #" + std::to_string(code));
}

} // namespace

TRgbImage DecodeJpeg(const unsigned char *data, std::size_t size, int minSide)
{
    TRgbImage image;
    ThrowIfFailed(DecodeInto(data, size, minSide, &image));
    return image;
}

void CheckJpeg(const unsigned char *data, std::size_t size, int minSide)
{
    ThrowIfFailed(DecodeInto(data, size, minSide, nullptr));
}

std::vector<unsigned char> ReadPictureFile(const std::string &name, const std::string &dataDir)
{
    try {
        TOsFile file(ResolveDataPath(dataDir, name));
        std::vector<unsigned char> bytes;
        const std::int64_t size = file.Size();
        std::size_t chunk = size > 0 ? static_cast<std::size_t>(size) + 1 : 64 * 1024;
        for (;;) {
            const std::size_t at = bytes.size();
            bytes.resize(at + chunk);
            const std::size_t got = file.ReadSome(reinterpret_cast<char *>(bytes.data() + at), chunk);
            bytes.resize(at + got);
            if (got < chunk)
                return bytes;
            if (bytes.size() > MaxPixels * 3)
                throw EInOutError(ReadBeyondEndCode, "too large");
            chunk = 64 * 1024;
        }
    } catch (const EInOutError &) {
        throw EPictureError("Cannot open file " + name);
    }
}

TRgbImage LoadJpegFile(const std::string &name, const std::string &dataDir, int minSide)
{
    const std::vector<unsigned char> bytes = ReadPictureFile(name, dataDir);
    return DecodeJpeg(bytes.data(), bytes.size(), minSide);
}

void CheckJpegFile(const std::string &name, const std::string &dataDir, int minSide)
{
    const std::vector<unsigned char> bytes = ReadPictureFile(name, dataDir);
    CheckJpeg(bytes.data(), bytes.size(), minSide);
}

} // namespace outfitter
