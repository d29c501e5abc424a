// outfitter-keymeasure: how well the colour key of slot pictures copes with JPEG. Draws
// small test pictures whose true coverage is known (anti-aliased by supersampling) on several
// key colours, encodes them at several qualities with and without halved chroma, decodes
// them, keys them at a range of tolerances and edge widths, and lays the result over a dark
// and a light doll colour. It counts:
//   specks: pixels outside the art that differ visibly from the doll (more than 24 in a channel);
//   holes:  pixels wholly inside the art that became more than half transparent;
//   edge:   the mean error of the anti-aliased edge pixels.
// The defaults of TKeySettings were chosen from its table. Run by hand.

#include "picture/ColourKey.h"
#include "picture/JpegWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace outfitter;

using TRgb = std::array<double, 3>;
using TInside = std::function<bool(double, double)>;

constexpr int Side = 50;
constexpr int Over = 8;

struct TLayer {
    TInside Inside;
    TRgb Colour;
};

struct TTruth {
    TRgbImage Picture;            // as drawn, before JPEG
    std::vector<double> Coverage; // 0..1 per pixel
    std::vector<TRgb> Art;        // the art colour under each covered pixel
};

TInside Disc(double cx, double cy, double rx, double ry)
{
    return [=](double x, double y) { return (x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry) <= 1; };
}

TInside Bar(double cx, double cy, double length, double width, double degrees)
{
    const double a = degrees * std::numbers::pi / 180;
    return [=](double x, double y) {
        const double u = (x - cx) * std::cos(a) + (y - cy) * std::sin(a);
        const double v = -(x - cx) * std::sin(a) + (y - cy) * std::cos(a);
        return std::abs(u) <= length / 2 && std::abs(v) <= width / 2;
    };
}

TTruth Draw(const std::vector<TLayer> &layers, const TRgb &key)
{
    TTruth t;
    t.Picture.Width = t.Picture.Height = Side;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            TRgb sum{}, art{};
            int covered = 0;
            for (int sy = 0; sy < Over; ++sy)
                for (int sx = 0; sx < Over; ++sx) {
                    const double px = x + (sx + 0.5) / Over, py = y + (sy + 0.5) / Over;
                    const TRgb *colour = &key;
                    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
                        if (layer->Inside(px, py)) {
                            colour = &layer->Colour;
                            break;
                        }
                    if (colour != &key) {
                        ++covered;
                        for (int c = 0; c < 3; ++c)
                            art[c] += (*colour)[c];
                    }
                    for (int c = 0; c < 3; ++c)
                        sum[c] += (*colour)[c];
                }
            for (int c = 0; c < 3; ++c) {
                t.Picture.Pixels.push_back(static_cast<unsigned char>(std::lround(sum[c] / (Over * Over))));
                art[c] = covered ? art[c] / covered : 0;
            }
            t.Coverage.push_back(double(covered) / (Over * Over));
            t.Art.push_back(art);
        }
    return t;
}

TRgb Near(const TRgb &key) // a highlight close to the key, enclosed by the art
{
    TRgb c;
    for (int i = 0; i < 3; ++i)
        c[i] = key[i] > 127 ? key[i] - 10 : key[i] + 10;
    return c;
}

std::vector<std::vector<TLayer>> Scenes(const TRgb &key)
{
    // The outline stands off the key: dark on a light key, light on a dark one.
    const TRgb outline = key[0] + key[1] + key[2] > 384 ? TRgb{50, 40, 35} : TRgb{225, 215, 195};
    const TRgb green{0x4f, 0x8a, 0x3c}, gold{0xc9, 0xa2, 0x27}, steel{190, 198, 210}, red{200, 40, 60};
    return {
        // a helm: outlined dome with a near-key highlight inside
        {{Disc(25, 26, 17, 16), outline}, {Disc(25, 26, 15.6, 14.6), green}, {Disc(19, 20, 4.5, 3), Near(key)}},
        // a sword: a thin outlined diagonal blade of pale steel and a gold guard
        {{Bar(27, 23, 40, 7, -45), outline}, {Bar(27, 23, 38.5, 4.6, -45), steel}, {Bar(33, 29, 14, 4, 45), gold}},
        // a gem without an outline
        {{Bar(30, 22, 18, 18, 30), red}, {Disc(27, 19, 3, 3), TRgb{250, 170, 180}}},
    };
}

struct TScore {
    long Specks = 0, Holes = 0;
    double EdgeError = 0;
    long EdgePixels = 0;
    TScore &operator+=(const TScore &o)
    {
        Specks += o.Specks;
        Holes += o.Holes;
        EdgeError += o.EdgeError;
        EdgePixels += o.EdgePixels;
        return *this;
    }
};

TScore Score(const TTruth &truth, const TRgbaImage &keyed)
{
    const TRgb dolls[] = {{35, 40, 55}, {205, 195, 170}};
    TScore s;
    for (std::size_t i = 0; i < truth.Coverage.size(); ++i) {
        const double a = keyed.Pixels[i * 4 + 3] / 255.0, t = truth.Coverage[i];
        double worst = 0;
        for (const TRgb &doll : dolls)
            for (int c = 0; c < 3; ++c) {
                const double shown = a * keyed.Pixels[i * 4 + c] + (1 - a) * doll[c];
                const double wanted = t * truth.Art[i][c] + (1 - t) * doll[c];
                worst = std::max(worst, std::abs(shown - wanted));
            }
        if (t == 0 && worst > 24)
            ++s.Specks;
        else if (t == 1 && a < 0.5)
            ++s.Holes;
        else if (t > 0 && t < 1) {
            s.EdgeError += worst;
            ++s.EdgePixels;
        }
    }
    return s;
}

// The pictures keyed, over a dark doll colour, four times enlarged, one row per key: for
// looking at the edges by eye.
void WriteComposite(const std::string &path, const std::vector<std::vector<TRgbaImage>> &rows)
{
    constexpr int Zoom = 4;
    const int columns = static_cast<int>(rows[0].size());
    const int width = columns * Side * Zoom, height = static_cast<int>(rows.size()) * Side * Zoom;
    std::FILE *out = std::fopen(path.c_str(), "wb");
    if (!out)
        return;
    std::fprintf(out, "P6 %d %d 255\n", width, height);
    const TRgb doll{35, 40, 55};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const TRgbaImage &p = rows[y / (Side * Zoom)][x / (Side * Zoom)];
            const std::size_t i = static_cast<std::size_t>(y / Zoom % Side) * Side + x / Zoom % Side;
            const double a = p.Pixels[i * 4 + 3] / 255.0;
            for (int c = 0; c < 3; ++c)
                std::fputc(static_cast<int>(std::lround(a * p.Pixels[i * 4 + c] + (1 - a) * doll[c])), out);
        }
    std::fclose(out);
}

} // namespace

int main(int argc, char **argv)
{
    const TRgb keys[] = {{255, 255, 255}, {229, 236, 226}, {255, 0, 255}, {0, 0, 0}};
    const char *keyNames[] = {"white", "pale", "magenta", "black"};
    const int qualities[] = {60, 75, 90, 100};
    const int tolerances[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96};
    const int widths[] = {0, 1, 2, 3};

    struct TCase {
        int Key, Quality;
        bool Full;
        TTruth Truth;
        TRgbImage Decoded;
    };
    std::vector<TCase> cases;
    for (int k = 0; k < 4; ++k)
        for (const auto &scene : Scenes(keys[k]))
            for (const int q : qualities)
                for (const bool full : {false, true}) {
                    TCase c{k, q, full, Draw(scene, keys[k]), {}};
                    const std::string bytes = EncodeJpeg(c.Truth.Picture, q, full);
                    c.Decoded = DecodeJpeg(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
                    cases.push_back(std::move(c));
                }
    std::printf("%zu pictures of %dx%d: 3 shapes x 4 keys x qualities 60/75/90/100 x 4:2:0/4:4:4\n\n", cases.size(),
                Side, Side);
    std::printf("tolerance width   specks    holes  edge error\n");
    for (const int t : tolerances)
        for (const int w : widths) {
            TScore total;
            for (const TCase &c : cases)
                total += Score(c.Truth, KeyOut(c.Decoded, {t, w}));
            std::printf("%9d %5d %8ld %8ld %8.1f\n", t, w, total.Specks, total.Holes,
                        total.EdgeError / std::max(1L, total.EdgePixels));
        }

    const TKeySettings chosen;
    std::printf("\nchosen: tolerance %d, edge width %d; by key, quality and chroma (specks/holes/edge error)\n",
                chosen.Tolerance, chosen.EdgeWidth);
    for (int k = 0; k < 4; ++k)
        for (const int q : qualities)
            for (const bool full : {false, true}) {
                TScore s, exact;
                for (const TCase &c : cases)
                    if (c.Key == k && c.Quality == q && c.Full == full) {
                        s += Score(c.Truth, KeyOut(c.Decoded, chosen));
                        exact += Score(c.Truth, KeyOut(c.Decoded, {0, 0}));
                    }
                std::printf("%-8s q%-3d %s  %4ld/%ld/%.1f   (exact colour only: %ld specks)\n", keyNames[k], q,
                            full ? "4:4:4" : "4:2:0", s.Specks, s.Holes, s.EdgeError / std::max(1L, s.EdgePixels),
                            exact.Specks);
            }
    if (argc > 1) { // q75 4:2:0: per key, the exact rule's three pictures, then the chosen settings'
        std::vector<std::vector<TRgbaImage>> rows(4);
        for (const bool keyed : {false, true})
            for (const TCase &c : cases)
                if (c.Quality == 75 && !c.Full)
                    rows[c.Key].push_back(KeyOut(c.Decoded, keyed ? chosen : TKeySettings{0, 0}));
        WriteComposite(argv[1], rows);
    }
    return 0;
}
