/*
 * Builds small data sets in memory and writes them into a test's folder, passing catalogue, set
 * and picture data through the production encoders. The same category list drives both the
 * catalogue files and the pictures, so the paths stored in the rows match the images on disk. Text
 * goes in as Windows-1251 bytes, converted from the UTF-8 of the test's source.
 */
#include "support/FixtureWriter.h"

#include "picture/JpegWriter.h"

#include <stdexcept>

namespace outfitter::test {

TArtifact MakeArtifact(const std::string &name, int slot, const std::string &imagePath)
{
    TArtifact a;
    a.Name = name;
    // Only the low eight bits of slot are kept.
    a.Slot = static_cast<std::uint8_t>(slot);
    a.ImagePath = imagePath;
    return a;
}

void WriteCatalogue(const TTempFolder &folder, const std::vector<TCategory> &categories)
{
    std::vector<TIndexEntry> index;
    for (const auto &c : categories) {
        // Index entries keep the order of categories; a category without rows still gets its entry
        // and its file.
        index.push_back({c.Caption, c.FileName});
        folder.Write(c.FileName, EncodeCategory(c.Rows));
    }
    folder.Write("Gearlist.dat", EncodeIndex(index));
}

void WriteSets(const TTempFolder &folder, const std::vector<TSetBonus> &sets)
{
    folder.Write("Sets.dat", EncodeSets(sets));
}

std::string TinyJpeg(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    TRgbImage image;
    image.Width = width;
    image.Height = height;
    // Three bytes per pixel, so 8 by 8 takes 192. The cast comes first so that the product is
    // computed in size_t.
    image.Pixels.resize(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < image.Pixels.size(); i += 3) {
        image.Pixels[i] = r;
        image.Pixels[i + 1] = g;
        image.Pixels[i + 2] = b;
    }
    return EncodeJpeg(image);
}

void WritePictures(const TTempFolder &folder, const std::vector<TCategory> &categories)
{
    for (const auto &c : categories)
        for (const auto &row : c.Rows)
            for (const auto &a : row)
                if (!a.ImagePath.empty()) {
                    // The sizes differ, 20 pixels against 8, so the full picture and the thumbnail
                    // can be told apart.
                    folder.Write(a.ImagePath, TinyJpeg(20, 20));
                    folder.Write(ThumbnailPath(a), TinyJpeg(8, 8));
                }
}

std::string Cp1251(const std::string &utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // Only a two-byte sequence with its second byte present gets through; text cut off after
        // the first byte throws instead of being read past its end.
        if ((c & 0xE0) != 0xC0 || i + 1 >= utf8.size())
            throw std::runtime_error("Cp1251: only ASCII and Cyrillic are supported");
        // Five bits come from the first byte and six from the second: D0 A8 gives 0x428, which the
        // range below turns into 0xC0 + 0x18 = 0xD8.
        const unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
        i += 2;
        // These 64 letters are contiguous in both encodings, so one offset serves them; the two at
        // 0x401 and 0x451 lie apart and are mapped singly.
        if (cp >= 0x410 && cp <= 0x44F)
            out += static_cast<char>(0xC0 + (cp - 0x410));
        else if (cp == 0x401)
            out += static_cast<char>(0xA8);
        else if (cp == 0x451)
            out += static_cast<char>(0xB8);
        else
            throw std::runtime_error("Cp1251: only ASCII and Cyrillic are supported");
    }
    return out;
}

} // namespace outfitter::test
