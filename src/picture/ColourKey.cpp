#include "picture/ColourKey.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <deque>

namespace outfitter {
namespace {

using TRgb = std::array<int, 3>;

// How far each pixel lies inside the art, counted from the background: 0 for the background
// itself, 1 for a pixel touching it (also across a corner), and so on; Interior beyond the
// edge width.
constexpr int Interior = 1000;

class TKeying {
public:
    TKeying(const TRgbImage &picture, const TKeySettings &settings)
        : FPicture(picture), FWidth(picture.Width), FHeight(picture.Height), FSettings(settings),
          FKey(Colour(Index(0, FHeight - 1))), FDepth(Count(), Interior), FAlpha(Count(), 1.0)
    {
        FindBackground();
        MeasureDepth();
        GradeEdge();
    }

    TRgbaImage Result() const
    {
        TRgbaImage out;
        out.Width = FWidth;
        out.Height = FHeight;
        out.Pixels.resize(Count() * 4);
        for (std::size_t i = 0; i < Count(); ++i) {
            const TRgb colour = Colour(i);
            double alpha = FAlpha[i];
            if (colour == FKey) // exactly the key: always left out, wherever it lies
                alpha = 0;
            for (std::size_t c = 0; c < 3; ++c) {
                // An edge pixel is the art colour blended with the key by its alpha; take the
                // key's share out, or it shows as a pale rim over a dark doll.
                double value = colour[c];
                if (alpha > 0 && alpha < 1)
                    value = FKey[c] + (colour[c] - FKey[c]) / alpha;
                out.Pixels[i * 4 + c] = static_cast<unsigned char>(std::clamp(std::lround(value), 0L, 255L));
            }
            out.Pixels[i * 4 + 3] = static_cast<unsigned char>(std::lround(alpha * 255));
        }
        return out;
    }

private:
    std::size_t Count() const { return static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight); }
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * FWidth + x; }

    TRgb Colour(std::size_t i) const
    {
        const unsigned char *p = FPicture.Pixels.data() + i * 3;
        return {p[0], p[1], p[2]};
    }

    int KeyDifference(std::size_t i) const
    {
        const TRgb c = Colour(i);
        return std::max({std::abs(c[0] - FKey[0]), std::abs(c[1] - FKey[1]), std::abs(c[2] - FKey[2])});
    }

    bool NearKey(std::size_t i) const { return KeyDifference(i) <= FSettings.Tolerance; }

    // Flood fill from the border through near-key pixels, four ways, so that a thin diagonal
    // outline of the art is not leaked through at its corners.
    void FindBackground()
    {
        std::deque<std::size_t> queue;
        const auto reach = [&](int x, int y) {
            const std::size_t i = Index(x, y);
            if (FDepth[i] != 0 && NearKey(i)) {
                FDepth[i] = 0;
                queue.push_back(i);
            }
        };
        for (int x = 0; x < FWidth; ++x) {
            reach(x, 0);
            reach(x, FHeight - 1);
        }
        for (int y = 0; y < FHeight; ++y) {
            reach(0, y);
            reach(FWidth - 1, y);
        }
        while (!queue.empty()) {
            const int x = static_cast<int>(queue.front() % FWidth);
            const int y = static_cast<int>(queue.front() / FWidth);
            queue.pop_front();
            if (x > 0)
                reach(x - 1, y);
            if (x + 1 < FWidth)
                reach(x + 1, y);
            if (y > 0)
                reach(x, y - 1);
            if (y + 1 < FHeight)
                reach(x, y + 1);
        }
    }

    void MeasureDepth()
    {
        std::deque<std::size_t> queue;
        for (std::size_t i = 0; i < Count(); ++i)
            if (FDepth[i] == 0) {
                FAlpha[i] = 0;
                queue.push_back(i);
            }
        while (!queue.empty()) {
            const std::size_t i = queue.front();
            queue.pop_front();
            const int depth = FDepth[i] + 1;
            if (depth > FSettings.EdgeWidth)
                continue;
            ForNeighbours(i, 1, [&](std::size_t j) {
                if (FDepth[j] == Interior) {
                    FDepth[j] = depth;
                    queue.push_back(j);
                }
            });
        }
    }

    // Each edge pixel is taken as a blend of the key and the art colour nearby that lies
    // farthest from the key (an outline, usually), and its alpha is the art's share of that
    // blend. JPEG noise a little past the tolerance thus gets a small alpha, not a speck.
    // Alpha never falls going inwards, so a pale fill behind a dark outline stays opaque.
    void GradeEdge()
    {
        for (int depth = 1; depth <= FSettings.EdgeWidth; ++depth)
            for (std::size_t i = 0; i < Count(); ++i) {
                if (FDepth[i] != depth)
                    continue;
                std::size_t art = i;
                ForNeighbours(i, FSettings.EdgeWidth + 1, [&](std::size_t j) {
                    if (FDepth[j] != 0 && KeyDifference(j) > KeyDifference(art))
                        art = j;
                });
                double alpha = Share(Colour(i), Colour(art));
                if (depth > 1)
                    ForNeighbours(i, 1, [&](std::size_t j) {
                        if (FDepth[j] == depth - 1)
                            alpha = std::max(alpha, FAlpha[j]);
                    });
                FAlpha[i] = alpha;
            }
    }

    double Share(const TRgb &colour, const TRgb &art) const
    {
        double along = 0;
        double length = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            along += double(colour[c] - FKey[c]) * (art[c] - FKey[c]);
            length += double(art[c] - FKey[c]) * (art[c] - FKey[c]);
        }
        return length > 0 ? std::clamp(along / length, 0.0, 1.0) : 1.0;
    }

    template <class F> void ForNeighbours(std::size_t i, int radius, F &&visit) const
    {
        const int x = static_cast<int>(i % FWidth);
        const int y = static_cast<int>(i / FWidth);
        for (int ny = std::max(0, y - radius); ny <= std::min(FHeight - 1, y + radius); ++ny)
            for (int nx = std::max(0, x - radius); nx <= std::min(FWidth - 1, x + radius); ++nx)
                if (nx != x || ny != y)
                    visit(Index(nx, ny));
    }

    const TRgbImage &FPicture;
    int FWidth;
    int FHeight;
    TKeySettings FSettings;
    TRgb FKey;
    std::vector<int> FDepth;
    std::vector<double> FAlpha;
};

} // namespace

TRgbaImage KeyOut(const TRgbImage &picture, const TKeySettings &settings)
{
    if (picture.Width <= 0 || picture.Height <= 0)
        return {};
    if (picture.Pixels.size() != static_cast<std::size_t>(picture.Width) * picture.Height * 3)
        throw EPictureError("colour key: bad image");
    return TKeying(picture, settings).Result();
}

} // namespace outfitter
