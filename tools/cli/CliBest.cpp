// best: the strongest outfit under a level limit and a gold budget, by the optimiser.

#include "cli/CliCommands.h"
#include "cli/CliLoader.h"
#include "search/Optimiser.h"

#include <limits>
#include <optional>

namespace outfitter::cli {
namespace {

// Exit code when the constraints leave no outfit: the command has no answer, as when loading fails.
constexpr int ExitNoOutfit = 1;

QString NoOutfitText(const TBestOutfit &r, const TBestQuery &q)
{
    const QString slot = QString::number(r.ErrorSlot);
    const QString index = r.ErrorSlot >= 0 && q.Keep[static_cast<std::size_t>(r.ErrorSlot)]
                              ? QString::number(*q.Keep[static_cast<std::size_t>(r.ErrorSlot)])
                              : QString();
    const QString kept = QStringLiteral("the kept record %1 in slot %2 ").arg(index, slot);
    switch (r.Error) {
    case TBestError::NegativeBudget:
        return QStringLiteral("the budget %1 is negative").arg(q.Budget.value_or(0));
    case TBestError::KeptWrongSlot:
        return kept + QStringLiteral("does not go into that slot");
    case TBestError::KeptForbidden:
        return kept + QStringLiteral("is not for a %1").arg(q.Sex == SexMan ? "man" : "woman");
    case TBestError::KeptAboveLevel:
        return kept + QStringLiteral("needs a level above %1").arg(q.MaxLevel.value_or(0));
    case TBestError::KeptOverBudget:
        return kept + QStringLiteral("alone costs more than the budget %1").arg(q.Budget.value_or(0));
    case TBestError::NothingWithinBudget:
        return QStringLiteral("the kept records leave no outfit within the budget %1").arg(q.Budget.value_or(0));
    default:
        return QStringLiteral("no outfit");
    }
}

QString BestReport(const TWorn &worn, const std::vector<TArtifact> &items, std::int64_t score, const TTotals &t)
{
    QString r = QStringLiteral("%1  %2  %3\n")
                    .arg(QStringLiteral("Слот"), -14)
                    .arg(QStringLiteral("Индекс"), 6)
                    .arg(QStringLiteral("Артефакт"));
    for (std::size_t s = 0; s < SlotCount; ++s) {
        const std::int32_t index = worn[s];
        const QString name =
            index == NoArtifact ? QStringLiteral("-") : FromCp1251Lines(items[static_cast<std::size_t>(index)].Name);
        r += QStringLiteral("%1  %2  %3\n")
                 .arg(FromCp1251(std::string(SlotNames[s])) + QLatin1Char(' ') + QString::number(s), -14)
                 .arg(index, 6)
                 .arg(name);
    }
    r += QStringLiteral("\nОценка: %1\n\n").arg(score);
    return r + TotalsReport(t);
}

} // namespace

int RunBest(TCliArgs args)
{
    bool json = false;
    TBestQuery query;
    for (qsizetype i = 0; i < args.Rest.size(); ++i) {
        const QString &arg = args.Rest[i];
        if (arg == QStringLiteral("--json")) {
            json = true;
            continue;
        }
        const bool pair = arg == QStringLiteral("--weight") || arg == QStringLiteral("--keep");
        if (!pair && arg != QStringLiteral("--level") && arg != QStringLiteral("--gold") &&
            arg != QStringLiteral("--sex"))
            return UsageError(QStringLiteral("best: unknown argument \"%1\"").arg(arg));
        if (i + 1 >= args.Rest.size())
            return UsageError(QStringLiteral("best: %1 needs a value").arg(arg));
        const QString value = args.Rest[++i];
        if (!pair) {
            const std::optional<long long> n = ParseInt(value);
            if (arg == QStringLiteral("--sex")) {
                if (!n || (*n != SexMan && *n != SexWoman))
                    return UsageError(QStringLiteral("best: --sex is 0 (man) or 1 (woman), not \"%1\"").arg(value));
                query.Sex = static_cast<std::uint8_t>(*n);
            } else if (arg == QStringLiteral("--level")) {
                if (!n || *n < std::numeric_limits<std::int32_t>::min() ||
                    *n > std::numeric_limits<std::int32_t>::max())
                    return UsageError(QStringLiteral("best: --level \"%1\" is not a 32-bit integer").arg(value));
                query.MaxLevel = static_cast<std::int32_t>(*n);
            } else {
                if (!n)
                    return UsageError(QStringLiteral("best: --gold \"%1\" is not an integer").arg(value));
                query.Budget = *n;
            }
            continue;
        }
        const bool isWeight = arg == QStringLiteral("--weight");
        const qsizetype eq = value.indexOf(QLatin1Char('='));
        const std::optional<long long> key = eq < 0 ? std::nullopt : ParseInt(value.left(eq));
        const std::optional<long long> n = eq < 0 ? std::nullopt : ParseInt(value.mid(eq + 1));
        if (isWeight) {
            if (!key || *key < 0 || *key >= StatCount || !n || *n < -MaxWeight || *n > MaxWeight)
                return UsageError(
                    QStringLiteral("best: bad --weight \"%1\": STAT is 0..6, W is -1000000..1000000").arg(value));
            query.Weights[static_cast<std::size_t>(*key)] = static_cast<std::int32_t>(*n);
        } else {
            // The index is checked against the catalogue once it is loaded.
            if (!key || *key < 0 || *key >= SlotCount || !n || *n < NoArtifact ||
                *n > std::numeric_limits<std::int32_t>::max())
                return UsageError(
                    QStringLiteral("best: bad --keep \"%1\": SLOT is 0..8, INDEX -1 or a catalogue index").arg(value));
            query.Keep[static_cast<std::size_t>(*key)] = static_cast<std::int32_t>(*n);
        }
    }

    TLoaded data;
    if (!LoadData(args, true, data))
        return ExitLoadFailed;
    const auto count = static_cast<long long>(data.Items.size());
    for (int s = 0; s < SlotCount; ++s)
        if (const auto keep = query.Keep[static_cast<std::size_t>(s)]; keep && *keep >= count)
            return UsageError(
                QStringLiteral("best: kept index %1 for slot %2 is outside -1..%3 (the catalogue holds %4)")
                    .arg(*keep)
                    .arg(s)
                    .arg(count - 1)
                    .arg(count));

    const TBestOutfit best = FindBestOutfit(data.Items, query);
    if (best.Error != TBestError::None) {
        PrintError(QStringLiteral("outfitter-cli: best: no outfit: ") + NoOutfitText(best, query));
        return ExitNoOutfit;
    }
    TBaseTexts base;
    base.fill("0");
    const TTotals totals = ComputeTotals(best.Worn, data.Items, data.Sets, base);
    if (json) {
        PrintJson({{"worn", IntArray(best.Worn)}, {"score", best.Score}, {"totals", TotalsJson(totals)}});
    } else {
        PrintText(BestReport(best.Worn, data.Items, best.Score, totals));
    }
    return ExitOk;
}

} // namespace outfitter::cli
