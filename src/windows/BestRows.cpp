/*
 * Turns a ranked outfit into the texts of one result row, and an answer without outfits into a
 * short reason. The row comes from a comparison of what is worn now with the outfit found, both on
 * the same base, so that only the artifacts make the difference. The same comparison feeds the
 * plain short texts and the HTML details.
 */
#include "windows/BestRows.h"

#include "search/Preview.h"
#include "search/PreviewText.h"
#include "text/Cp1251.h"
#include "windows/HintHtml.h"

#include <QStringList>

#include <algorithm>

namespace outfitter {
namespace {

// Escaping comes first; done after the replacement, it would turn the inserted line breaks into
// visible text.
QString Html(const std::string &utf8)
{
    QString html = QString::fromStdString(utf8).toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

// The indexes are positions in items and are not checked here; the names keep their order.
QStringList Names(const std::vector<std::int32_t> &indexes, const std::vector<TArtifact> &items)
{
    QStringList names;
    for (const std::int32_t index : indexes)
        names << FromCp1251(items[static_cast<std::size_t>(index)].Name);
    return names;
}

} // namespace

TBestRow BestRow(const TRankedOutfit &outfit, const TWorn &worn, const TBaseTexts &base,
                 const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets)
{
    const TOutfitDiff diff = DiffOutfits(worn, base, outfit.Worn, base, items, sets);
    TBestRow row;
    row.Score = QString::number(outfit.Score);
    // B is the outfit found, passed second above, so this is its own total and not the difference
    // from what is worn.
    row.Gold = QString::number(diff.B.GoldTotal);
    const QStringList on = Names(diff.On, items);
    const QStringList off = Names(diff.Off, items);
    // Nothing to put on and nothing to take off means the outfit is the one worn now.
    row.Worn = on.isEmpty() && off.isEmpty();
    // What to take off is named only when nothing is put on. For two artifacts on and one off the
    // row names the two, and the third appears only in the details.
    if (!on.isEmpty())
        row.Swaps = QStringLiteral("надеть: ") + on.join(QStringLiteral(", "));
    else if (!off.isEmpty())
        row.Swaps = QStringLiteral("снять: ") + off.join(QStringLiteral(", "));

    // One pass over the delta lines fills both lists: figures for the plain row, with line breaks
    // and runs of spaces made single spaces, and spans for the details, coloured where the tone
    // has a colour.
    QStringList figures;
    QString details;
    if (!on.isEmpty())
        details +=
            QStringLiteral("<b>Надеть:</b> ") + on.join(QStringLiteral(", ")).toHtmlEscaped() + QStringLiteral("<br>");
    if (!off.isEmpty())
        details +=
            QStringLiteral("<b>Снять:</b> ") + off.join(QStringLiteral(", ")).toHtmlEscaped() + QStringLiteral("<br>");
    QStringList spans;
    for (const TPreviewLine &line : DeltaLines(diff.Delta)) {
        figures << QString::fromStdString(line.Text).simplified();
        const QColor colour = ToneColour(line.Tone);
        const QString text = Html(line.Text);
        // Both values go in with one arg() call, so a percent sign and digit inside the text is
        // not taken for a placeholder.
        spans << (colour.isValid() ? QStringLiteral("<span style='color:%1'>%2</span>").arg(colour.name(), text)
                                   : text);
    }
    // Both tests are needed: when the same artifacts still give delta lines, those are listed
    // instead.
    if (row.Worn && figures.isEmpty()) {
        row.Changes = QStringLiteral("надето сейчас");
        details = QStringLiteral("Этот комплект надет сейчас.");
    } else {
        row.Changes = figures.isEmpty() ? QStringLiteral("ничего не изменится") : figures.join(QStringLiteral("; "));
        details += spans.isEmpty() ? QStringLiteral("Ничего не изменится.") : spans.join(QStringLiteral("; "));
    }
    row.Details = details;
    return row;
}

// The error decides first, whether or not outfits came with it. Without one of the listed errors,
// an empty answer gets the general reason, and an answer with outfits gets an empty text.
QString NoOutfitReason(const TBestOutfits &answer)
{
    switch (answer.Error) {
    case TBestError::KeptAboveLevel:
        return QStringLiteral("закреплённое требует уровень выше");
    case TBestError::NothingWithinBudget:
        return QStringLiteral("ничего не укладывается в золото");
    case TBestError::NothingWithinSpend:
        return QStringLiteral("ничего не укладывается в покупки");
    case TBestError::NothingMeetsMinimums:
        return QStringLiteral("ничего не достигает минимумов");
    case TBestError::NothingMeetsSets:
        return QStringLiteral("ничего не собирает нужные комплекты");
    case TBestError::LocksConflict:
        return QStringLiteral("закреплённое не надеть вместе");
    case TBestError::Cancelled:
        return QStringLiteral("поиск остановлен");
    default:
        return answer.Outfits.empty() ? QStringLiteral("ничего не подходит") : QString();
    }
}

} // namespace outfitter
