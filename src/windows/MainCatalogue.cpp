#include "picture/JpegImage.h"
#include "text/Cp1251.h"
#include "ui_MainUnit.h"
#include "windows/MainUnit.h"
#include "windows/PageControl.h"

#include <algorithm>
#include <cmath>

// The catalogue's pages as they load: a page, its thumbnails once their headers were read,
// and the pictures and hints the grids ask for when they paint.
namespace outfitter {
namespace {

// A page position from the grid; the cell number comes from a data file, so a huge one
// lands far outside the page instead of overflowing an int.
int OnPage(std::int64_t edge) { return static_cast<int>(std::clamp<std::int64_t>(edge, -100000, 100000)); }

} // namespace

void TMainForm::CreatePage(const std::string &caption)
{
    FPageMap.CreatePage(caption);
    FLoadingCaption = FromCp1251(caption);
    FLoadingPage = new TThumbnailGrid(*this);
    FUi->pctlGearlist->AddPage(FLoadingCaption, FLoadingPage);
    JoinTabOrder(FLoadingPage);
    BindThumbnails(FLoadingPage);
}

void TMainForm::CreateThumbnail(int index, int row, int column)
{
    const TArtifact &artifact = FItems.at(static_cast<std::size_t>(index));
    FPending.push_back({index, row, column});
    // Only the file and its header are read at start-up, which is where a load can fail; the
    // grid decodes the pixels when it first paints the thumbnail.
    FChecks->Add(ThumbnailPath(artifact), ThumbnailSize);
}

// Checking each header in turn would have stopped at the first that failed, leaving that
// thumbnail on its page without a picture and nothing after it: neither thumbnails nor
// records, whose reading ran ahead meanwhile.
void TMainForm::SettlePage()
{
    std::exception_ptr error;
    const int failed = FChecks->Settle(error);
    const std::size_t kept = failed < 0 ? FPending.size() : static_cast<std::size_t>(failed) + 1;
    for (std::size_t i = 0; i < kept; ++i) {
        const TPendingThumbnail &t = FPending[i];
        FPageMap.CreateThumbnail(t.Tag, t.Row, t.Column);
        const QPoint place(OnPage(ThumbnailLeft(t.Column)), OnPage(ThumbnailTop(t.Row)));
        FLoadingPage->Add(t.Tag, place, static_cast<int>(i) != failed);
    }
    const int lastTag = kept > 0 ? FPending[kept - 1].Tag : -1;
    FPending.clear();
    if (failed >= 0) {
        FItems.resize(static_cast<std::size_t>(lastTag) + 1);
        std::rethrow_exception(error);
    }
}

void TMainForm::FinishPage(int count)
{
    SettlePage();
    FUi->pctlGearlist->SetPageCaption(FUi->pctlGearlist->PageCount() - 1,
                                      FLoadingCaption + QStringLiteral(" (%1)").arg(count));
}

void TMainForm::ShowTotal(int total) { FUi->lbAllArts->setText(QString::number(total)); }

QString TMainForm::HintOf(int tag) const { return FromCp1251(ThumbnailHint(FItems.at(static_cast<std::size_t>(tag)))); }

QImage TMainForm::PictureOf(int tag, int minSide) const
{
    return LoadJpegImage(ThumbnailPath(FItems.at(static_cast<std::size_t>(tag))), minSide);
}

int TMainForm::SlotPictureSide() const { return static_cast<int>(std::ceil(ThumbnailSize * devicePixelRatioF())); }

} // namespace outfitter
