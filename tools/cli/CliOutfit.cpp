// totals, show, outfit and find: the main window's read-outs for an outfit given on the command line, and
// what the information dialog shows about one artifact.

#include "catalogue/CatalogueReader.h"
#include "catalogue/SetsReader.h"
#include "cli/CliCommands.h"
#include "cli/CliLoader.h"
#include "cli/CliOwnedArg.h"
#include "formats/OutfitFile.h"
#include "outfit/OutfitRules.h"
#include "outfit/Prices.h"
#include "outfit/Totals.h"
#include "outfit/WearCheck.h"
#include "search/OutfitQuery.h"
#include "text/TextCodec.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace outfitter::cli {

// Four commands of the command-line tool run here, and each one checks its option syntax before it
// loads the catalogue. The parsing helpers take the argument list with an index, move that index
// past the values they consume, and hand back an error text or nothing. Worn pieces travel as
// catalogue indexes per slot, first as raw pairs from the options, then checked against the loaded
// items. Computing or writing comes last, so a failed step leaves no partial output. Wrong
// arguments end in UsageError, while data that can't be read ends in ExitLoadFailed after a
// printed message.
bool LoadData(const TCliArgs &args, bool withSets, TCatalogue &data)
{
    try {
        // Loading reports trouble by throwing. The exception stops here and becomes one printed
        // message and false, so callers just return ExitLoadFailed and must not use data, which
        // may be half filled.
        LoadWholeCatalogue(data, withSets, DataDirOf(args));
    } catch (const std::exception &e) {
        PrintError(ErrorText(e));
        return false;
    }
    return true;
}

// Takes an optional minus and decimal digits, nothing else: a plus sign, a blank or a trailing
// letter gives nothing. Callers do their own range checks, so "-1" is a valid result here.
std::optional<long long> ParseInt(const QString &text)
{
    // A lone "-" has size 1 and digitsFrom 1, so the size test below refuses it just as it refuses
    // an empty text.
    const qsizetype digitsFrom = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Eighteen digits at most keeps the conversion from overflowing: 999999999999999999 is below
    // the long long limit of about 9.2e18, while some 19-digit numbers are not.
    if (text.size() <= digitsFrom || text.size() - digitsFrom > 18)
        return std::nullopt;
    // The comparison is with '0' to '9' themselves, so digits of other scripts are refused too.
    for (qsizetype i = digitsFrom; i < text.size(); ++i)
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return std::nullopt;
    return text.toLongLong();
}

// Splits KEY=NUMBER at the first '=' and accepts a key below keys and a number in lo..hi, both
// ends included. With keys 7 and range -10..10, "3=-5" gives key 3 and n -5, while "7=1" and
// "3=11" fail. key and n are written only on success, so a caller's earlier values survive a
// failure.
bool ReadKeyValue(const QString &value, std::size_t keys, long long lo, long long hi, std::size_t &key, long long &n)
{
    // Without an '=' both halves become nothing, and the single test below covers that case as
    // well. A second '=' lands in the number half and makes ParseInt refuse it.
    const qsizetype eq = value.indexOf(QLatin1Char('='));
    const std::optional<long long> k = eq < 0 ? std::nullopt : ParseInt(value.left(eq));
    const std::optional<long long> v = eq < 0 ? std::nullopt : ParseInt(value.mid(eq + 1));
    if (!k || *k < 0 || std::cmp_greater_equal(*k, keys) || !v || *v < lo || *v > hi)
        return false;
    key = static_cast<std::size_t>(*k);
    n = *v;
    return true;
}

// Reads the value of a --wear or --base at args[i] (the option) and moves i past it; an
// error message when the option or its value is wrong, nothing when it is taken.
std::optional<QString> TakeOutfitArg(const QString &command, const QStringList &rest, qsizetype &i, TOutfitArgs &out)
{
    const QString &arg = rest[i];
    const bool isWear = arg == QStringLiteral("--wear");
    if (!isWear && arg != QStringLiteral("--base"))
        return QStringLiteral("%1: unknown argument \"%2\"").arg(command, arg);
    if (i + 1 >= rest.size())
        return QStringLiteral("%1: %2 needs %3").arg(command, arg, isWear ? "SLOT=INDEX" : "STAT=TEXT");
    // The index moves onto the value here, and the caller's loop increment then steps past it.
    const QString value = rest[++i];
    // Remembers that a --wear or --base was given at all, which the commands use to refuse mixing
    // these with an outfit file or code.
    out.Any = true;
    const qsizetype eq = value.indexOf(QLatin1Char('='));
    if (eq < 0)
        return QStringLiteral("%1: %2 \"%3\" is not %4").arg(command, arg, value, isWear ? "SLOT=INDEX" : "STAT=TEXT");
    const std::optional<long long> key = ParseInt(value.left(eq));
    // The key is checked at once because the number of slots and stats is fixed. The artifact
    // index is only checked for being a number, since its upper limit is known once the catalogue
    // is loaded.
    if (isWear) {
        if (!key || *key < 0 || std::cmp_greater_equal(*key, SlotCount))
            return QStringLiteral("%1: bad slot in --wear \"%2\": a slot is 0..8").arg(command, value);
        const std::optional<long long> index = ParseInt(value.mid(eq + 1));
        if (!index)
            return QStringLiteral("%1: bad index in --wear \"%2\": an index is -1 or a catalogue index")
                .arg(command, value);
        // The pairs keep the order of the command line, and the index stays a long long until
        // WornFromArgs has checked its range.
        out.Wear.emplace_back(static_cast<int>(*key), *index);
    } else {
        if (!key || *key < 0 || std::cmp_greater_equal(*key, StatCount))
            return QStringLiteral("%1: bad stat in --base \"%2\": a stat is 0..6").arg(command, value);
        // The text after the first '=' is kept as typed, even when it is empty or no number. A
        // repeated stat overwrites the earlier text.
        out.Base[static_cast<std::size_t>(*key)] = value.mid(eq + 1).toStdString();
    }
    return std::nullopt;
}

// The nine slots the --wear options fill; an error message naming the entry for an index outside
// the catalogue, or an artifact that a click would not put in that slot.
std::optional<QString> WornFromArgs(const QString &command, const TOutfitArgs &args,
                                    const std::vector<TArtifact> &items, std::optional<std::uint8_t> sex, TWorn &worn)
{
    worn = EmptyWorn();
    // The count is signed on purpose: compared with an unsigned size, an index of -1 would turn
    // into a huge number and be refused.
    const auto count = static_cast<long long>(items.size());
    for (const auto &[slot, index] : args.Wear) {
        // This test has to precede the cast to 32 bits below, or a long index could wrap round to
        // a different artifact. With 500 items the accepted range is -1..499.
        if (index < -1 || index >= count)
            return QStringLiteral("%1: index %2 for slot %3 is outside -1..%4 (the catalogue holds %5)")
                .arg(command)
                .arg(index)
                .arg(slot)
                .arg(count - 1)
                .arg(count);
        const TWearRequest request{slot, static_cast<std::int32_t>(index)};
        const TWearFault fault = CheckWear(request, sex, items);
        if (fault != TWearFault::None) {
            // The fault texts need the artifact itself, for its name, its slot code and its
            // refusal text.
            const TArtifact &a = items[static_cast<std::size_t>(index)];
            // The name is filled in last, because chained arg calls search the text built so far,
            // and a "%1" inside a name would otherwise be taken for a placeholder.
            const QString entry =
                QStringLiteral("%1: --wear %2=%3 (%4)").arg(command).arg(slot).arg(index).arg(Quoted(a.Name));
            // The slot captions are UTF-8, unlike the artifact texts, which go through FromCp1251.
            // The code is used as an index unchecked, so it must be 0..8.
            const auto caption = [](int code) {
                return QString::fromUtf8(SlotCaptions[static_cast<std::size_t>(code)]);
            };
            switch (fault) {
            case TWearFault::Forbidden:
                // sex is dereferenced here, so this branch depends on CheckWear answering
                // Forbidden only when it was given a sex. The arg call applies to the literal
                // alone, which leaves the finished entry text out of the placeholder search.
                return entry + QStringLiteral(": not for a %1: %2")
                                   .arg(*sex == SexWoman ? "woman" : "man", FromCp1251(RefusalText(a.Other)));
            case TWearFault::NoSlot:
                return entry + QStringLiteral(": its slot code %1 is outside 0..8, so it cannot be worn").arg(a.Slot);
            case TWearFault::WrongSlot:
                // A ring fits two slots, so its message names both, while any other piece has the
                // one slot its code gives. The captions can be looked up by a.Slot because a code
                // outside 0..8 has its own case above.
                return entry + (IsRingSlot(a.Slot)
                                    ? QStringLiteral(": a ring goes in slot 0 (%1) or 1 (%2), not in slot %3 (%4)")
                                          .arg(caption(0), caption(1))
                                          .arg(slot)
                                          .arg(caption(slot))
                                    : QStringLiteral(": it goes in slot %1 (%2), not in slot %3 (%4)")
                                          .arg(a.Slot)
                                          .arg(caption(a.Slot))
                                          .arg(slot)
                                          .arg(caption(slot)));
            case TWearFault::None:
            case TWearFault::NoSuchArtifact:
                break;
            }
        }
        // When a slot is given twice the later option wins: 3=12 followed by 3=40 leaves 40 in
        // slot 3, though 12 had to pass the checks too.
        worn[slot] = static_cast<std::int32_t>(index);
    }
    return std::nullopt;
}

// Reads the file at path, or prints the problem under the command's name and returns nothing. The
// caller then only has to choose the exit code.
std::optional<TOutfitFile> ReadOutfitArg(const QString &command, const QString &path)
{
    TOutfitFileRead read = ReadOutfitFileAt(path.toStdString());
    if (read.Fault != TOutfitFileFault::None) {
        PrintError(QStringLiteral("outfitter-cli: %1: ").arg(command) +
                   QString::fromStdString(OutfitFileProblem(read, path.toStdString())));
        return std::nullopt;
    }
    // A member of a local is not moved by a plain return, so the move is spelled out to spare a
    // copy of the file's contents.
    return std::move(read.File);
}

QString OpenedOutfitLines(const TOpenedOutfit &opened) { return QString::fromStdString(OpenedOutfitReport(opened)); }

namespace {

// A caption of the code tables ("Атака: "), decoded.
QString Caption(std::string_view cp1251) { return FromCp1251(std::string(cp1251)); }

} // namespace

// Gives the stats three ways: alone, the sets' share, and both together. TotalsReport prints only
// the first of these.
TJson TotalsJson(const TTotals &t)
{
    TJson other = TJson::array();
    // The entries are Windows-1251 bytes and JSON text is UTF-8, so they are converted one by one
    // before they go in.
    for (const std::string &entry : t.Other)
        other.push_back(Cp1251ToUtf8(entry));
    return {{"level", t.Level},
            {"stats", IntArray(t.Stats)},
            {"set_stats", IntArray(t.SetStats)},
            {"stats_with_sets", IntArray(t.StatsWithSets)},
            {"resources", IntArray(t.Resources)},
            {"repair", t.Repair},
            {"combat", t.Combat},
            {"gold_total", t.GoldTotal},
            {"other", std::move(other)}};
}

// Builds on TotalsJson, so totals from a file have the same keys as totals from --wear, plus what
// opening the file left out.
TJson OpenedTotalsJson(const TOpenedOutfit &opened, const TTotals &totals)
{
    TJson o = TotalsJson(totals);
    o["missing"] = opened.Missing;
    o["refused"] = opened.Refused;
    return o;
}

// The text ends with a line break after the last entry, or after its heading when there are no
// entries. Callers rely on that to append their own lines directly.
QString TotalsReport(const TTotals &t)
{
    QString r;
    r += QStringLiteral("Нужен уровень: ") + Number(t.Level) + QLatin1Char('\n');
    r += QLatin1Char('\n');
    // The captions from the code tables already end in a colon and a blank, so the number follows
    // with no separator.
    for (std::size_t i = 0; i < StatCount; ++i)
        r += Caption(BonusNames[i]) + Number(t.Stats[i]) + QLatin1Char('\n');
    r += QLatin1Char('\n');
    for (std::size_t i = 0; i < ResourceCount; ++i)
        r += Caption(ResourceNames[i]) + Number(t.Resources[i]) + QLatin1Char('\n');
    r += QStringLiteral("Всего в золоте: ") + Number(t.GoldTotal) + QLatin1Char('\n');
    r += QLatin1Char('\n');
    r += QStringLiteral("Починка комплекта: ") + Number(t.Repair) + QLatin1Char('\n');
    r += QStringLiteral("Стоимость 1-го боя: ") + Number(t.Combat) + QLatin1Char('\n');
    r += QLatin1Char('\n');
    r += QStringLiteral("Прочее:\n");
    for (const std::string &entry : t.Other)
        r += FromCp1251Lines(entry) + QLatin1Char('\n');
    return r;
}

namespace {

// The resource, repair and combat numbers come from ShownFigures rather than straight from the
// artifact, while durability, level and bonuses are the artifact's own fields.
QString ShowReport(const TArtifact &a)
{
    QString r;
    r += FromCp1251Lines(a.Name) + QLatin1Char('\n');
    r += QStringLiteral("Прочность: ") + Number(a.Durability) + QLatin1Char('\n');
    r += QStringLiteral("Уровень: ") + Number(a.Level) + QLatin1Char('\n');
    r += QStringLiteral("Описание:\n") + FromCp1251Lines(a.Description) + QLatin1Char('\n');
    r += QStringLiteral("Прочее: ") + FromCp1251Lines(a.Other) + QLatin1Char('\n');
    r += QLatin1Char('\n');
    const TShownFigures figures = ShownFigures(a);
    for (std::size_t i = 0; i < ResourceCount; ++i)
        r += Caption(ResourceNames[i]) + Number(figures.Resources[i]) + QLatin1Char('\n');
    r += QStringLiteral("Починка арта: ") + Number(figures.Repair) + QLatin1Char('\n');
    r += QStringLiteral("Стоимость на 1 бой: ") + Number(figures.Combat) + QLatin1Char('\n');
    r += QLatin1Char('\n');
    for (std::size_t i = 0; i < StatCount; ++i)
        r += Caption(BonusNames[i]) + Number(a.Bonus[i]) + QLatin1Char('\n');
    return r;
}

// totals --outfit FILE: the totals of an outfit file after the matching that opening it in
// the window does; what it could not put on is listed.
// With --owned, how many worn pieces the list holds: "owned_worn" in the JSON, a line of the report.
struct TOwnedCount {
    // Empty means that --owned was not given.
    QString Path;
    // Stays without a value until Count has read a list, and both AddTo methods then add nothing.
    std::optional<std::int64_t> Worn;

    // Must run before AddTo. It returns true when no list was asked for or the list was read, and
    // false when reading failed; ReadOwnedArg has printed the reason by then, so the caller adds
    // no message.
    bool Count(const TCatalogue &data, const TWorn &worn)
    {
        if (Path.isEmpty())
            return true;
        const std::optional<std::vector<bool>> owned = ReadOwnedArg(QStringLiteral("totals"), Path, data);
        if (owned)
            Worn = OwnedWorn(worn, *owned);
        return owned.has_value();
    }
    // The key is left out when no list was given, so a reader of the JSON can tell that from a
    // count of 0.
    void AddTo(TJson &json) const
    {
        if (Worn)
            json["owned_worn"] = *Worn;
    }
    // The second number counts filled slots, not all nine. With artifacts 5 and 12 worn, the rest
    // at -1 and only 12 in the list, the line says 1 из 2.
    void AddTo(QString &report, const TWorn &worn) const
    {
        if (Worn)
            report += QStringLiteral("Своих надето: %1 из %2\n")
                          .arg(*Worn)
                          .arg(std::count_if(worn.begin(), worn.end(), [](std::int32_t i) { return i >= 0; }));
    }
};

// Pieces that could not be put on are listed in the output but do not change the exit code, which
// is ExitOk once the totals are printed.
int OutfitTotals(const TCliArgs &args, const TOutfitSource &source, const TOwnedCount &ownedArg, bool json)
{
    // The outfit is read before the catalogue, so a bad file or code is reported without waiting
    // for the larger load.
    const std::optional<TOutfitFile> file = ReadOutfitSource(QStringLiteral("totals"), source);
    if (!file)
        return ExitLoadFailed;
    TCatalogue data;
    if (!LoadData(args, true, data))
        return ExitLoadFailed;
    // Everything below works from the opened state, not from the file, so a piece left out here
    // counts neither in the totals nor among the owned ones.
    const TOpenedOutfit opened = OpenOutfit(*file, data.Items, data.Pages);
    // The argument is const and Count stores its result in the object, hence the copy.
    TOwnedCount owned = ownedArg;
    if (!owned.Count(data, opened.State.Worn))
        return ExitLoadFailed;
    const TTotals totals = ComputeTotals(opened.State.Worn, data.Items, data.Sets, BaseTexts(opened.State.Base));
    if (json) {
        TJson report = OpenedTotalsJson(opened, totals);
        owned.AddTo(report);
        PrintJson(report);
    } else {
        QString report = TotalsReport(totals);
        owned.AddTo(report, opened.State.Worn);
        // This text is empty when opening has nothing to report, and the separating blank line is
        // then dropped with it.
        const std::string left = OpenedOutfitReport(opened);
        if (!left.empty())
            report += QLatin1Char('\n') + QString::fromStdString(left);
        PrintText(report);
    }
    return ExitOk;
}

} // namespace

// Has two routes to the same output: an outfit file or code goes to OutfitTotals, and otherwise
// the outfit is put together from --wear and --base. With neither, the totals are those of nine
// empty slots.
int RunTotals(TCliArgs args)
{
    bool json = false;
    TOutfitArgs outfit;
    TOutfitSource source;
    TOwnedCount owned;

    // TakeOutfitArg has to be asked last, because it reports whatever it does not recognise as an
    // unknown argument. A new option needs its branch before it.
    for (qsizetype i = 0; i < args.Rest.size(); ++i) {
        const QString &arg = args.Rest[i];
        if (arg == QStringLiteral("--json")) {
            json = true;
        } else if (arg == QStringLiteral("--owned")) {
            if (const std::optional<QString> error = TakeOwnedArg(QStringLiteral("totals"), args.Rest, i, owned.Path))
                return UsageError(*error);
        } else if (IsOutfitSourceArg(arg)) {
            if (const std::optional<QString> error = TakeOutfitSource(QStringLiteral("totals"), args.Rest, i, source))
                return UsageError(*error);
        } else if (const std::optional<QString> error = TakeOutfitArg(QStringLiteral("totals"), args.Rest, i, outfit)) {
            return UsageError(*error);
        }
    }

    // A file or code brings its own slots and base texts, so mixing the two is refused instead of
    // choosing which should win. The test waits for the end of the loop, which makes the order of
    // options irrelevant.
    if (source.Given()) {
        if (outfit.Any)
            return UsageError(QStringLiteral("totals: --outfit and --code take no --wear or --base"));
        return OutfitTotals(args, source, owned, json);
    }

    TCatalogue data;
    if (!LoadData(args, true, data))
        return ExitLoadFailed;
    TWorn worn;
    // totals has no option for the sex, so none is passed. A bad piece here is a usage error that
    // stops the command, whereas one from a file is listed and skipped.
    if (const std::optional<QString> error =
            WornFromArgs(QStringLiteral("totals"), outfit, data.Items, std::nullopt, worn))
        return UsageError(*error);
    // A character with no Windows-1251 byte becomes '?', which no number contains: the text
    // then reads as 0, as it would in the edit.
    if (!owned.Count(data, worn))
        return ExitLoadFailed;
    const TTotals totals = ComputeTotals(worn, data.Items, data.Sets, BaseTexts(outfit.Base));
    if (json) {
        // There is no "missing" or "refused" here, as WornFromArgs has already stopped the command
        // for a piece that can't be worn.
        TJson report = TotalsJson(totals);
        owned.AddTo(report);
        PrintJson(report);
    } else {
        QString report = TotalsReport(totals);
        owned.AddTo(report, worn);
        PrintText(report);
    }
    return ExitOk;
}

// outfit: writes an outfit file, as "Сохранить комплект…" does, for the slots and base texts
// given. Each --wear is checked by the rules of a click (the slot, the sex) and refused by name.
const char *const OutfitUsage =
    "outfit [--race R] [--sex S] [--wear SLOT=INDEX]... [--base STAT=TEXT]... [-o FILE]\n"
    "  R is 0..6 in the race list's order, S 0 (man) or 1 (woman); without -o the file goes to stdout.\n";

int RunOutfit(TCliArgs args)
{
    TOutfitArgs outfit;
    // Race and sex keep the defaults of TOutfitState unless an option sets them.
    TOutfitState state;
    QString outPath;
    QString code;
    // The state alone can't show whether an option was given, since its value may equal the
    // default. This flag lets --code refuse even such a --race or --sex.
    bool raceOrSex = false;
    for (qsizetype i = 0; i < args.Rest.size(); ++i) {
        const QString &arg = args.Rest[i];
        if (arg == QStringLiteral("--code")) {
            // An empty code is refused here because an empty string below means that no --code was
            // given.
            if (i + 1 >= args.Rest.size() || args.Rest[i + 1].isEmpty())
                return UsageError(QStringLiteral("outfit: --code needs CODE"));
            code = args.Rest[++i];
        } else if (arg == QStringLiteral("--race") || arg == QStringLiteral("--sex")) {
            raceOrSex = true;
            const bool race = arg == QStringLiteral("--race");
            // A missing value and one that is no number both come out as nothing, so one message
            // serves for both.
            const std::optional<long long> value =
                i + 1 < args.Rest.size() ? ParseInt(args.Rest[++i]) : std::optional<long long>();
            // The range is checked before the cast to one byte, where 256 would otherwise turn
            // into 0.
            if (!value || *value < 0 || *value > (race ? RaceCount - 1 : 1))
                return UsageError(QStringLiteral("outfit: %1 needs %2\n  %3")
                                      .arg(arg, race ? "0..6" : "0 or 1", QLatin1String(OutfitUsage)));
            (race ? state.Race : state.Sex) = static_cast<std::uint8_t>(*value);
        } else if (arg == QStringLiteral("-o")) {
            if (i + 1 >= args.Rest.size())
                return UsageError(QStringLiteral("outfit: -o needs FILE"));
            outPath = args.Rest[++i];
        } else if (const std::optional<QString> error = TakeOutfitArg(QStringLiteral("outfit"), args.Rest, i, outfit)) {
            return UsageError(*error);
        }
    }

    std::string text;
    if (!code.isEmpty()) {
        // The file the code holds, as it was: no catalogue is needed to write it.
        if (outfit.Any || raceOrSex)
            return UsageError(QStringLiteral("outfit: --code takes no --race, --sex, --wear or --base"));
        // A code that can't be read ends the command with ExitLoadFailed, like a broken catalogue,
        // and not as a usage error.
        const std::optional<TOutfitFile> file = ReadCodeArg(QStringLiteral("outfit"), code);
        if (!file)
            return ExitLoadFailed;
        text = WriteOutfitFile(*file);
    } else {
        TCatalogue data;
        // Writing an outfit needs the items and the pages but not the sets, so those are not
        // loaded.
        if (!LoadData(args, false, data))
            return ExitLoadFailed;
        const std::vector<TArtifact> &items = data.Items;
        const TPageMap &pages = data.Pages;
        // The check runs after all options are read, so --sex counts even when it comes after the
        // --wear it affects.
        if (const std::optional<QString> error =
                WornFromArgs(QStringLiteral("outfit"), outfit, items, state.Sex, state.Worn))
            return UsageError(*error);
        state.Base = outfit.Base;
        // The worn slots are catalogue indexes, so this overload needs the items and pages they
        // refer to, unlike the one above that writes a file already read.
        text = WriteOutfitFile(state, items, pages);
    }
    if (outPath.isEmpty()) {
        PrintText(QString::fromStdString(text));
        return ExitOk;
    }
    // A failed write shares its exit code with a failed load.
    return WriteWholeFile(outPath, text) ? ExitOk : ExitLoadFailed;
}

// find: the artifacts a find-bar query matches, in load order, and how many on each page.
const char *const FindUsage = "find QUERY... [--owned FILE] [--json]\n"
                              "  the words of QUERY are joined by blanks, as typed into the find bar (Ctrl+F).\n";

int RunFind(TCliArgs args)
{
    // The switch is taken out first, wherever it stands, so that it does not become a word of the
    // query.
    const bool json = TakeSwitch(args.Rest, QStringLiteral("--json"));
    QString ownedPath;
    QStringList words;
    // Whatever is not --owned or its value is a query word, even one that begins with a dash. For
    // example, red --owned my.txt ring searches for "red ring".
    for (qsizetype i = 0; i < args.Rest.size(); ++i) {
        if (args.Rest[i] != QStringLiteral("--owned"))
            words.push_back(args.Rest[i]);
        else if (const std::optional<QString> error = TakeOwnedArg(QStringLiteral("find"), args.Rest, i, ownedPath))
            return UsageError(*error);
    }
    if (words.isEmpty())
        return UsageError(QStringLiteral("find needs a QUERY\n  ") + QLatin1String(FindUsage));
    const TQuery query = ParseQuery(Utf8(words.join(QLatin1Char(' '))));

    TCatalogue data;
    if (!LoadData(args, false, data))
        return ExitLoadFailed;
    // Stays empty without --owned. The search receives its address, so the vector has to live
    // until FindInCatalogue returns.
    std::vector<bool> owned;
    if (!ownedPath.isEmpty()) {
        std::optional<std::vector<bool>> read = ReadOwnedArg(QStringLiteral("find"), ownedPath, data);
        if (!read)
            return ExitLoadFailed;
        owned = std::move(*read);
    }
    const std::vector<TArtifact> &items = data.Items;
    const TPageMap &pages = data.Pages;
    const TFound found = FindInCatalogue(query, items, pages, {&owned});
    if (json) {
        TJson pageCounts = TJson::array();
        for (const TFound::TPageCount &p : found.Pages)
            pageCounts.push_back({{"page", p.Page}, {"count", p.Count}});
        PrintJson({{"matches", IntArray(found.Matches)}, {"pages", std::move(pageCounts)}});
        return ExitOk;
    }
    QString text;
    // One match per line, with tabs between index, page caption and name. The two texts go into a
    // single arg call, so a percent sign in the caption is not taken for a placeholder.
    for (std::int32_t index : found.Matches)
        text += QStringLiteral("%1\t%2\t%3\n")
                    .arg(index)
                    .arg(FromCp1251(pages.Caption(pages.PageOf(index))),
                         FromCp1251Lines(items[static_cast<std::size_t>(index)].Name));
    // The summary closes the text output even when nothing matched, and then reads "Found: 0 on 0
    // pages".
    text += QStringLiteral("Found: %1 on %2 pages\n").arg(found.Matches.size()).arg(found.Pages.size());
    PrintText(text);
    return ExitOk;
}

int RunShow(TCliArgs args)
{
    const bool json = TakeSwitch(args.Rest, QStringLiteral("--json"));
    // The switch is already removed, so what is left must be the index alone.
    if (args.Rest.size() != 1)
        return UsageError(QStringLiteral("show needs exactly one INDEX"));
    const std::optional<long long> index = ParseInt(args.Rest.first());
    if (!index)
        return UsageError(QStringLiteral("show: \"%1\" is not an index").arg(args.Rest.first()));

    // The dialog needs the catalogue alone, so a broken Sets.dat does not stand in the way.
    TCatalogue data;
    if (!LoadData(args, false, data))
        return ExitLoadFailed;
    const auto count = static_cast<long long>(data.Items.size());
    // ParseInt lets negative numbers through, so "-1" is refused here with the valid range in the
    // message. Unlike --wear, show has no meaning for -1.
    if (*index < 0 || *index >= count)
        return UsageError(QStringLiteral("show: index %1 is outside 0..%2 (the catalogue holds %3)")
                              .arg(*index)
                              .arg(count - 1)
                              .arg(count));

    const TArtifact &a = data.Items[static_cast<std::size_t>(*index)];
    if (json) {
        TJson o = ArtifactJson(a, true);
        o["index"] = *index;
        // The first of the resource figures, the same number that ShowReport prints on its first
        // resource line.
        o["gold_shown"] = ShownFigures(a).Resources[0];
        PrintJson(o);
    } else {
        PrintText(ShowReport(a));
    }
    return ExitOk;
}

} // namespace outfitter::cli
