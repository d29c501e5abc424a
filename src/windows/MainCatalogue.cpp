#include "picture/JpegImage.h"
#include "picture/PictureChecks.h"
#include "search/Beaten.h"
#include "text/Cp1251.h"
#include "ui_MainUnit.h"
#include "windows/MainUnit.h"
#include "windows/PageControl.h"

#include <algorithm>
#include <cmath>
#include <optional>

// The catalogue's pages as they load: a page, its thumbnails once their headers were read,
// and the pictures and hints the grids ask for when they paint.
namespace outfitter {
namespace {

// A page position from the grid; the cell number comes from a data file, so a huge one
// lands far outside the page instead of overflowing an int.
int OnPage(std::int64_t edge) { return static_cast<int>(std::clamp<std::int64_t>(edge, -100000, 100000)); }

} // namespace

// The load's page steps and what they need only while the pages are built: the page being
// filled, its caption as read, and its thumbnails whose headers are being read.
class TCatalogueLoad : public ICataloguePages {
public:
    TCatalogueLoad(TMainForm &form, TCatalogue &catalogue) : FForm(form), FCatalogue(catalogue) {}

    void CreatePage(const std::string &caption) override;
    void CreateThumbnail(int index, int row, int column) override;
    void FinishPage(int count) override;
    void ShowTotal(int total) override { FForm.FUi->lbAllArts->setText(QString::number(total)); }
    // Puts the loading page's thumbnails on its grid once all their headers were read, up to
    // the first that failed; then the load ends with that error.
    void SettlePage();

private:
    struct TPendingThumbnail {
        int Tag, Row, Column;
    };

    TMainForm &FForm;
    TCatalogue &FCatalogue;
    TThumbnailGrid *FLoadingPage = nullptr;
    QString FLoadingCaption;
    std::vector<TPendingThumbnail> FPending; // in load order
    TPictureChecks FChecks;
};

void TMainForm::LoadPages(TCatalogue &catalogue)
{
    TCatalogueLoad load(*this, catalogue);
    try {
        LoadCatalogue(catalogue.Items, &load);
    } catch (...) {
        // Whatever stopped the load mid-page, a thumbnail before that point whose header
        // failed stops it first, and its error is the one shown.
        load.SettlePage();
        throw;
    }
}

void TCatalogueLoad::CreatePage(const std::string &caption)
{
    FCatalogue.Pages.CreatePage(caption);
    FLoadingCaption = FromCp1251(caption);
    FLoadingPage = new TThumbnailGrid(FForm);
    FForm.FUi->pctlGearlist->AddPage(FLoadingCaption, FLoadingPage);
    FForm.JoinTabOrder(FLoadingPage);
    FForm.BindThumbnails(FLoadingPage);
}

void TCatalogueLoad::CreateThumbnail(int index, int row, int column)
{
    const TArtifact &artifact = FCatalogue.Items.at(static_cast<std::size_t>(index));
    FPending.push_back({index, row, column});
    // Only the file and its header are read at start-up, which is where a load can fail; the
    // grid decodes the pixels when it first paints the thumbnail.
    FChecks.Add(ThumbnailPath(artifact), ThumbnailSize);
}

// Checking each header in turn would have stopped at the first that failed, leaving that
// thumbnail on its page without a picture and nothing after it: neither thumbnails nor
// records, whose reading ran ahead meanwhile.
void TCatalogueLoad::SettlePage()
{
    std::exception_ptr error;
    const int failed = FChecks.Settle(error);
    const std::size_t kept = failed < 0 ? FPending.size() : static_cast<std::size_t>(failed) + 1;
    for (std::size_t i = 0; i < kept; ++i) {
        const TPendingThumbnail &t = FPending[i];
        FCatalogue.Pages.CreateThumbnail(t.Tag, t.Row, t.Column);
        const QPoint place(OnPage(ThumbnailLeft(t.Column)), OnPage(ThumbnailTop(t.Row)));
        FLoadingPage->Add(t.Tag, place, static_cast<int>(i) != failed);
    }
    const int lastTag = kept > 0 ? FPending[kept - 1].Tag : -1;
    FPending.clear();
    if (failed >= 0) {
        FCatalogue.Items.resize(static_cast<std::size_t>(lastTag) + 1);
        std::rethrow_exception(error);
    }
}

void TCatalogueLoad::FinishPage(int count)
{
    SettlePage();
    TPageControl *pages = FForm.FUi->pctlGearlist;
    pages->SetPageCaption(pages->PageCount() - 1, FLoadingCaption + QStringLiteral(" (%1)").arg(count));
}

QString TMainForm::HintOf(int tag) const
{
    return FromCp1251(ThumbnailHint(Items().at(static_cast<std::size_t>(tag))));
}

bool TMainForm::IsBeaten(int tag) const
{
    return FCompareWorn && tag >= 0 && static_cast<std::size_t>(tag) < FBeatenBy.size() &&
           FBeatenBy[static_cast<std::size_t>(tag)] != NotBeaten;
}

QImage TMainForm::PictureOf(int tag, int minSide) const
{
    return LoadJpegImage(ThumbnailPath(Items().at(static_cast<std::size_t>(tag))), minSide);
}

int TMainForm::SlotPictureSide() const { return static_cast<int>(std::ceil(ThumbnailSize * devicePixelRatioF())); }

} // namespace outfitter
