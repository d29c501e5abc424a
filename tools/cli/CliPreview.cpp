// preview and diff: what a click would change, and two outfit files side by side, by the rules
// the window's hints and its compare dialog show.

#include "cli/CliCommands.h"
#include "cli/CliLoader.h"
#include "search/Preview.h"
#include "search/PreviewText.h"
#include "text/TextCodec.h"

#include <QFileInfo>

#include <optional>
#include <string>
#include <vector>

namespace outfitter::cli {
namespace {

TOrderedJson Texts(const std::vector<std::string> &cp1251)
{
    TOrderedJson array = TOrderedJson::array();
    for (const std::string &text : cp1251)
        array.push_back(Cp1251ToUtf8(text));
    return array;
}

TOrderedJson Numbers(const auto &values)
{
    TOrderedJson array = TOrderedJson::array();
    for (auto v : values)
        array.push_back(static_cast<std::int64_t>(v));
    return array;
}

TOrderedJson DeltaJson(const TOutfitDelta &d)
{
    return {{"stats", Numbers(d.Stats)}, {"stats_with_sets", Numbers(d.StatsWithSets)},
            {"level", d.Level},          {"resources", Numbers(d.Resources)},
            {"gold_total", d.GoldTotal}, {"repair", d.Repair},
            {"combat", d.Combat}};
}

QString Lines(const std::vector<TPreviewLine> &lines)
{
    QString text;
    for (const TPreviewLine &line : lines)
        text += QString::fromStdString(line.Text) + QLatin1Char('\n');
    return text;
}

// preview's command line as read.
struct TPreviewArgs {
    bool Json = false;
    std::optional<long long> Index, TakeOff, Sex;
    QString OutfitFile;
    TOutfitArgs Outfit;
};

// Reads preview's arguments; an error message when they are wrong.
std::optional<QString> ReadPreviewArgs(const QStringList &rest, TPreviewArgs &out)
{
    const auto number = [&](qsizetype &i) { return i + 1 < rest.size() ? ParseInt(rest[++i]) : std::nullopt; };
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QString &arg = rest[i];
        if (arg == QStringLiteral("--json")) {
            out.Json = true;
        } else if (arg == QStringLiteral("--take-off")) {
            out.TakeOff = number(i);
            if (!out.TakeOff || *out.TakeOff < 0 || *out.TakeOff >= SlotCount)
                return QStringLiteral("preview: --take-off needs a SLOT 0..8");
        } else if (arg == QStringLiteral("--sex")) {
            out.Sex = number(i);
            if (!out.Sex || (*out.Sex != SexMan && *out.Sex != SexWoman))
                return QStringLiteral("preview: --sex needs 0 or 1");
        } else if (arg == QStringLiteral("--outfit")) {
            if (i + 1 >= rest.size())
                return QStringLiteral("preview: --outfit needs FILE");
            if (!out.OutfitFile.isEmpty())
                return QStringLiteral("preview: --outfit given twice");
            out.OutfitFile = rest[++i];
        } else if (!arg.startsWith(QLatin1Char('-')) || ParseInt(arg)) {
            if (out.Index)
                return QStringLiteral("preview: more than one INDEX");
            out.Index = ParseInt(arg);
            if (!out.Index)
                return QStringLiteral("preview: \"%1\" is not an index").arg(arg);
        } else if (const std::optional<QString> error = TakeOutfitArg(QStringLiteral("preview"), rest, i, out.Outfit)) {
            return error;
        }
    }
    if (out.Index.has_value() == out.TakeOff.has_value())
        return QStringLiteral("preview needs an INDEX or --take-off SLOT, not both");
    if (!out.OutfitFile.isEmpty() && (out.Outfit.Any || out.Sex))
        return QStringLiteral("preview: --outfit takes no --wear, --base or --sex");
    return std::nullopt;
}

// The outfit the click starts from: the outfit file's, opened as the window opens it (kept in
// opened), or the one --wear, --base and --sex give; an error message for a --wear that names
// no artifact of the catalogue or one a click would not put in that slot.
std::optional<QString> StartOutfit(const TPreviewArgs &preview, const std::optional<TOutfitFile> &file,
                                   const TCatalogue &data, TPreviewOutfit &start, std::optional<TOpenedOutfit> &opened)
{
    if (file) {
        opened = OpenOutfit(*file, data.Items, data.Pages);
        start.Worn = opened->State.Worn;
        start.Sex = opened->State.Sex;
        start.Base = BaseTexts(opened->State.Base);
        return std::nullopt;
    }
    start.Sex = static_cast<std::uint8_t>(preview.Sex.value_or(SexMan));
    if (std::optional<QString> error =
            WornFromArgs(QStringLiteral("preview"), preview.Outfit, data.Items, start.Sex, start.Worn))
        return error;
    start.Base = BaseTexts(preview.Outfit.Base);
    return std::nullopt;
}

// The preview as JSON, or as the hint's lines under the artifact's name; then what an outfit
// file could not put on.
void PrintPreview(const TPreview &p, const std::vector<TArtifact> &items, const TPreviewArgs &preview,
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
    const TArtifact *artifact = ArtifactAt(items, p.Index);
    QString text;
    if (!artifact)
        text = QStringLiteral("Слот %1 пуст: снимать нечего.\n").arg(p.Slot);
    else if (p.Slot < 0)
        text =
            FromCp1251Lines(artifact->Name) + QStringLiteral("\nУ артефакта нет слота: щелчок ничего не надевает.\n");
    else
        text = FromCp1251Lines(artifact->Name) + QLatin1Char('\n') +
               Lines(PreviewLines(p, items, preview.TakeOff.has_value()));
    if (opened && !OpenedOutfitLines(*opened).isEmpty())
        text += QLatin1Char('\n') + OpenedOutfitLines(*opened);
    PrintText(text);
}

// What one side of the comparison came from: an outfit file, opened as the window opens it.
struct TSide {
    TOpenedOutfit Opened;
    TTotals Totals;
};

} // namespace

int RunPreview(TCliArgs args)
{
    TPreviewArgs preview;
    if (const std::optional<QString> error = ReadPreviewArgs(args.Rest, preview))
        return UsageError(*error);

    std::optional<TOutfitFile> file;
    if (!preview.OutfitFile.isEmpty() && !(file = ReadOutfitArg(QStringLiteral("preview"), preview.OutfitFile)))
        return ExitLoadFailed;
    TCatalogue data;
    if (!LoadData(args, true, data))
        return ExitLoadFailed;
    const auto count = static_cast<long long>(data.Items.size());
    if (preview.Index && (*preview.Index < 0 || *preview.Index >= count))
        return UsageError(QStringLiteral("preview: index %1 is outside 0..%2 (the catalogue holds %3)")
                              .arg(*preview.Index)
                              .arg(count - 1)
                              .arg(count));
    TPreviewOutfit start{data.Items, data.Sets, EmptyWorn(), SexMan, {}};
    std::optional<TOpenedOutfit> opened;
    if (const std::optional<QString> error = StartOutfit(preview, file, data, start, opened))
        return UsageError(*error);

    const TPreview p = preview.TakeOff ? PreviewTakeOff(start, static_cast<int>(*preview.TakeOff))
                                       : PreviewClick(start, static_cast<std::int32_t>(*preview.Index));
    PrintPreview(p, data.Items, preview, opened);
    return ExitOk;
}

int RunDiff(TCliArgs args)
{
    const bool json = TakeSwitch(args.Rest, QStringLiteral("--json"));
    for (const QString &arg : std::as_const(args.Rest))
        if (arg.startsWith(QLatin1Char('-')))
            return UsageError(QStringLiteral("diff: unknown argument \"%1\"").arg(arg));
    if (args.Rest.size() != 2)
        return UsageError(QStringLiteral("diff needs two outfit files: A.outfit B.outfit"));
    std::vector<TOutfitFile> files;
    for (const QString &path : args.Rest) {
        std::optional<TOutfitFile> file = ReadOutfitArg(QStringLiteral("diff"), path);
        if (!file)
            return ExitLoadFailed;
        files.push_back(std::move(*file));
    }
    TCatalogue data;
    if (!LoadData(args, true, data))
        return ExitLoadFailed;
    std::vector<TSide> sides;
    for (const TOutfitFile &file : files) {
        TSide side{OpenOutfit(file, data.Items, data.Pages), {}};
        side.Totals = ComputeTotals(side.Opened.State.Worn, data.Items, data.Sets, BaseTexts(side.Opened.State.Base));
        sides.push_back(std::move(side));
    }
    const TWorn &a = sides[0].Opened.State.Worn;
    const TWorn &b = sides[1].Opened.State.Worn;
    const TOutfitDelta delta = DeltaOf(sides[0].Totals, sides[1].Totals);

    if (json) {
        TOrderedJson slotList = TOrderedJson::array();
        for (std::size_t slot = 0; slot < SlotCount; ++slot)
            slotList.push_back({{"slot", slot}, {"a", a[slot]}, {"b", b[slot]}});
        const TOrderedJson o = {{"a", TOrderedJson(OpenedTotalsJson(sides[0].Opened, sides[0].Totals))},
                                {"b", TOrderedJson(OpenedTotalsJson(sides[1].Opened, sides[1].Totals))},
                                {"delta", DeltaJson(delta)},
                                {"sets_gained", Texts(delta.SetsGained)},
                                {"sets_lost", Texts(delta.SetsLost)},
                                {"slots", std::move(slotList)}};
        PrintOrderedJson(o);
        return ExitOk;
    }
    const auto name = [&](std::int32_t index) { return FromCp1251Lines(NameOrDash(data.Items, index)); };
    QString text = QStringLiteral("A: %1\nB: %2\n\n").arg(args.Rest[0], args.Rest[1]);
    for (const TFigureRow &row : FigureRows(sides[0].Totals, sides[1].Totals)) {
        text += QStringLiteral("%1: %2 -> %3").arg(QString::fromStdString(row.Caption)).arg(row.A).arg(row.B);
        if (row.Change != 0)
            text += QStringLiteral(" (%1)").arg(QString::fromStdString(Signed(row.Change)));
        text += QLatin1Char('\n');
    }
    text += QLatin1Char('\n');
    for (std::size_t slot = 0; slot < SlotCount; ++slot)
        text += QStringLiteral("%1%2: %3 -> %4\n")
                    .arg(a[slot] == b[slot] ? QStringLiteral("  ") : QStringLiteral("* "),
                         QString::fromStdString(SlotCaption(static_cast<int>(slot))), name(a[slot]), name(b[slot]));
    TOutfitDelta sets;
    sets.SetsGained = delta.SetsGained;
    sets.SetsLost = delta.SetsLost;
    const QString setLines = Lines(DeltaLines(sets));
    if (!setLines.isEmpty())
        text += QLatin1Char('\n') + setLines;
    for (std::size_t side = 0; side < sides.size(); ++side)
        if (const QString left = OpenedOutfitLines(sides[side].Opened); !left.isEmpty())
            text += QStringLiteral("\n%1: %2").arg(side == 0 ? "A" : "B", left);
    PrintText(text);
    return ExitOk;
}

} // namespace outfitter::cli
