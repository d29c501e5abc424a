// preview and diff: what a click would change, and two to four outfits side by side, by the
// rules the window's hints and its compare dialog show.

#include "cli/CliCommands.h"
#include "cli/CliLoader.h"
#include "search/ClickHint.h"
#include "search/Comparison.h"
#include "search/Preview.h"
#include "search/PreviewText.h"
#include "text/TextCodec.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace outfitter::cli {
namespace {

// Answers two commands: one shows what a single click or a take-off changes in an outfit, the
// other sets several outfits beside each other. Both check their arguments first, then read the
// outfit files or codes, and only then load the catalogue, so a wrong command line or an
// unreadable outfit ends the run before the catalogue is touched. The opened outfits and their
// totals feed the search library, which does the computing; the code here turns its results into
// either JSON or padded text. Catalogue names and set entries are held as Windows-1251 and are
// converted on the way out, while preview lines and captions are taken as UTF-8.
TOrderedJson Texts(const std::vector<std::string> &cp1251)
{
    TOrderedJson array = TOrderedJson::array();
    for (const std::string &text : cp1251)
        array.push_back(Cp1251ToUtf8(text));
    return array;
}

// One template serves lists of any integer width, because each value is widened to 64 bits before
// it goes in. Order is kept, so the position in the JSON array is still the index in the source
// list.
TOrderedJson Numbers(const auto &values)
{
    TOrderedJson array = TOrderedJson::array();
    for (auto v : values)
        array.push_back(static_cast<std::int64_t>(v));
    return array;
}

// The names of the sets gained and lost are not in here: both PrintPreview and PairJson put them
// beside this object under keys of their own, and a new caller has to do the same.
TOrderedJson DeltaJson(const TOutfitDelta &d)
{
    return {{"stats", Numbers(d.Stats)}, {"stats_with_sets", Numbers(d.StatsWithSets)},
            {"level", d.Level},          {"resources", Numbers(d.Resources)},
            {"gold_total", d.GoldTotal}, {"repair", d.Repair},
            {"combat", d.Combat}};
}

// Each line ends with a newline, the last one too, so callers can append further text directly; no
// lines give an empty string.
QString Lines(const std::vector<TPreviewLine> &lines)
{
    QString text;
    for (const TPreviewLine &line : lines)
        text += QString::fromStdString(line.Text) + QLatin1Char('\n');
    return text;
}

// What one side of the comparison came from: an outfit file, opened as the window opens it.
struct TSide {
    TOpenedOutfit Opened;
    // Computed by RunDiff from the worn artifacts and base of Opened, so the two must always
    // describe the same outfit.
    TTotals Totals;
};

// preview's command line as read.
struct TPreviewArgs {
    bool Json = false;
    // After ReadPreviewArgs succeeds exactly one of Index and TakeOff is set. Sex stays empty when
    // it was not given, which lets the reader refuse it beside --outfit; man becomes the default
    // later, in StartOutfit.
    std::optional<long long> Index, TakeOff, Sex;
    TOutfitSource Source; // --outfit FILE or --code CODE
    TOutfitArgs Outfit;
};

// Reads preview's arguments; an error message when they are wrong.
std::optional<QString> ReadPreviewArgs(const QStringList &rest, TPreviewArgs &out)
{
    // Moves i onto the value only if there is one, so the loop's own step then goes past it. A
    // missing value and one that is no integer both come back empty, and one test in each branch
    // covers the two.
    const auto number = [&](qsizetype &i) { return i + 1 < rest.size() ? ParseInt(rest[++i]) : std::nullopt; };
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QString &arg = rest[i];
        if (arg == QStringLiteral("--json")) {
            out.Json = true;
        } else if (arg == QStringLiteral("--take-off")) {
            out.TakeOff = number(i);
            // The negative test is needed on its own: std::cmp_greater_equal compares by value
            // whatever the signedness, so -1 would count as below SlotCount and pass.
            if (!out.TakeOff || *out.TakeOff < 0 || std::cmp_greater_equal(*out.TakeOff, SlotCount))
                return QStringLiteral("preview: --take-off needs a SLOT 0..8");
        } else if (arg == QStringLiteral("--sex")) {
            out.Sex = number(i);
            if (!out.Sex || (*out.Sex != SexMan && *out.Sex != SexWoman))
                return QStringLiteral("preview: --sex needs 0 or 1");
        } else if (IsOutfitSourceArg(arg)) {
            if (std::optional<QString> error = TakeOutfitSource(QStringLiteral("preview"), rest, i, out.Source))
                return error;
        } else if (!arg.startsWith(QLatin1Char('-')) || ParseInt(arg)) {
            // A token such as -3 lands here as well, because it parses as an integer. It is kept
            // as the INDEX, and RunPreview then reports it as out of range instead of as an
            // unknown option.
            if (out.Index)
                return QStringLiteral("preview: more than one INDEX");
            out.Index = ParseInt(arg);
            if (!out.Index)
                return QStringLiteral("preview: \"%1\" is not an index").arg(arg);
        } else if (const std::optional<QString> error = TakeOutfitArg(QStringLiteral("preview"), rest, i, out.Outfit)) {
            return error;
        }
    }
    // Equal answers mean both were given or neither was, and either case is refused. RunPreview
    // relies on this when it dereferences Index after finding TakeOff empty.
    if (out.Index.has_value() == out.TakeOff.has_value())
        return QStringLiteral("preview needs an INDEX or --take-off SLOT, not both");
    // An outfit file or code brings its own worn artifacts, sex and base, so options for the same
    // things would contradict it.
    if (out.Source.Given() && (out.Outfit.Any || out.Sex))
        return QStringLiteral("preview: --outfit and --code take no --wear, --base or --sex");
    return std::nullopt;
}

// The outfit the click starts from: the outfit file's or code's, opened as the window opens it (kept in
// opened), or the one --wear, --base and --sex give; an error message for a --wear that names
// no artifact of the catalogue or one a click would not put in that slot.
std::optional<QString> StartOutfit(const TPreviewArgs &preview, const std::optional<TOutfitFile> &file,
                                   const TCatalogue &data, TPreviewOutfit &start, std::optional<TOpenedOutfit> &opened)
{
    // This path gives no error message: what the file could not put on stays in opened, and
    // PrintPreview lists it after the preview.
    if (file) {
        opened = OpenOutfit(*file, data.Items, data.Pages);
        start.Worn = opened->State.Worn;
        start.Sex = opened->State.Sex;
        start.Base = BaseTexts(opened->State.Base);
        return std::nullopt;
    }
    // The sex has to be settled before WornFromArgs runs, since that call takes it along with the
    // --wear arguments.
    start.Sex = static_cast<std::uint8_t>(preview.Sex.value_or(SexMan));
    if (std::optional<QString> error =
            WornFromArgs(QStringLiteral("preview"), preview.Outfit, data.Items, start.Sex, start.Worn))
        return error;
    start.Base = BaseTexts(preview.Outfit.Base);
    return std::nullopt;
}

// The preview as JSON, or as the hint's lines under the artifact's name; then what an outfit
// file could not put on.
void PrintPreview(const TPreview &p, const TPreviewOutfit &start, const TPreviewArgs &preview,
                  const std::optional<TOpenedOutfit> &opened)
{
    if (preview.Json) {
        TOrderedJson o = {{"index", p.Index},
                          {"slot", p.Slot},
                          {"refused", p.Refused},
                          {"worn", p.Worn},
                          {"replaces", p.Replaces},
                          {"delta", DeltaJson(p.Delta)},
                          {"sets_gained", Texts(p.Delta.SetsGained)},
                          {"sets_lost", Texts(p.Delta.SetsLost)}};
        // "refused" above is the click's own answer, so what the file could not put on has an
        // object of its own, with the keys "totals --outfit" uses.
        if (opened)
            o["outfit"] = {{"missing", opened->Missing}, {"refused", opened->Refused}};
        PrintOrderedJson(o);
        return;
    }
    // Null here means a take-off from an empty slot, as RunPreview has already checked an INDEX
    // against the catalogue. This case must be tested first, because the other branches read the
    // artifact's name.
    const TArtifact *artifact = ArtifactAt(start.Items, p.Index);
    QString text;
    if (!artifact)
        text = QStringLiteral("Слот %1 пуст: снимать нечего.\n").arg(p.Slot);
    else if (p.Slot < 0)
        text =
            FromCp1251Lines(artifact->Name) + QStringLiteral("\nУ артефакта нет слота: щелчок ничего не надевает.\n");
    else
        text = FromCp1251Lines(artifact->Name) + QLatin1Char('\n') +
               Lines(preview.TakeOff ? PreviewLines(p, start.Items, true) : ClickHintLines(start, p.Index));
    // The blank line and the list appear only for an opened outfit that has something to report;
    // an outfit built from --wear never gets them.
    if (opened && !OpenedOutfitLines(*opened).isEmpty())
        text += QLatin1Char('\n') + OpenedOutfitLines(*opened);
    PrintText(text);
}

} // namespace

int RunPreview(TCliArgs args)
{
    TPreviewArgs preview;
    if (const std::optional<QString> error = ReadPreviewArgs(args.Rest, preview))
        return UsageError(*error);

    std::optional<TOutfitFile> file;
    // The assignment sits behind the && on purpose: without a source nothing is read, file stays
    // empty and the command goes on with --wear and --base.
    if (preview.Source.Given() && !(file = ReadOutfitSource(QStringLiteral("preview"), preview.Source)))
        return ExitLoadFailed;
    TCatalogue data;
    if (!LoadData(args, true, data))
        return ExitLoadFailed;
    const auto count = static_cast<long long>(data.Items.size());
    // The upper bound is known only once the catalogue is loaded. With 500 artifacts, 499 is the
    // last index accepted, and 500 is reported as outside 0..499.
    if (preview.Index && (*preview.Index < 0 || *preview.Index >= count))
        return UsageError(QStringLiteral("preview: index %1 is outside 0..%2 (the catalogue holds %3)")
                              .arg(*preview.Index)
                              .arg(count - 1)
                              .arg(count));
    // The empty outfit, the sex and the blank base are starting values that StartOutfit replaces
    // from the file or the options.
    TPreviewOutfit start{data.Items, data.Sets, EmptyWorn(), SexMan, {}};
    std::optional<TOpenedOutfit> opened;
    if (const std::optional<QString> error = StartOutfit(preview, file, data, start, opened))
        return UsageError(*error);

    // Both casts keep the value: a slot was limited to 0..8 while reading the arguments, and the
    // index was just checked against the catalogue.
    const TPreview p = preview.TakeOff ? PreviewTakeOff(start, static_cast<int>(*preview.TakeOff))
                                       : PreviewClick(start, static_cast<std::int32_t>(*preview.Index));
    PrintPreview(p, start, preview, opened);
    // A click that is refused or changes nothing still exits with ExitOk, since the preview itself
    // was given.
    return ExitOk;
}

namespace {

// The columns of a table, each padded to its widest cell; the first column on the left, the
// others on the right when they hold numbers.
QString TableText(const std::vector<QStringList> &rows, bool numbers)
{
    // Widths grow as longer rows turn up, so rows may differ in length. As c rises by one at a
    // time, a single push_back is enough to reach the new column.
    std::vector<qsizetype> widths;
    for (const QStringList &row : rows)
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (widths.size() <= static_cast<std::size_t>(c))
                widths.push_back(0);
            widths[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)], row[c].size());
        }
    QString text;
    for (const QStringList &row : rows) {
        QString line;
        // Columns are two spaces apart. With numbers set, cells "  5" and "  120" have widths 3
        // and 5, so the first is padded to five characters and the digits line up on the right. In
        // a text table the last cell of a row gets no padding.
        for (qsizetype c = 0; c < row.size(); ++c)
            line += (c ? QStringLiteral("  ") : QString()) +
                    (numbers && c > 0     ? row[c].rightJustified(widths[static_cast<std::size_t>(c)])
                     : c + 1 < row.size() ? row[c].leftJustified(widths[static_cast<std::size_t>(c)])
                                          : row[c]);
        // A row whose last cell is empty would otherwise end in the column gap or padding.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        text += line + QLatin1Char('\n');
    }
    return text;
}

// The two-outfit JSON as it has always been: both totals, b − a and the slots.
TOrderedJson PairJson(const std::vector<TSide> &sides)
{
    // Reads sides 0 and 1 without a check, so the caller must pass two; RunDiff does so only when
    // exactly two outfits were given.
    const TWorn &a = sides[0].Opened.State.Worn;
    const TWorn &b = sides[1].Opened.State.Worn;
    const TOutfitDelta delta = DeltaOf(sides[0].Totals, sides[1].Totals);
    TOrderedJson slotList = TOrderedJson::array();
    // Lists each slot, equal ones too, with the stored worn values as they are, so a reader finds
    // the differences by comparing a and b.
    for (std::size_t slot = 0; slot < SlotCount; ++slot)
        slotList.push_back({{"slot", slot}, {"a", a[slot]}, {"b", b[slot]}});
    return {{"a", TOrderedJson(OpenedTotalsJson(sides[0].Opened, sides[0].Totals))},
            {"b", TOrderedJson(OpenedTotalsJson(sides[1].Opened, sides[1].Totals))},
            {"delta", DeltaJson(delta)},
            {"sets_gained", Texts(delta.SetsGained)},
            {"sets_lost", Texts(delta.SetsLost)},
            {"slots", std::move(slotList)}};
}

} // namespace

// diff A B [C D]: two to four outfits (files, or --code CODE) side by side, as the compare
// dialog shows them: every figure that differs with its best value marked, then the slots.
int RunDiff(TCliArgs args)
{
    // The switch has to be taken out before the loop below, which treats any token with a leading
    // dash other than --code as unknown.
    const bool json = TakeSwitch(args.Rest, QStringLiteral("--json"));
    std::vector<TOutfitSource> sources;
    for (qsizetype i = 0; i < args.Rest.size(); ++i) {
        TOutfitSource source;
        if (args.Rest[i] == QStringLiteral("--code")) {
            if (const std::optional<QString> error = TakeOutfitSource(QStringLiteral("diff"), args.Rest, i, source))
                return UsageError(*error);
        } else if (args.Rest[i].startsWith(QLatin1Char('-'))) {
            return UsageError(QStringLiteral("diff: unknown argument \"%1\"").arg(args.Rest[i]));
        } else {
            source.File = args.Rest[i];
        }
        // The order of sources is the order of files, sides and outfits further down; the letters
        // and the JSON entries pair them by position alone.
        sources.push_back(source);
    }
    if (sources.size() < 2 || sources.size() > MaxComparedOutfits)
        return UsageError(QStringLiteral("diff needs two to four outfits: A.outfit B.outfit [C D], "
                                         "each a file or --code CODE"));
    std::vector<TOutfitFile> files;
    for (const TOutfitSource &source : sources) {
        std::optional<TOutfitFile> file = ReadOutfitSource(QStringLiteral("diff"), source);
        if (!file)
            return ExitLoadFailed;
        files.push_back(std::move(*file));
    }
    TCatalogue data;
    if (!LoadData(args, true, data))
        return ExitLoadFailed;
    std::vector<TSide> sides;
    std::vector<TComparedOutfit> outfits;
    for (const TOutfitFile &file : files) {
        TSide side{OpenOutfit(file, data.Items, data.Pages), {}};
        side.Totals = ComputeTotals(side.Opened.State.Worn, data.Items, data.Sets, BaseTexts(side.Opened.State.Base));
        // The worn list is copied into outfits before side is moved from on the next line;
        // swapping the two would read a moved-from object.
        outfits.push_back({side.Opened.State.Worn, BaseTexts(side.Opened.State.Base)});
        sides.push_back(std::move(side));
    }
    const TComparison comparison = CompareOutfits(outfits, data.Items, data.Sets);
    // A name can span several lines in the catalogue, and a line break inside a cell would tear
    // the table apart, so breaks become spaces.
    const auto name = [&](std::int32_t index) {
        return FromCp1251Lines(NameOrDash(data.Items, index)).replace(QLatin1Char('\n'), QLatin1Char(' '));
    };

    // Two outfits keep the a, b and delta form, while three or four get lists of outfits, rows and
    // slots. Scripts therefore see a different shape depending on the number of outfits.
    if (json && sides.size() == 2) {
        PrintOrderedJson(PairJson(sides));
        return ExitOk;
    }
    if (json) {
        TOrderedJson list = TOrderedJson::array();
        for (std::size_t k = 0; k < sides.size(); ++k)
            list.push_back({{"source", Utf8(sources[k].Code.isEmpty() ? sources[k].File : sources[k].Code)},
                            {"totals", TOrderedJson(OpenedTotalsJson(sides[k].Opened, sides[k].Totals))}});
        TOrderedJson rows = TOrderedJson::array();
        for (const TComparedRow &row : comparison.Rows)
            rows.push_back({{"caption", row.Caption}, {"values", Numbers(row.Values)}, {"best", row.Best}});
        TOrderedJson slotJson = TOrderedJson::array();
        for (const TComparedSlot &slot : comparison.Slots)
            slotJson.push_back({{"slot", slot.Slot}, {"worn", Numbers(slot.Worn)}, {"differs", slot.Differs}});
        PrintOrderedJson({{"outfits", std::move(list)}, {"rows", std::move(rows)}, {"slots", std::move(slotJson)}});
        return ExitOk;
    }

    // One letter per outfit, indexed by position, so raising MaxComparedOutfits above four needs a
    // longer string here.
    const QString letters = QStringLiteral("ABCD");
    QString text;
    // The empty first cell stands over the caption column, which puts each letter above its own
    // outfit's figures. Both tables start with this row.
    QStringList head{QString()};
    for (std::size_t k = 0; k < sources.size(); ++k) {
        text += QStringLiteral("%1: %2\n")
                    .arg(letters[static_cast<qsizetype>(k)])
                    .arg(sources[k].Code.isEmpty() ? sources[k].File : sources[k].Code);
        head << QString(letters[static_cast<qsizetype>(k)]);
    }
    text += QLatin1Char('\n');
    std::vector<QStringList> figures{head};
    for (const TComparedRow &row : comparison.Rows) {
        QStringList line{QString::fromStdString(row.Caption)};
        // An unmarked value gets two spaces where a best one gets the mark and a space, which
        // keeps the cells comparable in width. More than one value in a row can carry the mark.
        for (std::size_t k = 0; k < row.Values.size(); ++k)
            line << (row.Best[k] ? QString::fromUtf8(BestValueMark) + QLatin1Char(' ') : QStringLiteral("  ")) +
                        QString::number(row.Values[k]);
        figures.push_back(line);
    }
    // Without rows only the header would be left, so a sentence saying that all figures are equal
    // takes the table's place.
    text += comparison.Rows.empty() ? QStringLiteral("Все показатели равны.\n") : TableText(figures, true);
    text += QStringLiteral("\n%1 лучшее значение строки; * слот, в котором комплекты различаются.\n\n")
                .arg(QString::fromUtf8(BestValueMark));
    std::vector<QStringList> slotTable{head};
    for (const TComparedSlot &slot : comparison.Slots) {
        QStringList line{(slot.Differs ? QStringLiteral("* ") : QStringLiteral("  ")) +
                         QString::fromStdString(SlotCaption(slot.Slot))};
        for (std::int32_t index : slot.Worn)
            line << name(index);
        slotTable.push_back(line);
    }
    text += TableText(slotTable, false);
    for (std::size_t k = 0; k < sides.size(); ++k) {
        if (sides[k].Totals.SetEntries.empty())
            continue;
        text += QStringLiteral("\nБонусы комплектов %1:\n").arg(letters[static_cast<qsizetype>(k)]);
        for (const std::string &entry : sides[k].Totals.SetEntries)
            text += QStringLiteral("  ") + FromCp1251Lines(entry) + QLatin1Char('\n');
    }
    // The outfit's letter is printed only when its file held something that could not be put on;
    // otherwise the outfit gets no entry here.
    for (std::size_t k = 0; k < sides.size(); ++k)
        if (const QString left = OpenedOutfitLines(sides[k].Opened); !left.isEmpty())
            text += QStringLiteral("\n%1: %2").arg(letters[static_cast<qsizetype>(k)]).arg(left);
    PrintText(text);
    return ExitOk;
}

} // namespace outfitter::cli
