// totals and show: the main window's read-outs for an outfit given on the command line, and
// what the information dialog shows about one artifact.

#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "CatalogueReader.h"
#include "CliCommands.h"
#include "CliOutfit.h"
#include "OutfitRules.h"
#include "SetsReader.h"
#include "Totals.h"

namespace outfitter::cli {

bool LoadData(const TCliArgs &args, bool withSets, TLoaded &data)
{
    try {
        LoadCatalogue(data.Items, nullptr, DataDirOf(args));
        if (withSets)
            LoadSets(data.Sets, DataDirOf(args));
    } catch (const std::exception &e) {
        PrintError(ErrorText(e));
        return false;
    }
    return true;
}

std::optional<long long> ParseInt(const QString &text)
{
    const qsizetype digitsFrom = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() <= digitsFrom || text.size() - digitsFrom > 18)
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < text.size(); ++i)
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return std::nullopt;
    return text.toLongLong();
}

namespace {

QString Number(std::int64_t value)
{
    return QString::number(value);
}

// A caption of the code tables ("Атака: "), decoded.
QString Caption(std::string_view cp1251)
{
    return FromCp1251(std::string(cp1251));
}

} // namespace

QJsonObject TotalsJson(const TTotals &t)
{
    QJsonObject o;
    o["level"] = static_cast<qint64>(t.Level);
    o["stats"] = IntArray(t.Stats);
    o["resources"] = IntArray(t.Resources);
    o["repair"] = static_cast<qint64>(t.Repair);
    o["combat"] = static_cast<qint64>(t.Combat);
    o["gold_total"] = static_cast<qint64>(t.GoldTotal);
    QJsonArray other;
    for (const std::string &entry : t.Other)
        other.append(FromCp1251(entry));
    o["other"] = other;
    return o;
}

QString TotalsReport(const TTotals &t)
{
    QString r;
    r += QStringLiteral("Нужен уровень: ") + Number(t.Level) + QLatin1Char('\n');
    r += QLatin1Char('\n');
    for (int i = 0; i < StatCount; ++i)
        r += Caption(BonusNames[i]) + Number(t.Stats[i]) + QLatin1Char('\n');
    r += QLatin1Char('\n');
    for (int i = 0; i < ResourceCount; ++i)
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

// The gold label of the information dialog: the repair equivalent stands in for a gold cost of 0.
std::int32_t GoldShown(const TArtifact &a)
{
    return a.Cost[0] == 0 ? RepairGold(a.Repair) : a.Cost[0];
}

QString ShowReport(const TArtifact &a)
{
    QString r;
    r += FromCp1251Lines(a.Name) + QLatin1Char('\n');
    r += QStringLiteral("Прочность: ") + Number(a.Durability) + QLatin1Char('\n');
    r += QStringLiteral("Уровень: ") + Number(a.Level) + QLatin1Char('\n');
    r += QStringLiteral("Описание:\n") + FromCp1251Lines(a.Description) + QLatin1Char('\n');
    r += QStringLiteral("Прочее: ") + FromCp1251Lines(a.Other) + QLatin1Char('\n');
    r += QLatin1Char('\n');
    for (int i = 0; i < ResourceCount; ++i)
        r += Caption(ResourceNames[i]) + Number(i == 0 ? GoldShown(a) : a.Cost[i]) + QLatin1Char('\n');
    r += QStringLiteral("Починка арта: ") + Number(a.Repair) + QLatin1Char('\n');
    // CombatCost is 0 for durability 0, which is what the dialog's label then keeps.
    r += QStringLiteral("Стоимость на 1 бой: ") + Number(CombatCost(a)) + QLatin1Char('\n');
    r += QLatin1Char('\n');
    for (int i = 0; i < StatCount; ++i)
        r += Caption(BonusNames[i]) + Number(a.Bonus[i]) + QLatin1Char('\n');
    return r;
}

} // namespace

int RunTotals(TCliArgs args)
{
    bool json = false;
    TBaseTexts base;
    base.fill("0");
    // Indexes are checked once the catalogue is loaded and its size known.
    std::vector<std::pair<int, long long>> wear;

    for (qsizetype i = 0; i < args.Rest.size(); ++i) {
        const QString &arg = args.Rest[i];
        if (arg == QStringLiteral("--json")) {
            json = true;
            continue;
        }
        const bool isWear = arg == QStringLiteral("--wear");
        if (!isWear && arg != QStringLiteral("--base"))
            return UsageError(QStringLiteral("totals: unknown argument \"%1\"").arg(arg));
        if (i + 1 >= args.Rest.size())
            return UsageError(QStringLiteral("totals: %1 needs %2").arg(arg, isWear ? "SLOT=INDEX" : "STAT=TEXT"));
        const QString value = args.Rest[++i];
        const qsizetype eq = value.indexOf(QLatin1Char('='));
        if (eq < 0)
            return UsageError(
                QStringLiteral("totals: %1 \"%2\" is not %3").arg(arg, value, isWear ? "SLOT=INDEX" : "STAT=TEXT"));
        const std::optional<long long> key = ParseInt(value.left(eq));
        if (isWear) {
            if (!key || *key < 0 || *key >= SlotCount)
                return UsageError(QStringLiteral("totals: bad slot in --wear \"%1\": a slot is 0..8").arg(value));
            const std::optional<long long> index = ParseInt(value.mid(eq + 1));
            if (!index)
                return UsageError(
                    QStringLiteral("totals: bad index in --wear \"%1\": an index is -1 or a catalogue index")
                        .arg(value));
            wear.emplace_back(static_cast<int>(*key), *index);
        } else {
            if (!key || *key < 0 || *key >= StatCount)
                return UsageError(QStringLiteral("totals: bad stat in --base \"%1\": a stat is 0..6").arg(value));
            // A character with no Windows-1251 byte becomes '?', which no number contains: the
            // text then reads as 0, as it would in the edit.
            base[static_cast<std::size_t>(*key)] = ToCp1251(value.mid(eq + 1));
        }
    }

    TLoaded data;
    if (!LoadData(args, true, data))
        return ExitLoadFailed;

    TWorn worn;
    worn.fill(NoArtifact);
    const auto count = static_cast<long long>(data.Items.size());
    for (const auto &[slot, index] : wear) {
        if (index < -1 || index >= count)
            return UsageError(QStringLiteral("totals: index %1 for slot %2 is outside -1..%3 (the catalogue holds %4)")
                                  .arg(index)
                                  .arg(slot)
                                  .arg(count - 1)
                                  .arg(count));
        worn[static_cast<std::size_t>(slot)] = static_cast<std::int32_t>(index);
    }

    const TTotals totals = ComputeTotals(worn, data.Items, data.Sets, base);
    if (json)
        PrintJson(TotalsJson(totals));
    else
        PrintText(TotalsReport(totals));
    return ExitOk;
}

int RunShow(TCliArgs args)
{
    const bool json = TakeSwitch(args.Rest, QStringLiteral("--json"));
    if (args.Rest.size() != 1)
        return UsageError(QStringLiteral("show needs exactly one INDEX"));
    const std::optional<long long> index = ParseInt(args.Rest.first());
    if (!index)
        return UsageError(QStringLiteral("show: \"%1\" is not an index").arg(args.Rest.first()));

    // The dialog needs the catalogue alone, so a broken Sets.dat does not stand in the way.
    TLoaded data;
    if (!LoadData(args, false, data))
        return ExitLoadFailed;
    const auto count = static_cast<long long>(data.Items.size());
    if (*index < 0 || *index >= count)
        return UsageError(QStringLiteral("show: index %1 is outside 0..%2 (the catalogue holds %3)")
                              .arg(*index)
                              .arg(count - 1)
                              .arg(count));

    const TArtifact &a = data.Items[static_cast<std::size_t>(*index)];
    if (json) {
        QJsonObject o = ArtifactJson(a, true);
        o["index"] = *index;
        o["gold_shown"] = static_cast<qint64>(GoldShown(a));
        PrintJson(o);
    } else {
        PrintText(ShowReport(a));
    }
    return ExitOk;
}

} // namespace outfitter::cli
