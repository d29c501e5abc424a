// "list" and "sets": the catalogue and the set-bonus records exactly as start-up loads them,
// through the same readers, with whatever survives a failed load.

#include "catalogue/CatalogueReader.h"
#include "catalogue/PageMap.h"
#include "catalogue/SetsReader.h"
#include "cli/CliCommands.h"
#include "outfit/Prices.h"
#include "search/Beaten.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace outfitter::cli {
namespace {

// Takes --json out of the command's arguments; anything else there is bad usage.
int ParseJsonSwitch(TCliArgs &args, bool &json)
{
    json = TakeSwitch(args.Rest, QStringLiteral("--json"));
    if (args.Rest.isEmpty())
        return ExitOk;
    return UsageError(QStringLiteral("%1: unknown argument \"%2\"").arg(args.Command, args.Rest.first()));
}

// Everything of the listing but its items.
TJson ListJson(const std::vector<TArtifact> &items, const TPageMap &pages, const QString *error)
{
    TJson pageArray = TJson::array();
    for (int k = 0; k < pages.PageCount(); ++k)
        pageArray.push_back({{"caption", Cp1251ToUtf8(pages.Caption(k))},
                             {"tab", Cp1251ToUtf8(pages.Tab(k))},
                             {"file", Cp1251ToUtf8(pages.FileName(k))},
                             {"first", pages.First(k)},
                             {"count", pages.CountOf(k, items.size())}});
    TJson doc = {{"items_total", items.size()}, {"pages", std::move(pageArray)}};
    if (error)
        doc["error"] = Utf8(*error);
    return doc;
}

TJson ItemJson(const std::vector<TArtifact> &items, const TPageMap &pages, const std::vector<std::int32_t> &beatenBy,
               int index)
{
    const TPlacement *at = pages.PlacementOf(index);
    TJson o = ArtifactJson(items[static_cast<std::size_t>(index)], at != nullptr);
    o["index"] = index;
    const std::int32_t better = beatenBy[static_cast<std::size_t>(index)];
    o["beaten_by"] = better != NotBeaten ? TJson(better) : TJson();
    o["page"] = pages.PageHolding(index);
    // A record that failed mid-read has no thumbnail, hence no place on its page.
    o["row"] = at ? TJson(at->Row) : TJson();
    o["column"] = at ? TJson(at->Column) : TJson();
    o["left"] = at ? TJson(ThumbnailLeft(at->Column)) : TJson();
    o["top"] = at ? TJson(ThumbnailTop(at->Row)) : TJson();
    return o;
}

// The listing as one JSON document, written item by item: built whole, the document of a large
// catalogue would cost many times its records.
void PrintListJson(const std::vector<TArtifact> &items, const TPageMap &pages,
                   const std::vector<std::int32_t> &beatenBy, const QString *error)
{
    TJson doc = ListJson(items, pages, error);
    if (items.empty()) {
        doc["items"] = TJson::array();
        PrintJson(doc);
        return;
    }
    // The items array's one element stands in for all of them; no other line of the document
    // can look like it, as the only other array holds objects.
    doc["items"] = {"#items"};
    const std::string text = ReportJson(doc);
    const std::string placeholder = "        \"#items\"\n";
    const std::size_t at = text.find(placeholder);
    PrintBytes(QByteArray::fromStdString(text.substr(0, at)));
    for (std::size_t i = 0; i < items.size(); ++i)
        PrintBytes(QByteArray::fromStdString("        " +
                                             ReportJson(ItemJson(items, pages, beatenBy, static_cast<int>(i)), 2) +
                                             (i + 1 < items.size() ? ",\n" : "\n")));
    PrintBytes(QByteArray::fromStdString(text.substr(at + placeholder.size())));
}

// Texts may hold any byte; control characters would break the table's lines (and a NUL
// would end the output), so they are shown escaped.
QString Printable(const std::string &bytes)
{
    QString out;
    for (const QChar ch : FromCp1251(bytes)) {
        if (ch.unicode() < 0x20)
            out += QStringLiteral("\\x%1").arg(ch.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += ch;
    }
    return out;
}

QString JoinInts(const auto &values)
{
    QStringList parts;
    for (auto v : values)
        parts << QString::number(v);
    return parts.join(QLatin1Char('/'));
}

// Every placeholder is filled in one pass, so a "%1" inside a data text stays as it is. Printed
// page by page: the text of a whole catalogue would cost far more than its records.
void PrintListText(const std::vector<TArtifact> &items, const TPageMap &pages,
                   const std::vector<std::int32_t> &beatenBy)
{
    PrintText(QStringLiteral("Pages: %1, items: %2\n").arg(Number(pages.PageCount()), Number(items.size())));
    for (int k = 0; k < pages.PageCount(); ++k) {
        const int first = pages.First(k);
        const int count = pages.CountOf(k, items.size());
        QString out =
            QStringLiteral("\n[%1] %2  file \"%3\"  first %4  count %5\n")
                .arg(Number(k), Printable(pages.Tab(k)), Printable(pages.FileName(k)), Number(first), Number(count));
        for (int index = first; index < first + count; ++index) {
            const TArtifact &a = items[static_cast<std::size_t>(index)];
            const TPlacement *at = pages.PlacementOf(index);
            const QString place =
                at ? QStringLiteral("r%1 c%2").arg(Number(at->Row), Number(at->Column)) : QStringLiteral("incomplete");
            out +=
                QStringLiteral("  %1  %2  %3  slot %4  set %5  level %6  durability %7  cost %8  repair %9")
                    .arg(Number(index).rightJustified(4), place.leftJustified(10), Printable(a.Name), Number(a.Slot),
                         Number(a.SetIndex), Number(a.Level), Number(a.Durability), JoinInts(a.Cost), Number(a.Repair));
            out += QStringLiteral("  bonus ") + JoinInts(a.Bonus);
            if (at)
                out += QStringLiteral("  combat ") + Number(CombatCost(a));
            if (const std::int32_t better = beatenBy[static_cast<std::size_t>(index)]; better != NotBeaten)
                out += QStringLiteral("  beaten by ") + Number(better);
            out += QLatin1Char('\n');
        }
        PrintText(out);
    }
}

// The exit status; a failed load also puts its error box text on stderr.
int Finish(const std::optional<QString> &error)
{
    if (!error)
        return ExitOk;
    PrintError(*error);
    return ExitLoadFailed;
}

} // namespace

int RunList(TCliArgs args)
{
    bool json = false;
    if (const int usage = ParseJsonSwitch(args, json); usage != ExitOk)
        return usage;

    std::vector<TArtifact> items;
    TPageMap pages;
    std::optional<QString> error;
    try {
        LoadCatalogue(items, &pages, DataDirOf(args));
    } catch (const std::exception &e) {
        error = ErrorText(e);
    }

    // Marked as the window marks them, once the load is over.
    const std::vector<std::int32_t> beatenBy = BeatenBy(items, &pages);
    if (json)
        PrintListJson(items, pages, beatenBy, error ? &*error : nullptr);
    else
        PrintListText(items, pages, beatenBy);
    return Finish(error);
}

int RunSets(TCliArgs args)
{
    bool json = false;
    if (const int usage = ParseJsonSwitch(args, json); usage != ExitOk)
        return usage;

    std::vector<TSetBonus> sets;
    std::optional<QString> error;
    try {
        LoadSets(sets, DataDirOf(args));
    } catch (const std::exception &e) {
        error = ErrorText(e);
    }

    if (json) {
        TJson records = TJson::array();
        for (const TSetBonus &s : sets)
            records.push_back({{"set", s.SetIndex}, {"count", s.Count}, {"text", Cp1251ToUtf8(s.Text)}});
        TJson doc = {{"records", std::move(records)}};
        if (error)
            doc["error"] = Utf8(*error);
        PrintJson(doc);
    } else {
        QString out = QStringLiteral("Records: %1\n").arg(Number(sets.size()));
        for (const TSetBonus &s : sets)
            out += QStringLiteral("  set %1  count %2  %3\n")
                       .arg(Number(s.SetIndex).rightJustified(3), Number(s.Count).rightJustified(3), Printable(s.Text));
        PrintText(out);
    }
    return Finish(error);
}

} // namespace outfitter::cli
