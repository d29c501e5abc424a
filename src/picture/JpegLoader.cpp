#include "picture/JpegLoader.h"

#include "catalogue/FileLayer.h"
#include "picture/JpegErrors.h"

#include <jerror.h>

namespace outfitter {
namespace {

// Called by libjpeg as it consumes input, at least once a scan.
extern "C" void JpegProgress(j_common_ptr cinfo)
{
    const int scan = reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number;
    if (scan > MaxJpegScans)
        ERREXIT1(cinfo, JERR_BAD_SCAN_SCRIPT, scan);
}

// One CMYK row to RGB. Adobe's programs write the inks inverted (255 = no ink) and mark the
// file with their APP14 marker; other writers store them as they are.
void CmykToRgb(const JSAMPLE *cmyk, unsigned char *rgb, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        const unsigned k = inverted ? cmyk[3] : 255u - cmyk[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned v = inverted ? cmyk[c] : 255u - cmyk[c];
            rgb[c] = static_cast<unsigned char>((v * k + 127) / 255);
        }
    }
}

// The one function that holds setjmp: it declares no object with a destructor, so the jump
// back skips nothing. Returns 0, or the decoder's message number on failure. Without out it
// stops where the pixels would begin: a file of several scans is set up without reading them.
int DecodeInto(const unsigned char *data, std::size_t size, int minSide, TRgbImage *out)
{
    jpeg_decompress_struct cinfo;
    TJpegErrorManager err;
    jpeg_progress_mgr progress;
    UseJpegErrorManager(reinterpret_cast<j_common_ptr>(&cinfo), err);
    if (setjmp(err.Jump)) {
        const int code = err.Pub.msg_code;
        jpeg_destroy_decompress(&cinfo);
        return code != 0 ? code : -1;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = MaxJpegDecoderMemory;
    progress.progress_monitor = JpegProgress;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.image_width > MaxJpegSide || cinfo.image_height > MaxJpegSide) {
        jpeg_destroy_decompress(&cinfo);
        return JERR_IMAGE_TOO_BIG;
    }
    // libjpeg turns YCCK into CMYK but not CMYK into RGB; that step is ours.
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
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
    if (cinfo.output_components != (cmyk ? 4 : 3)) {
        jpeg_destroy_decompress(&cinfo);
        return JERR_CONVERSION_NOTIMPL;
    }
    if (!out) {
        jpeg_destroy_decompress(&cinfo);
        return 0;
    }
    // Released with the decompressor, on the error path too.
    JSAMPARRAY cmykRow = cmyk ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                           cinfo.output_width * 4, 1)
                              : nullptr;
    out->Width = static_cast<int>(cinfo.output_width);
    out->Height = static_cast<int>(cinfo.output_height);
    out->Pixels.assign(static_cast<std::size_t>(out->Width) * out->Height * 3, 0);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out->Pixels.data() + static_cast<std::size_t>(cinfo.output_scanline) * out->Width * 3;
        if (!cmyk) {
            jpeg_read_scanlines(&cinfo, &row, 1);
        } else if (jpeg_read_scanlines(&cinfo, cmykRow, 1) == 1) {
            CmykToRgb(cmykRow[0], row, cinfo.output_width, cinfo.saw_Adobe_marker);
        }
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

std::vector<unsigned char> ReadPictureFile(const std::string &name, const std::string &dataDir)
{
    try {
        TOsFile file(ResolveDataPath(dataDir, name));
        std::vector<unsigned char> bytes;
        const std::int64_t size = file.Size();
        if (size > static_cast<std::int64_t>(MaxJpegFileBytes))
            throw EInOutError(ReadBeyondEndCode, "too large");
        // One read of the size the file had when opened: at start-up every thumbnail passes
        // here, and a second read only to meet the end would double the cost of reading.
        if (size > 0) {
            bytes.resize(static_cast<std::size_t>(size));
            bytes.resize(file.ReadSome(reinterpret_cast<char *>(bytes.data()), bytes.size()));
            return bytes;
        }
        // A size of 0 may still hide bytes (some system files): read until the end.
        constexpr std::size_t Chunk = 64 * 1024;
        for (;;) {
            const std::size_t at = bytes.size();
            bytes.resize(at + Chunk);
            const std::size_t got = file.ReadSome(reinterpret_cast<char *>(bytes.data() + at), Chunk);
            bytes.resize(at + got);
            if (got < Chunk)
                return bytes;
            if (bytes.size() > MaxJpegFileBytes)
                throw EInOutError(ReadBeyondEndCode, "too large");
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
    ThrowIfFailed(DecodeInto(bytes.data(), bytes.size(), minSide, nullptr));
}

} // namespace outfitter
