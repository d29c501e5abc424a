/*
 * Turns the typed query into marks on the catalogue. Each change of the text or the context runs
 * QueryChanged, which finds the matches and hands over to ShowFound; that one function repaints
 * the shades, tabs and count from the query, the matches and the mark. Next only moves the mark
 * and shows its page before calling ShowFound. Open and Close switch the window's keys on and off
 * and save and restore the page and focus around a search.
 */
#include "windows/FindBar.h"

#include "text/Cp1251.h"
#include "windows/Application.h"
#include "windows/PageControl.h"
#include "windows/ThumbnailGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <utility>

namespace outfitter {

TFindBar::TFindBar(const std::vector<TArtifact> &items, const TPageMap &pages, TPageControl *catalogue, QWidget *parent)
    : QFrame(parent), FItems(items), FPages(pages), FCatalogue(catalogue), FQuery(new QLineEdit(this)),
      FCount(new QLabel(this))
{
    setObjectName(QStringLiteral("FindBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // An explicit hide keeps the bar hidden when its parent is shown; IsOpen reads visibility, so
    // the bar would otherwise count as open from the start.
    hide();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 4, 2);
    layout->setSpacing(6);

    auto *caption = new QLabel(QStringLiteral("Найти:"), this);
    FQuery->setObjectName(QStringLiteral("edFind"));
    FQuery->setPlaceholderText(QStringLiteral("слово, ур<=5, удача>=2, цена<1000 …"));
    FQuery->setClearButtonEnabled(true);
    caption->setBuddy(FQuery);
    FCount->setObjectName(QStringLiteral("lbFindCount"));
    // Room kept for the count, so that the edit doesn't change width as short texts come and go.
    FCount->setMinimumWidth(190);

    // Every action runs through RunHandler, so an error in it reaches the error box.
    const auto handled = [](std::function<void()> action) { return [action] { RunHandler(action); }; };
    // A screen reader says the button's name, not its arrow.
    const auto button = [this](const char *name, const QString &text, const QString &hint) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        // "Следующий (Enter, F3)" is cut at the blank before the bracket, leaving "Следующий"; a
        // hint without " (" gives -1, for which left returns it whole.
        b->setAccessibleName(hint.left(hint.indexOf(QLatin1String(" ("))));
        b->setAutoRaise(true);
        // A click on a button leaves the keyboard in the edit, so typing can go on.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    QToolButton *previous = button("btFindPrevious", QStringLiteral("▲"), QStringLiteral("Предыдущий (Shift+F3)"));
    QToolButton *next = button("btFindNext", QStringLiteral("▼"), QStringLiteral("Следующий (Enter, F3)"));
    QToolButton *close = button("btFindClose", QStringLiteral("✕"), QStringLiteral("Закрыть (Esc)"));

    layout->addWidget(caption);
    layout->addWidget(FQuery, 1);
    layout->addWidget(FCount);
    layout->addWidget(previous);
    layout->addWidget(next);
    layout->addWidget(close);

    connect(FQuery, &QLineEdit::textChanged, this, handled([this] { QueryChanged(); }));
    connect(FQuery, &QLineEdit::returnPressed, this, handled([this] { Next(true); }));
    connect(previous, &QToolButton::clicked, this, handled([this] { Next(false); }));
    connect(next, &QToolButton::clicked, this, handled([this] { Next(true); }));
    connect(close, &QToolButton::clicked, this, handled([this] { Close(); }));

    // The window's keys, active only while the bar is open, so that without it F3 and Esc stay
    // what they were.
    const auto key = [this, parent, &handled](QKeySequence sequence, std::function<void()> action) {
        auto *shortcut = new QShortcut(sequence, parent);
        shortcut->setEnabled(false);
        connect(shortcut, &QShortcut::activated, this, handled(action));
        // When another enabled shortcut has the same keys, Qt emits this signal instead of
        // activated; without it the key would do nothing here.
        connect(shortcut, &QShortcut::activatedAmbiguously, this, handled(action));
        return shortcut;
    };
    FKeys = {
        key(QKeySequence(Qt::Key_F3), [this] { Next(true); }),
        key(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { Next(false); }),
        key(QKeySequence(Qt::Key_Escape), [this] { Close(); }),
    };
}

QString TFindBar::Query() const { return FQuery->text(); }

void TFindBar::Open()
{
    // On an open bar only the focus and selection below are renewed, so the page and focus to go
    // back to are not overwritten by those of the search itself.
    if (!IsOpen()) {
        FPageBefore = FCatalogue->ActivePageIndex();
        FFocusBefore = QApplication::focusWidget();
        show();
        raise();
        for (QShortcut *key : FKeys)
            key->setEnabled(true);
        // Runs after show(), because ShowFound dims nothing while the bar is hidden. A query left
        // from the last time takes effect again here.
        QueryChanged();
    }
    FQuery->setFocus(Qt::ShortcutFocusReason);
    FQuery->selectAll();
}

void TFindBar::Close()
{
    if (!IsOpen())
        return;
    // Hidden before ShowFound runs, which then sees a closed bar and clears the shades, tabs and
    // count. The query's text stays for the next Open.
    hide();
    for (QShortcut *key : FKeys)
        key->setEnabled(false);
    FMarked = -1;
    ShowFound();
    FCatalogue->SetActivePageIndex(FPageBefore);
    // Null when that widget was deleted in the meantime.
    if (FFocusBefore)
        FFocusBefore->setFocus(Qt::OtherFocusReason);
}

void TFindBar::Next(bool forward)
{
    if (!IsOpen() || FFound.Matches.empty())
        return;
    // Both searches rely on Matches being in ascending order. With matches 4, 9, 15 and the mark
    // on 9, forward gives 15 and back gives 4; forward from 15 wraps to 4, back from 4 wraps to
    // 15. With no mark (-1), forward starts at 4 and back at 15.
    const std::vector<std::int32_t> &m = FFound.Matches;
    if (forward) {
        const auto next = std::upper_bound(m.begin(), m.end(), FMarked);
        FMarked = next == m.end() ? m.front() : *next;
    } else {
        const auto next = std::lower_bound(m.begin(), m.end(), FMarked < 0 ? m.front() : FMarked);
        FMarked = next == m.begin() ? m.back() : *(next - 1);
    }
    FCatalogue->SetActivePageIndex(FPages.PageOf(FMarked));
    ShowFound();
}

void TFindBar::SetContext(const TQueryContext &context)
{
    FContext = context;
    // A closed bar only stores the context; the next Open searches with it.
    if (IsOpen())
        QueryChanged();
}

void TFindBar::QueryChanged()
{
    const TQuery query = ParseQuery(Query().toStdString());
    FFound = query.Terms.empty() ? TFound() : FindInCatalogue(query, FItems, FPages, FContext);
    // The mark stays while its artifact still matches, so refining a query doesn't lose the place;
    // otherwise the next step starts afresh.
    if (!std::binary_search(FFound.Matches.begin(), FFound.Matches.end(), FMarked))
        FMarked = -1;
    ShowFound();
}

// Makes a page's shade on first need, as a child of the page, which then owns it. Size and
// stacking are renewed on each call, since the page may have been resized or gained children
// since.
TFindShade *TFindBar::Shade(int page)
{
    const auto pages = static_cast<std::size_t>(FCatalogue->PageCount());
    if (FShades.size() != pages)
        FShades.resize(pages, nullptr);
    TFindShade *&shade = FShades[static_cast<std::size_t>(page)];
    if (!shade) {
        shade = new TFindShade(FCatalogue->Page(page));
        shade->show();
    }
    shade->setGeometry(FCatalogue->Page(page)->rect());
    shade->raise();
    return shade;
}

void TFindBar::ShowFound()
{
    const bool active = !Query().trimmed().isEmpty() && IsOpen();
    for (int page = 0; page < FCatalogue->PageCount(); ++page) {
        // The thumbnails' places are the grid's own.
        std::vector<QRect> dimmed;
        QRect marked;
        bool hasMatch = false;
        // Null for a page that isn't a thumbnail grid: nothing is dimmed there, and its tab counts
        // as having no match.
        const auto *grid = qobject_cast<const TThumbnailGrid *>(FCatalogue->Page(page));
        for (int cell = 0; active && grid && cell < grid->Count(); ++cell) {
            const int tag = grid->Tag(cell);
            if (std::binary_search(FFound.Matches.begin(), FFound.Matches.end(), tag)) {
                hasMatch = true;
                if (tag == FMarked)
                    marked = grid->Geometry(cell);
            } else {
                dimmed.push_back(grid->Geometry(cell));
            }
        }
        // Without an active query no shade is made, but those already there get empty lists, which
        // clears them.
        if (active || page < static_cast<int>(FShades.size()))
            Shade(page)->SetShade(std::move(dimmed), marked);
        FCatalogue->SetTabMarked(page, active && !hasMatch);
    }
    if (!active) {
        FCount->setText(QString());
        return;
    }
    const auto count = static_cast<qsizetype>(FFound.Matches.size());
    if (count == 0) {
        FCount->setText(QStringLiteral("Ничего не найдено"));
        return;
    }
    const auto at = std::find(FFound.Matches.begin(), FFound.Matches.end(), FMarked);
    // With matches 4, 9, 15 and the mark on 9 this reads "2 из 3"; with no mark, "Найдено: 3".
    const QString which = at == FFound.Matches.end()
                              ? QStringLiteral("Найдено: %1").arg(count)
                              : QStringLiteral("%1 из %2").arg(at - FFound.Matches.begin() + 1).arg(count);
    FCount->setText(which + QStringLiteral(", вкладок: %1").arg(FFound.Pages.size()));
}

TFindShade::TFindShade(QWidget *page) : QWidget(page)
{
    setObjectName(QStringLiteral("FindShade"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(page->rect());
}

void TFindShade::SetShade(std::vector<QRect> dimmed, QRect marked)
{
    FDimmed = std::move(dimmed);
    FMarked = marked;
    update();
}

void TFindShade::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor veil = palette().color(QPalette::Window);
    // Mostly opaque (200 of 255), so a dimmed thumbnail still shows faintly.
    veil.setAlpha(200);
    for (const QRect &r : FDimmed)
        painter.fillRect(r, veil);
    // A default QRect is invalid, so a page without the marked match gets no frame.
    if (FMarked.isValid()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
        // Puts the 3-pixel line just outside the thumbnail: for one covering pixels 10 to 59, the
        // frame takes 7 to 9 and 60 to 62.
        painter.drawRect(FMarked.adjusted(-2, -2, 1, 1));
    }
}

} // namespace outfitter
