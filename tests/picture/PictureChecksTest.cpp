/*
 * Queues picture checks and settles them, expecting the lowest failing index with its error,
 * whichever check finished first, and an empty queue for the next batch.
 */
#include "picture/PictureChecks.h"

#include "picture/JpegLoader.h"
#include "support/FixtureWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <jerror.h>

#include <exception>
#include <string>

using namespace outfitter;
using namespace outfitter::test;

namespace {

TEST(PictureChecksTest, ReportTheFirstFailureInLoadOrderWhateverThreadMetItFirst)
{
    TTempFolder folder;
    folder.Write("good.jpg", TinyJpeg());
    folder.Write("text.jpg", "not a picture");
    const auto at = [&folder](const char *name) { return (folder.Path() / name).string(); };
    TPictureChecks checks;
    // Three of the 300 fail: text.jpg at 120 and 250, missing.jpg at 200. Their different errors
    // show whether the index and the exception belong to the same check.
    for (int i = 0; i < 300; ++i)
        checks.Add(at(i == 200 ? "missing.jpg" : i == 250 || i == 120 ? "text.jpg" : "good.jpg"), 0);
    std::exception_ptr error;
    EXPECT_EQ(checks.Settle(error), 120);
    try {
        std::rethrow_exception(error);
    } catch (const EPictureError &e) {
        EXPECT_EQ(std::string(e.what()), "JPEG error #" + std::to_string(JERR_NO_SOI));
    }
    // Settled checks are forgotten: the next batch counts from 0.
    checks.Add(at("good.jpg"), 0);
    checks.Add(at("missing.jpg"), 0);
    EXPECT_EQ(checks.Settle(error), 1);
    // Nothing is waiting here, so the error left by the call before must be cleared as well.
    EXPECT_EQ(checks.Settle(error), -1);
    EXPECT_FALSE(error);
}

} // namespace
