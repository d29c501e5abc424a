// best: the strongest outfits under a level limit, a gold budget and stat minimums, by the optimiser.

#include "cli/CliCommands.h"
#include "cli/CliLoader.h"
#include "cli/CliOwnedArg.h"
#include "outfit/OutfitState.h"
#include "search/Optimiser.h"
#include "search/OutfitQuery.h"

#include <limits>
#include <optional>
#include <utility>

namespace outfitter::cli {
namespace {

// Kept as long long to match what ParseInt returns: a value is compared with these limits first
// and narrowed to 32 bits only afterwards.
constexpr long long Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr long long Int32Max = std::numeric_limits<std::int32_t>::max();

QString SlotCaption(std::size_t s)
{
    return FromCp1251(std::string(SlotNames[s])) + QLatin1Char(' ') + QString::number(s);
}

// Puts the search's error into words. The numbers come from the query, so q must be the one that
// was searched with; PrintLevels therefore passes a copy that holds the level of its row.
QString NoOutfitText(const TBestOutfits &r, const TBestQuery &q)
{
    const QString slot = QString::number(r.ErrorSlot);
    const QString index = QString::number(r.ErrorIndex);
    // The slot is tested first because a negative ErrorSlot cannot index Keep. A slot alone does
    // not prove that the record was kept: unless Keep holds this very index there, the text calls
    // it a locked record.
    const bool isKept = r.ErrorSlot >= 0 && q.Keep[static_cast<std::size_t>(r.ErrorSlot)] == r.ErrorIndex;
    const QString kept = isKept ? QStringLiteral("the kept record %1 in slot %2 ").arg(index, slot)
                                : QStringLiteral("the locked record %1 ").arg(index);
    switch (r.Error) {
    case TBestError::KeptWrongSlot:
        return kept + QStringLiteral("does not go into that slot");
    case TBestError::KeptForbidden:
        return kept + QStringLiteral("is not for a %1").arg(q.Sex == SexMan ? "man" : "woman");
    case TBestError::KeptAboveLevel:
        return kept + QStringLiteral("needs a level above %1").arg(q.MaxLevel.value_or(0));
    case TBestError::NothingWithinBudget:
        return QStringLiteral("nothing the limits allow costs at most %1 in all").arg(q.Budget.value_or(0));
    case TBestError::NothingWithinSpend:
        return QStringLiteral("nothing the limits allow costs at most %1 to buy").arg(q.Spend.value_or(0));
    case TBestError::NothingMeetsMinimums:
        return QStringLiteral("no outfit the limits allow reaches every minimum");
    case TBestError::LocksConflict:
        return QStringLiteral("the locked and kept records cannot all be worn at once");
    case TBestError::NothingMeetsSets:
        return QStringLiteral("no outfit the limits allow meets the set constraints");
    default:
        return QStringLiteral("no outfit");
    }
}

QString BestReport(const TWorn &worn, const std::vector<TArtifact> &items, std::int64_t score, const TTotals &t)
{
    // A negative width pads on the right and a positive one on the left. The rows below use the
    // same -14 and 6, which keeps the columns aligned; change them together.
    QString r = QStringLiteral("%1  %2  %3\n")
                    .arg(QStringLiteral("Слот"), -14)
                    .arg(QStringLiteral("Индекс"), 6)
                    .arg(QStringLiteral("Артефакт"));
    for (std::size_t s = 0; s < SlotCount; ++s) {
        // An empty slot still gets its row, with NoArtifact's number and a dash. The test has to
        // come before the subscript, since NoArtifact is no position in items.
        const std::int32_t index = worn[s];
        const QString name =
            index == NoArtifact ? QStringLiteral("-") : FromCp1251Lines(items[static_cast<std::size_t>(index)].Name);
        r += QStringLiteral("%1  %2  %3\n").arg(SlotCaption(s), -14).arg(index, 6).arg(name);
    }
    r += QStringLiteral("\nОценка: %1\n\n").arg(score);
    // Compares with a value-initialised SetStats, so the section appears only when at least one
    // set stat is not zero.
    if (t.SetStats != decltype(t.SetStats){}) {
        r += QStringLiteral("С бонусами комплектов:\n");
        for (std::size_t i = 0; i < StatCount; ++i)
            r += FromCp1251(std::string(BonusNames[i])) + QString::number(t.StatsWithSets[i]) + QLatin1Char('\n');
        r += QLatin1Char('\n');
    }
    return r + TotalsReport(t);
}

// What the command line asks beyond the query itself.
struct TBestArgs {
    // Filled in two stages: TakeBestArg stores what the options say, then RunBest adds Owned,
    // Candidates and Base once the catalogue is loaded.
    TBestQuery Query;
    // One text per stat, "0" where no --base names it. A repeated --base for the same stat
    // replaces the earlier text.
    TBaseInput Base{"0", "0", "0", "0", "0", "0", "0"}; // UTF-8, as typed
    std::vector<long long> Excluded;
    std::optional<QString> Where;
    std::optional<QString> Owned; // --owned FILE
    bool Json = false;
    // First and last level of --levels. When set, RunBest hands over to PrintLevels instead of
    // ranking outfits.
    std::optional<std::pair<std::int32_t, std::int32_t>> Levels;
};

// A set number 1..12.
std::optional<int> SetNumber(const QString &text)
{
    // The std::cmp functions compare signed with unsigned by value, without converting either
    // side. Set 0 is refused, as it stands for no set.
    const std::optional<long long> n = ParseInt(text);
    if (!n || *n < 1 || std::cmp_greater_equal(*n, SetNumberCount))
        return std::nullopt;
    return static_cast<int>(*n);
}

// The option at rest[i] and its value; an error message when either is wrong.
std::optional<QString> TakeBestArg(const QStringList &rest, qsizetype &i, TBestArgs &out)
{
    // Refers to the list element, not to position i, so arg still names the option after i moves
    // on to the value.
    const QString &arg = rest[i];
    TBestQuery &q = out.Query;
    if (arg == QStringLiteral("--json")) {
        out.Json = true;
        return std::nullopt;
    }
    if (arg == QStringLiteral("--no-sets")) {
        q.CountSets = false;
        return std::nullopt;
    }
    // Options that take a value. The chain below ends in a plain else that handles --keep, so a
    // new name added here needs its own branch before that else, or its value would be read as a
    // slot and an index.
    static const QStringList valued = {"--level",  "--gold", "--sex",     "--weight", "--keep",  "--base",
                                       "--min",    "--top",  "--exclude", "--where",  "--set",   "--any-set",
                                       "--no-set", "--lock", "--cap",     "--levels", "--spend", "--owned"};
    if (!valued.contains(arg))
        return QStringLiteral("best: unknown argument \"%1\"").arg(arg);
    if (i + 1 >= rest.size())
        return QStringLiteral("best: %1 needs a value").arg(arg);
    // Leaves i on the value; the loop in RunBest then steps past it. Whatever follows the option
    // is taken as its value, even a text that starts with two dashes.
    const QString value = rest[++i];
    // Parsed once for all the branches that want a plain number. It is empty for values such as a
    // file name or a filter, and those branches do not look at it.
    const std::optional<long long> n = ParseInt(value);
    std::size_t key = 0;
    long long v = 0;
    if (arg == QStringLiteral("--sex")) {
        if (!n || (*n != SexMan && *n != SexWoman))
            return QStringLiteral("best: --sex is 0 (man) or 1 (woman), not \"%1\"").arg(value);
        q.Sex = static_cast<std::uint8_t>(*n);
    } else if (arg == QStringLiteral("--level")) {
        if (!n || *n < Int32Min || *n > Int32Max)
            return QStringLiteral("best: --level \"%1\" is not a 32-bit integer").arg(value);
        q.MaxLevel = static_cast<std::int32_t>(*n);
    } else if (arg == QStringLiteral("--gold")) {
        // Stored as a 64-bit amount, so no 32-bit range check is needed here, unlike for --level.
        if (!n)
            return QStringLiteral("best: --gold \"%1\" is not an integer").arg(value);
        q.Budget = *n;
    } else if (arg == QStringLiteral("--spend")) {
        if (!n)
            return QStringLiteral("best: --spend \"%1\" is not an integer").arg(value);
        q.Spend = *n;
    } else if (arg == QStringLiteral("--owned")) {
        out.Owned = value;
    } else if (arg == QStringLiteral("--top")) {
        if (!n || *n < 1 || *n > MaxTop)
            return QStringLiteral("best: --top \"%1\" is not 1..%2").arg(value).arg(MaxTop);
        q.Top = static_cast<int>(*n);
    } else if (arg == QStringLiteral("--exclude")) {
        // The index is checked against the catalogue once it is loaded.
        if (!n || *n < 0)
            return QStringLiteral("best: --exclude \"%1\" is not a catalogue index").arg(value);
        out.Excluded.push_back(*n);
    } else if (arg == QStringLiteral("--where")) {
        // Repeated --where values are joined with a space into one filter text, in the order
        // given.
        out.Where = out.Where ? *out.Where + QLatin1Char(' ') + value : value;
    } else if (arg == QStringLiteral("--weight")) {
        // The bounds passed here are what allow key to index Weights and v to be narrowed to 32
        // bits. The --min, --cap and --keep branches rely on the same check.
        if (!ReadKeyValue(value, StatCount, -MaxWeight, MaxWeight, key, v))
            return QStringLiteral("best: bad --weight \"%1\": STAT is 0..6, W is -1000000..1000000").arg(value);
        q.Weights[key] = static_cast<std::int32_t>(v);
    } else if (arg == QStringLiteral("--min")) {
        if (!ReadKeyValue(value, StatCount, Int32Min, Int32Max, key, v))
            return QStringLiteral("best: bad --min \"%1\": STAT is 0..6, N a 32-bit integer").arg(value);
        q.Minimum[key] = static_cast<std::int32_t>(v);
    } else if (arg == QStringLiteral("--cap")) {
        if (!ReadKeyValue(value, StatCount, Int32Min, Int32Max, key, v))
            return QStringLiteral("best: bad --cap \"%1\": STAT is 0..6, N a 32-bit integer").arg(value);
        q.Cap[key] = static_cast<std::int32_t>(v);
    } else if (arg == QStringLiteral("--set")) {
        // For "3>=4" the sign is at 1, so the set is read from "3" and the count from "4", two
        // characters further on. Without the sign both stay empty and the value is refused.
        const qsizetype at = value.indexOf(QStringLiteral(">="));
        const std::optional<int> set = at < 0 ? std::nullopt : SetNumber(value.left(at));
        const std::optional<long long> k = at < 0 ? std::nullopt : ParseInt(value.mid(at + 2));
        if (!set || !k || *k < 1 || std::cmp_greater(*k, SlotCount))
            return QStringLiteral("best: bad --set \"%1\": S>=K, S a set 1..12, K pieces 1..9").arg(value);
        auto &least = q.SetAtLeast[*set];
        // Repeating a set keeps the stricter demand: 3>=4 followed by 3>=2 still asks for 4
        // pieces. The count is at most 9 by now, so it fits the narrow type.
        least = std::max(least, static_cast<std::uint8_t>(*k));
    } else if (arg == QStringLiteral("--any-set")) {
        if (!n || *n < 1 || std::cmp_greater(*n, SlotCount))
            return QStringLiteral("best: bad --any-set \"%1\": K pieces 1..9").arg(value);
        q.AnySet = std::max(q.AnySet, static_cast<int>(*n));
    } else if (arg == QStringLiteral("--no-set")) {
        const std::optional<int> set = SetNumber(value);
        if (!set)
            return QStringLiteral("best: bad --no-set \"%1\": a set 1..12").arg(value);
        q.NoSet[*set] = true;
    } else if (arg == QStringLiteral("--lock")) {
        // The index is checked against the catalogue once it is loaded.
        if (!n || *n < 0 || *n > Int32Max)
            return QStringLiteral("best: --lock \"%1\" is not a catalogue index").arg(value);
        q.Locks.push_back(static_cast<std::int32_t>(*n));
    } else if (arg == QStringLiteral("--levels")) {
        // The search starts at 1 so that a leading minus is not taken for the separator: "-5-10"
        // splits at 2 into -5 and 10, and "-5--2" into -5 and -2.
        const qsizetype dash = value.indexOf(QLatin1Char('-'), 1);
        const std::optional<long long> a = dash < 0 ? std::nullopt : ParseInt(value.left(dash));
        const std::optional<long long> b = dash < 0 ? std::nullopt : ParseInt(value.mid(dash + 1));
        // A is checked from below, B from above, and A <= B bounds both on the other side. The
        // subtraction comes last, when it can no longer overflow. A difference of MaxLevels - 1 is
        // the largest allowed, which makes MaxLevels levels with both ends counted.
        if (!a || !b || *a < Int32Min || *b > Int32Max || *a > *b || *b - *a >= MaxLevels)
            return QStringLiteral("best: bad --levels \"%1\": A-B, A <= B, at most %2 levels")
                .arg(value)
                .arg(MaxLevels);
        out.Levels = std::pair{static_cast<std::int32_t>(*a), static_cast<std::int32_t>(*b)};
    } else if (arg == QStringLiteral("--base")) {
        const qsizetype eq = value.indexOf(QLatin1Char('='));
        const std::optional<long long> stat = eq < 0 ? std::nullopt : ParseInt(value.left(eq));
        if (!stat || *stat < 0 || std::cmp_greater_equal(*stat, StatCount))
            return QStringLiteral("best: bad stat in --base \"%1\": a stat is 0..6").arg(value);
        // Only the stat is checked; the text after the sign is stored as typed, so "2=15" puts
        // "15" at 2 and "2=" an empty text. RunBest turns it into a number later.
        out.Base[static_cast<std::size_t>(*stat)] = value.mid(eq + 1).toStdString();
    } else {
        // The index is checked against the catalogue once it is loaded.
        if (!ReadKeyValue(value, SlotCount, NoArtifact, Int32Max, key, v))
            return QStringLiteral("best: bad --keep \"%1\": SLOT is 0..8, INDEX -1 or a catalogue index").arg(value);
        // NoArtifact is a valid value here and differs from a slot that no --keep names, whose
        // entry stays empty. The upper limit is checked in RunBest, once the catalogue size is
        // known.
        q.Keep[key] = static_cast<std::int32_t>(v);
    }
    return std::nullopt;
}

QString WornName(const std::vector<TArtifact> &items, std::int32_t index)
{
    return index == NoArtifact
               ? QStringLiteral("-")
               : QStringLiteral("%1 %2").arg(index).arg(FromCp1251Lines(items[static_cast<std::size_t>(index)].Name));
}

// best --levels: per level its best outfit, and the slots that change from the level before.
int PrintLevels(const TBestArgs &best, const TCatalogue &data, const TBaseTexts &base)
{
    // Dereferences Levels, so the caller must have made sure that it is set.
    const std::vector<TLevelRow> rows =
        FindBestByLevel(data.Items, data.Sets, best.Query, best.Levels->first, best.Levels->second);
    TJson levels = TJson::array();
    QString report;
    // The outfit of the previous level, for comparison. It is empty before the first outfit and
    // again after a level without one; the next outfit is then listed in full instead of as
    // changes.
    std::optional<TWorn> before;
    bool any = false;
    for (const TLevelRow &row : rows) {
        report += QStringLiteral("%1== Уровень %2 ==\n").arg(report.isEmpty() ? "" : "\n").arg(row.Level);
        if (row.Best.Error != TBestError::None) {
            // A level without an outfit still gets its entry, with nulls, so the array holds one
            // entry per row.
            levels.push_back({{"level", row.Level}, {"worn", nullptr}, {"score", nullptr}, {"totals", nullptr}});
            // The query itself carries no level in this mode, because RunBest refuses --level
            // together with --levels. The copy gets this row's level so that the message can name
            // it.
            TBestQuery asked = best.Query;
            asked.MaxLevel = row.Level;
            report += QStringLiteral("Ничего не подходит: %1\n").arg(NoOutfitText(row.Best, asked));
            before.reset();
            continue;
        }
        any = true;
        const TRankedOutfit &o = row.Best.Outfits.front();
        const TTotals totals = ComputeTotals(o.Worn, data.Items, data.Sets, base);
        levels.push_back(
            {{"level", row.Level}, {"worn", IntArray(o.Worn)}, {"score", o.Score}, {"totals", TotalsJson(totals)}});
        report += QStringLiteral("Оценка: %1\n").arg(o.Score);
        QString changes;
        // With nothing to compare, every slot is listed; otherwise only the slots that differ, as
        // old record -> new record.
        for (std::size_t s = 0; s < SlotCount; ++s)
            if (!before || (*before)[s] != o.Worn[s])
                changes += QStringLiteral("%1  %2\n")
                               .arg(SlotCaption(s), -14)
                               .arg(before ? WornName(data.Items, (*before)[s]) + QStringLiteral(" -> ") +
                                                 WornName(data.Items, o.Worn[s])
                                           : WornName(data.Items, o.Worn[s]));
        // The text names row.Level - 1 as the level compared with, which relies on the rows
        // following one another by one level.
        if (before)
            report += changes.isEmpty() ? QStringLiteral("Как на уровне %1\n").arg(row.Level - 1)
                                        : QStringLiteral("Меняется с уровня %1:\n").arg(row.Level - 1) + changes;
        else
            report += changes;
        before = o.Worn;
    }
    if (best.Json)
        PrintJson(TJson{{"levels", std::move(levels)}});
    else
        PrintText(report);
    // Comes after the output, so the per-level reasons or the null entries are printed even when
    // the command ends with ExitNoOutfit. One level with an outfit is enough for ExitOk.
    if (!any) {
        PrintError(QStringLiteral("outfitter-cli: best: no outfit at any of these levels"));
        return ExitNoOutfit;
    }
    return ExitOk;
}

} // namespace

// Runs the command from arguments to output and returns the exit code. Errors that the arguments
// alone reveal are reported before the catalogue is loaded; index checks need its size and come
// after. The search runs last, when the query is complete.
int RunBest(TCliArgs args)
{
    TBestArgs best;
    for (qsizetype i = 0; i < args.Rest.size(); ++i)
        if (const std::optional<QString> error = TakeBestArg(args.Rest, i, best))
            return UsageError(*error);
    TBestQuery &query = best.Query;
    if (best.Levels && query.MaxLevel)
        return UsageError(QStringLiteral("best: --levels sets the level itself; leave out --level"));
    // Compares the value, not whether the option was given, so an explicit --top 1 is accepted.
    if (best.Levels && query.Top != 1)
        return UsageError(QStringLiteral("best: --levels shows one outfit per level; leave out --top"));

    TCatalogue data;
    if (!LoadData(args, true, data))
        return ExitLoadFailed;
    // Signed, so that it compares directly with the signed indexes and count - 1 is -1 for an
    // empty catalogue instead of wrapping round.
    const auto count = static_cast<long long>(data.Items.size());
    // Only the upper limit is left to check, as TakeBestArg has already refused anything below
    // NoArtifact. Slots without a --keep are skipped.
    for (std::size_t s = 0; s < SlotCount; ++s)
        if (const auto keep = query.Keep[s]; keep && *keep >= count)
            return UsageError(
                QStringLiteral("best: kept index %1 for slot %2 is outside -1..%3 (the catalogue holds %4)")
                    .arg(*keep)
                    .arg(s)
                    .arg(count - 1)
                    .arg(count));
    for (std::int32_t index : query.Locks)
        if (index >= count)
            return UsageError(QStringLiteral("best: locked index %1 is outside 0..%2 (the catalogue holds %3)")
                                  .arg(index)
                                  .arg(count - 1)
                                  .arg(count));
    // Fills Owned and Candidates of the query from the exclusions, the filter and the owned file.
    // A result that holds a value is an exit code and ends the command at once.
    if (const std::optional<int> exit = ReadPickArgs(QStringLiteral("best"), {best.Excluded, best.Where, best.Owned},
                                                     data, query.Owned, query.Candidates, true))
        return *exit;
    // A character with no Windows-1251 byte becomes '?', which no number contains: the text
    // then reads as 0, as it would in the edit.
    const TBaseTexts base = BaseTexts(best.Base);
    // The search gets numbers while ComputeTotals gets the texts. Both come from the same base, so
    // the score and the printed totals start from the same stats.
    for (std::size_t i = 0; i < StatCount; ++i)
        query.Base[i] = ReadBaseStat(base[i]);

    if (best.Levels)
        return PrintLevels(best, data, base);
    // A failure here prints only the error, with no report or JSON, unlike the by-level output.
    const TBestOutfits found = FindBestOutfits(data.Items, data.Sets, query);
    if (found.Error != TBestError::None) {
        PrintError(QStringLiteral("outfitter-cli: best: no outfit: ") + NoOutfitText(found, query));
        return ExitNoOutfit;
    }
    TJson outfits = TJson::array();
    QString report;
    for (std::size_t k = 0; k < found.Outfits.size(); ++k) {
        const TRankedOutfit &o = found.Outfits[k];
        const TTotals totals = ComputeTotals(o.Worn, data.Items, data.Sets, base);
        outfits.push_back({{"worn", IntArray(o.Worn)}, {"score", o.Score}, {"totals", TotalsJson(totals)}});
        // The heading with the place appears only when there are several outfits to tell apart;
        // from the second on, a blank line precedes it.
        if (found.Outfits.size() > 1)
            report +=
                QStringLiteral("%1== Место %2 из %3 ==\n").arg(k ? "\n" : "").arg(k + 1).arg(found.Outfits.size());
        report += BestReport(o.Worn, data.Items, o.Score, totals);
    }
    if (best.Json) {
        // The top level repeats the fields of the best outfit and adds the full list under
        // "outfits". The first entry has to be copied before the array is moved from. The array is
        // expected to hold at least one outfit, as the error case has already returned.
        TJson o = outfits[0];
        o["outfits"] = std::move(outfits);
        PrintJson(o);
    } else {
        PrintText(report);
    }
    return ExitOk;
}

} // namespace outfitter::cli
