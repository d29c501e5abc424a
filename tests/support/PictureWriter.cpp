#include "PictureWriter.h"

#include "JpegErrors.h"

#include <csetjmp>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace outfitter::test {
namespace {

// setjmp lives in a function without destructible objects; the row is the caller's.
int Compress(const TJpegRecipe &recipe, const unsigned char *row, unsigned char **buffer, unsigned long *size)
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
    cinfo.image_width = static_cast<JDIMENSION>(recipe.Width);
    cinfo.image_height = static_cast<JDIMENSION>(recipe.Height);
    const bool cmyk = recipe.Kind == TJpegKind::Cmyk || recipe.Kind == TJpegKind::Ycck;
    cinfo.input_components = recipe.Kind == TJpegKind::Grey ? 1 : cmyk ? 4 : 3;
    cinfo.in_color_space = recipe.Kind == TJpegKind::Grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    if (recipe.Kind == TJpegKind::Ycck)
        jpeg_set_colorspace(&cinfo, JCS_YCCK);
    if (recipe.Kind == TJpegKind::Cmyk && !recipe.AdobeInverted)
        cinfo.write_Adobe_marker = FALSE;
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (recipe.Progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[1] = {const_cast<unsigned char *>(row)};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return 0;
}

// Offset of the frame header's marker (SOF0..SOF2), walking the marker segments.
std::size_t FrameHeaderAt(const std::string &jpeg)
{
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[at]) == 0xFF) {
        const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
        if (marker >= 0xC0 && marker <= 0xC2)
            return at;
        at += 2 + (static_cast<unsigned char>(jpeg[at + 2]) << 8 | static_cast<unsigned char>(jpeg[at + 3]));
    }
    throw std::runtime_error("no frame header");
}

void PutBigEndian16(std::string &bytes, std::size_t at, int value)
{
    bytes[at] = static_cast<char>((value >> 8) & 0xFF);
    bytes[at + 1] = static_cast<char>(value & 0xFF);
}

} // namespace

std::string MakeJpeg(const TJpegRecipe &recipe)
{
    std::vector<unsigned char> row;
    for (int x = 0; x < recipe.Width; ++x) {
        switch (recipe.Kind) {
        case TJpegKind::Grey:
            row.push_back(recipe.R);
            break;
        case TJpegKind::Rgb:
            row.insert(row.end(), {recipe.R, recipe.G, recipe.B});
            break;
        case TJpegKind::Cmyk:
        case TJpegKind::Ycck:
            for (const unsigned char ink : {recipe.Ink.C, recipe.Ink.M, recipe.Ink.Y, recipe.Ink.K})
                row.push_back(recipe.AdobeInverted ? static_cast<unsigned char>(255 - ink) : ink);
            break;
        }
    }
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    const int code = Compress(recipe, row.data(), &buffer, &size);
    std::string bytes;
    if (code == 0)
        bytes.assign(reinterpret_cast<const char *>(buffer), size);
    std::free(buffer);
    if (code != 0)
        throw std::runtime_error("MakeJpeg: libjpeg error " + std::to_string(code));
    return bytes;
}

std::string WithDeclaredSize(std::string jpeg, int width, int height)
{
    const std::size_t at = FrameHeaderAt(jpeg);
    PutBigEndian16(jpeg, at + 5, height);
    PutBigEndian16(jpeg, at + 7, width);
    return jpeg;
}

std::string WithEmptyScans(const std::string &jpeg, int count)
{
    // A DC scan of one component whose data ends at once: the decoder warns and goes on.
    const char component = jpeg[FrameHeaderAt(jpeg) + 10];
    const std::string scan = {'\xFF', '\xDA', 0, 8, 1, component, 0, 0, 0, 0};
    std::string out = jpeg.substr(0, jpeg.size() - 2);
    for (int i = 0; i < count; ++i)
        out += scan;
    return out + jpeg.substr(jpeg.size() - 2);
}

} // namespace outfitter::test
