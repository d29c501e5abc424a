#pragma once
// JPEG pictures through libjpeg-turbo. libjpeg never gets to call exit(), and no C++
// exception crosses its C frames: errors come back as the decoder's message number and are
// thrown here as "JPEG error #N". Warnings (a truncated scan, say) are not errors.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace outfitter {

class EPictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// 8-bit RGB, rows top to bottom, 3 bytes a pixel, no padding.
struct TRgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Pixels;
};

// What one picture may cost, whatever its file declares. The program's pictures are 50 x 50
// thumbnails, 200 x 200 full pictures and 170 x 200 dolls; ten times the largest side leaves
// room for any picture someone means to show. A larger declared side is refused from the
// header alone, before libjpeg allocates anything for the image ("JPEG error #41", libjpeg's
// "image too big"), so the decoded result is at most 4 megapixels, 12 MB of RGB.
inline constexpr unsigned MaxJpegSide = 2048;
// libjpeg's own working memory. Its largest part is the coefficient buffer of a progressive
// or multi-scan file, 2 bytes per sample of every component: 32 MB for a 4-component picture
// of the largest size. Whatever needs more fails as libjpeg's "no backing store" error (#49).
inline constexpr long MaxJpegDecoderMemory = 40l * 1024 * 1024;
// Real progressive files have about ten scans. Each scan is a pass over the whole
// coefficient buffer, so thousands of tiny scans would cost seconds: the scan after this
// many fails as libjpeg's "invalid scan script" error (#19).
inline constexpr int MaxJpegScans = 100;
// Larger picture files are not read ("Cannot open file"): a picture of the largest size
// needs a few MB even at the highest quality.
inline constexpr std::size_t MaxJpegFileBytes = 16u * 1024 * 1024;

// Decodes a JPEG held in memory. With minSide > 0 the decoder may scale down by 1/2, 1/4 or
// 1/8 as long as both sides stay at least minSide: much faster for thumbnails.
TRgbImage DecodeJpeg(const unsigned char *data, std::size_t size, int minSide = 0);

// Loads the picture named as the data names it (backslashes as separators), under dataDir.
// A file that can't be read throws "Cannot open file NAME", with NAME as given.
TRgbImage LoadJpegFile(const std::string &name, const std::string &dataDir = {}, int minSide = 0);

// The file opened, its header read and the decoder set up as LoadJpegFile does, throwing what
// LoadJpegFile would throw up to its first row of pixels. The scans are not read, so nothing in
// them (a scan cut short, which decoding only warns of, say) is looked at.
void CheckJpegFile(const std::string &name, const std::string &dataDir = {}, int minSide = 0);

// The whole content of a picture file, with the same error as LoadJpegFile.
std::vector<unsigned char> ReadPictureFile(const std::string &name, const std::string &dataDir = {});

} // namespace outfitter
