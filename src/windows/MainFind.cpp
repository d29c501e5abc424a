/*
 * Runs a search over the catalogue and keeps its result on screen. Each edit of the query replaces
 * FFound and ends in ShowFound, which redraws shades, tab marks and the counter from FFound and
 * FFindMarked, the tag of the current match or -1. Stepping moves FFindMarked, turns to its page
 * and redraws. Opening saves the active page and the focus, and closing puts them back.
 */
#include "text/Cp1251.h"
#include "ui_MainUnit.h"
#include "windows/Application.h"
#include "windows/FindBar.h"
#include "windows/MainUnit.h"
#include "windows/PageControl.h"

#include <QApplication>
#include <QShortcut>

#include <algorithm>

// The find bar: the query typed into it dims what it does not find on every page, marks the
// tabs without a match, and F3 and Shift+F3 step through the matches.
namespace outfitter {

void TMainForm::CreateFindBar()
{
    FFindBar = new TFindBar(this);
    const QRect catalogue = FUi->pctlGearlist->geometry();
    // With bottom() at 500 the bar covers rows 470 to 497, leaving three rows of the catalogue
    // free below it.
    FFindBar->setGeometry(catalogue.left() + 2, catalogue.bottom() - 30, catalogue.width() - 4, 28);
    FFindBar->hide();
    connect(FFindBar, &TFindBar::QueryEdited, this, [this] { RunHandler([this] { FindQueryChanged(); }); });
    connect(FFindBar, &TFindBar::NextRequested, this, [this] { RunHandler([this] { FindNext(true); }); });
    connect(FFindBar, &TFindBar::PreviousRequested, this, [this] { RunHandler([this] { FindNext(false); }); });
    connect(FFindBar, &TFindBar::CloseRequested, this, [this] { RunHandler([this] { FindClose(); }); });
    // Active only while the bar is open, so that without it F3 and Esc stay what they were.
    const auto findKey = [this](QKeySequence key, std::function<void()> handler) {
        auto *shortcut = new QShortcut(key, this);
        shortcut->setEnabled(false);
        connect(shortcut, &QShortcut::activated, this, [handler] { RunHandler(handler); });
        // Qt emits this signal instead of activated when several enabled shortcuts share the key;
        // handling both keeps the key working then.
        connect(shortcut, &QShortcut::activatedAmbiguously, this, [handler] { RunHandler(handler); });
        return shortcut;
    };
    FFindKeys = {
        findKey(QKeySequence(Qt::Key_F3), [this] { FindNext(true); }),
        findKey(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { FindNext(false); }),
        findKey(QKeySequence(Qt::Key_Escape), [this] { FindClose(); }),
    };
}

// One shade per page, made on first use. Size and stacking are set again at each call, so that the
// shade fits the page after a resize.
TFindShade *TMainForm::Shade(int page)
{
    if (FShades.size() != static_cast<std::size_t>(FUi->pctlGearlist->PageCount()))
        FShades.resize(static_cast<std::size_t>(FUi->pctlGearlist->PageCount()), nullptr);
    TFindShade *&shade = FShades[static_cast<std::size_t>(page)];
    if (!shade) {
        shade = new TFindShade(FUi->pctlGearlist->Page(page));
        shade->show();
    }
    shade->setGeometry(FUi->pctlGearlist->Page(page)->rect());
    shade->raise();
    return shade;
}

void TMainForm::FindClick()
{
    // Saved only when the bar goes from closed to open: a repeated call must not replace the place
    // to return to, as the focus may be in the bar by then.
    if (!FFindBar->isVisible()) {
        FPageBeforeFind = FUi->pctlGearlist->ActivePageIndex();
        FFocusBeforeFind = QApplication::focusWidget();
        FFindBar->show();
        FFindBar->raise();
        for (QShortcut *key : FFindKeys)
            key->setEnabled(true);
        // Comes after show(), as ShowFound takes a hidden bar for no search; text still in the bar
        // is searched again.
        FindQueryChanged();
    }
    FFindBar->FocusQuery();
}

void TMainForm::FindQueryChanged()
{
    const TQuery query = ParseQuery(ToCp1251(FFindBar->Query()));
    FFound = query.Terms.empty() ? TFound() : FindInCatalogue(query, FItems, FPageMap);
    // The mark survives an edit while its tag still matches. The binary searches here and below
    // need Matches in ascending order.
    if (!std::binary_search(FFound.Matches.begin(), FFound.Matches.end(), FFindMarked))
        FFindMarked = -1;
    ShowFound();
}

void TMainForm::ShowFound()
{
    const bool active = !FFindBar->Query().trimmed().isEmpty() && FFindBar->isVisible();
    for (int page = 0; page < FUi->pctlGearlist->PageCount(); ++page) {
        // The thumbnails' places are the grid's own.
        std::vector<QRect> dimmed;
        QRect marked;
        bool hasMatch = false;
        const auto *grid = qobject_cast<const TThumbnailGrid *>(FUi->pctlGearlist->Page(page));
        for (int cell = 0; active && grid && cell < grid->Count(); ++cell) {
            const int tag = grid->Tag(cell);
            if (std::binary_search(FFound.Matches.begin(), FFound.Matches.end(), tag)) {
                hasMatch = true;
                if (tag == FFindMarked)
                    marked = grid->Geometry(cell);
            } else {
                dimmed.push_back(grid->Geometry(cell));
            }
        }
        // Without a search, shades are emptied only if some were made before.
        if (active || page < static_cast<int>(FShades.size()))
            Shade(page)->SetShade(std::move(dimmed), marked);
        FUi->pctlGearlist->SetTabMarked(page, active && !hasMatch);
    }
    if (!active) {
        FFindBar->SetCount(QString());
        return;
    }
    const auto count = static_cast<qsizetype>(FFound.Matches.size());
    if (count == 0) {
        FFindBar->SetCount(QStringLiteral("Ничего не найдено"));
        return;
    }
    // For matches 4, 9 and 15 with 9 marked this gives "2 из 3"; without a mark, "Найдено: 3".
    const auto at = std::find(FFound.Matches.begin(), FFound.Matches.end(), FFindMarked);
    const QString which = at == FFound.Matches.end()
                              ? QStringLiteral("Найдено: %1").arg(count)
                              : QStringLiteral("%1 из %2").arg(at - FFound.Matches.begin() + 1).arg(count);
    FFindBar->SetCount(which + QStringLiteral(", вкладок: %1").arg(FFound.Pages.size()));
}

void TMainForm::FindNext(bool forward)
{
    if (!FFindBar->isVisible() || FFound.Matches.empty())
        return;
    const std::vector<std::int32_t> &m = FFound.Matches;
    // With matches 4, 9 and 15, forward from 9 goes to 15 and from 15 wraps to 4; no mark is -1,
    // below any tag, so it starts at 4.
    if (forward) {
        const auto next = std::upper_bound(m.begin(), m.end(), FFindMarked);
        FFindMarked = next == m.end() ? m.front() : *next;
    } else {
        // Going back without a mark looks up the first match, lands on begin() and so wraps to the
        // last.
        const auto next = std::lower_bound(m.begin(), m.end(), FFindMarked < 0 ? m.front() : FFindMarked);
        FFindMarked = next == m.begin() ? m.back() : *(next - 1);
    }
    FUi->pctlGearlist->SetActivePageIndex(FPageMap.PageOf(FFindMarked));
    ShowFound();
}

void TMainForm::FindClose()
{
    if (!FFindBar->isVisible())
        return;
    // Hidden first, so that ShowFound clears the shades, tab marks and counter.
    FFindBar->hide();
    for (QShortcut *key : FFindKeys)
        key->setEnabled(false);
    FFindMarked = -1;
    ShowFound();
    FUi->pctlGearlist->SetActivePageIndex(FPageBeforeFind);
    if (FFocusBeforeFind)
        FFocusBeforeFind->setFocus(Qt::OtherFocusReason);
}

} // namespace outfitter
