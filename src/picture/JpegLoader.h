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

// Decodes a JPEG held in memory. With minSide > 0 the decoder may scale down by 1/2, 1/4 or
// 1/8 as long as both sides stay at least minSide: much faster for thumbnails.
TRgbImage DecodeJpeg(const unsigned char *data, std::size_t size, int minSide = 0);
// Reads the header and sets the decoder up as DecodeJpeg does, and throws what DecodeJpeg
// would throw up to its first row of pixels. The scans are not read, so nothing in them (a
// scan cut short, which DecodeJpeg only warns of, say) is looked at.
void CheckJpeg(const unsigned char *data, std::size_t size, int minSide = 0);

// Loads the picture named as the data names it (backslashes as separators), under dataDir.
// A file that can't be read throws "Cannot open file NAME", with NAME as given.
TRgbImage LoadJpegFile(const std::string &name, const std::string &dataDir = {}, int minSide = 0);

// The file opened and its header read, with the errors of LoadJpegFile up to the first row.
void CheckJpegFile(const std::string &name, const std::string &dataDir = {}, int minSide = 0);

// The whole content of a picture file, with the same error as LoadJpegFile.
std::vector<unsigned char> ReadPictureFile(const std::string &name, const std::string &dataDir = {});

} // namespace outfitter
