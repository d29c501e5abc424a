// upgrades: what to buy next for the worn outfit, ranked by gain per gold (search/Upgrades).

#include "cli/CliCommands.h"
#include "cli/CliLoader.h"
#include "cli/CliOwnedArg.h"
#include "search/Optimiser.h"
#include "search/OutfitQuery.h"
#include "search/Upgrades.h"
#include "text/TextCodec.h"

#include <limits>
#include <optional>
#include <utility>

namespace outfitter::cli {
namespace {

// Turns the command line into a purchase query, runs the search and prints the ranked rows as text
// or JSON. Arguments are parsed one option at a time straight into the query, with checks that
// need no catalogue; indexes and names are checked after loading. The outfit comes either from a
// file or code, or from the wear, base and sex options, never from both. Exclusions, the owned
// list and the filter are applied last, because they are matched against the loaded catalogue.
constexpr int DefaultTop = 10;

// Options that belong to the search go directly into Query, while the rest wait here until the
// catalogue is loaded. Sex is optional so that RunUpgrades can tell a given 0 from no option at
// all.
struct TUpgradeArgs {
    TUpgradeQuery Query;
    TOutfitArgs Outfit;
    TOutfitSource Source;
    std::optional<std::uint8_t> Sex;
    std::vector<long long> Excluded;
    std::optional<QString> Where;
    std::optional<QString> Owned;
    bool Json = false;
};

// The option at rest[i] and its value; an error message when either is wrong.
std::optional<QString> TakeUpgradeArg(const QStringList &rest, qsizetype &i, TUpgradeArgs &out)
{
    constexpr long long Int32Min = std::numeric_limits<std::int32_t>::min();
    constexpr long long Int32Max = std::numeric_limits<std::int32_t>::max();
    const QString &arg = rest[i];
    TUpgradeQuery &q = out.Query;
    if (arg == QStringLiteral("--json")) {
        out.Json = true;
        return std::nullopt;
    }
    if (arg == QStringLiteral("--no-sets")) {
        q.CountSets = false;
        return std::nullopt;
    }
    if (IsOutfitSourceArg(arg))
        return TakeOutfitSource(QStringLiteral("upgrades"), rest, i, out.Source);
    if (arg == QStringLiteral("--wear") || arg == QStringLiteral("--base"))
        return TakeOutfitArg(QStringLiteral("upgrades"), rest, i, out.Outfit);
    // Each name in this list needs a branch below. The last else takes whatever is left as
    // --owned, so a name added only here would silently overwrite the path of the owned list.
    static const QStringList valued = {"--level", "--spend",   "--sex",   "--weight", "--min",
                                       "--top",   "--exclude", "--where", "--owned"};
    if (!valued.contains(arg))
        return QStringLiteral("upgrades: unknown argument \"%1\"").arg(arg);
    // Checked before i moves, so the read of rest[++i] stays inside the list.
    if (i + 1 >= rest.size())
        return QStringLiteral("upgrades: %1 needs a value").arg(arg);
    // The next token is the value even if it starts with a dash, which is what lets --level -5 or
    // a negative --spend work. i ends on the value, and the caller's loop steps past it.
    const QString value = rest[++i];
    const std::optional<long long> n = ParseInt(value);
    std::size_t stat = 0;
    long long v = 0;
    if (arg == QStringLiteral("--level")) {
        // The range is tested while the number is still 64 bits wide; after the cast an outsized
        // value could no longer be recognised.
        if (!n || *n < Int32Min || *n > Int32Max)
            return QStringLiteral("upgrades: --level \"%1\" is not a 32-bit integer").arg(value);
        q.MaxLevel = static_cast<std::int32_t>(*n);
    } else if (arg == QStringLiteral("--spend")) {
        if (!n)
            return QStringLiteral("upgrades: --spend \"%1\" is not an integer").arg(value);
        q.Spend = *n;
    } else if (arg == QStringLiteral("--sex")) {
        if (!n || (*n != SexMan && *n != SexWoman))
            return QStringLiteral("upgrades: --sex is 0 (man) or 1 (woman), not \"%1\"").arg(value);
        out.Sex = static_cast<std::uint8_t>(*n);
    } else if (arg == QStringLiteral("--weight")) {
        if (!ReadKeyValue(value, StatCount, -MaxWeight, MaxWeight, stat, v))
            return QStringLiteral("upgrades: bad --weight \"%1\": STAT is 0..6, W is -1000000..1000000").arg(value);
        // Repeating the option for another STAT adds a weight, and repeating it for the same STAT
        // replaces the earlier one. ReadKeyValue has limited stat to the array by then. The
        // minimums below work alike.
        q.Weights[stat] = static_cast<std::int32_t>(v);
    } else if (arg == QStringLiteral("--min")) {
        if (!ReadKeyValue(value, StatCount, Int32Min, Int32Max, stat, v))
            return QStringLiteral("upgrades: bad --min \"%1\": STAT is 0..6, N a 32-bit integer").arg(value);
        q.Minimum[stat] = static_cast<std::int32_t>(v);
    } else if (arg == QStringLiteral("--top")) {
        if (!n || *n < 1 || *n > MaxUpgrades)
            return QStringLiteral("upgrades: --top \"%1\" is not 1..%2").arg(value).arg(MaxUpgrades);
        q.Top = static_cast<int>(*n);
    } else if (arg == QStringLiteral("--exclude")) {
        // The index is checked against the catalogue once it is loaded.
        if (!n || *n < 0)
            return QStringLiteral("upgrades: --exclude \"%1\" is not a catalogue index").arg(value);
        out.Excluded.push_back(*n);
    } else if (arg == QStringLiteral("--where")) {
        // Several --where options become one query joined by spaces: --where a --where b is read
        // as "a b". By contrast, a second --owned replaces the first.
        out.Where = out.Where ? *out.Where + QLatin1Char(' ') + value : value;
    } else {
        out.Owned = value;
    }
    return std::nullopt;
}

// NoArtifact has to be sorted out before the lookup, because it marks an empty slot and is not a
// position in items. Any other index must lie inside the catalogue.
QString ArtifactName(const std::vector<TArtifact> &items, std::int32_t index)
{
    return index == NoArtifact
               ? QStringLiteral("—")
               : QStringLiteral("%1 %2").arg(index).arg(FromCp1251Lines(items[static_cast<std::size_t>(index)].Name));
}

// Where GainPer1000 has no ratio to give, the text says the purchase is free, and UpgradesJson
// writes null for the same case.
QString Per1000Text(const TUpgrade &u)
{
    const std::optional<double> per = GainPer1000(u);
    return per ? QString::number(*per, 'f', 2) : QStringLiteral("даром");
}

QString UpgradesReport(const std::vector<TUpgrade> &rows, const std::vector<TArtifact> &items)
{
    if (rows.empty())
        return QStringLiteral("Покупать нечего: ни одна покупка в этих пределах не поднимает оценку.\n");
    QString r;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const TUpgrade &u = rows[k];
        r += QStringLiteral("%1%2. Прирост %3, цена %4, на 1000 золота %5\n")
                 .arg(k ? "\n" : "")
                 .arg(k + 1)
                 .arg(u.Gain)
                 .arg(u.Price)
                 .arg(Per1000Text(u));
        // Buy, Slots and Replaces run in parallel: entry b of each describes one purchase, the
        // slot it goes to and what it displaces. One row can hold several purchases that share its
        // gain and price.
        for (std::size_t b = 0; b < u.Buy.size(); ++b)
            r += QStringLiteral("   %1: %2 вместо %3\n")
                     .arg(QString::fromUtf8(SlotCaptions[static_cast<std::size_t>(u.Slots[b])]))
                     .arg(ArtifactName(items, u.Buy[b]))
                     .arg(ArtifactName(items, u.Replaces[b]));
        for (const std::string &entry : u.SetsGained)
            r += QStringLiteral("   + ") + FromCp1251Lines(entry) + QLatin1Char('\n');
    }
    return r;
}

// The keys in the order the help names them.
TOrderedJson UpgradesJson(const std::vector<TUpgrade> &rows)
{
    const auto numbers = [](const auto &values) {
        TOrderedJson array = TOrderedJson::array();
        for (auto v : values)
            array.push_back(static_cast<std::int64_t>(v));
        return array;
    };
    TOrderedJson list = TOrderedJson::array();
    for (const TUpgrade &u : rows) {
        TOrderedJson gained = TOrderedJson::array();
        for (const std::string &entry : u.SetsGained)
            gained.push_back(Cp1251ToUtf8(entry));
        const std::optional<double> per = GainPer1000(u);
        // Both branches of per_1000 are spelled as JSON values because the conditional needs one
        // common type for a number and null.
        list.push_back({{"buy", numbers(u.Buy)},
                        {"slots", numbers(u.Slots)},
                        {"gain", u.Gain},
                        {"price", u.Price},
                        {"per_1000", per ? TOrderedJson(*per) : TOrderedJson(nullptr)},
                        {"replaces", numbers(u.Replaces)},
                        {"sets_gained", std::move(gained)}});
    }
    return {{"upgrades", std::move(list)}};
}

} // namespace

int RunUpgrades(TCliArgs args)
{
    TUpgradeArgs up;
    // Set before the arguments are read, so that --top can still replace it.
    up.Query.Top = DefaultTop;
    for (qsizetype i = 0; i < args.Rest.size(); ++i)
        if (const std::optional<QString> error = TakeUpgradeArg(args.Rest, i, up))
            return UsageError(*error);
    if (up.Source.Given() && (up.Outfit.Any || up.Sex))
        return UsageError(QStringLiteral("upgrades: --outfit and --code take no --wear, --base or --sex"));

    std::optional<TOutfitFile> file;
    if (up.Source.Given() && !(file = ReadOutfitSource(QStringLiteral("upgrades"), up.Source)))
        return ExitLoadFailed;
    TCatalogue data;
    if (!LoadData(args, true, data))
        return ExitLoadFailed;
    TUpgradeQuery &query = up.Query;
    // Starts as the base from the options and is replaced as a whole when an outfit was opened, so
    // the conversion below serves both ways in.
    TBaseInput base = up.Outfit.Base;
    if (file) {
        const TOpenedOutfit opened = OpenOutfit(*file, data.Items, data.Pages);
        query.Worn = opened.State.Worn;
        query.Sex = opened.State.Sex;
        base = opened.State.Base;
    } else {
        query.Sex = up.Sex.value_or(SexMan);
        if (const std::optional<QString> error =
                WornFromArgs(QStringLiteral("upgrades"), up.Outfit, data.Items, query.Sex, query.Worn))
            return UsageError(*error);
    }
    const TBaseTexts texts = BaseTexts(base);
    for (std::size_t i = 0; i < StatCount; ++i)
        query.Base[i] = ReadBaseStat(texts[i]);

    // The final false means that a --where matching nothing is no error here: the candidates are
    // then all false, and the search answers with whatever that leaves. The braces bind references
    // to fields of up, which outlives the call. A returned value is the exit code, with the reason
    // already on stderr.
    if (const std::optional<int> exit = ReadPickArgs(QStringLiteral("upgrades"), {up.Excluded, up.Where, up.Owned},
                                                     data, query.Owned, query.Candidates, false))
        return *exit;

    const TUpgrades found = FindUpgrades(data.Items, data.Sets, query);
    if (up.Json)
        PrintOrderedJson(UpgradesJson(found.Rows));
    else
        PrintText(UpgradesReport(found.Rows, data.Items));
    return ExitOk;
}

} // namespace outfitter::cli
