#pragma once
// What the outfit commands share: loading as start-up does, reading integers, and the totals
// as "totals" prints them.

#include "catalogue/Catalogue.h"
#include "cli/CliCommon.h"
#include "formats/OutfitFile.h"
#include "outfit/OutfitState.h"
#include "outfit/Totals.h"

#include <optional>
#include <utility>
#include <vector>

namespace outfitter::cli {

// Loads the catalogue value as start-up does (LoadWholeCatalogue): the catalogue, then (when
// asked) Sets.dat; the first failure stops the loading and its error-box text goes to stderr.
bool LoadData(const TCliArgs &args, bool withSets, TCatalogue &data);

// A plain decimal integer, optionally negative; no blanks, no plus sign.
std::optional<long long> ParseInt(const QString &text);

// KEY=N, as STAT=N or SLOT=INDEX: KEY within 0..keys-1, N within lo..hi.
bool ReadKeyValue(const QString &value, std::size_t keys, long long lo, long long hi, std::size_t &key, long long &n);

TJson TotalsJson(const TTotals &t);
QString TotalsReport(const TTotals &t);
// The totals of an opened outfit file as "totals --outfit" prints them: with "missing" and
// "refused", the names it could not put on.
TJson OpenedTotalsJson(const TOpenedOutfit &opened, const TTotals &totals);

// The outfit given on a command line: --wear SLOT=INDEX and --base STAT=TEXT, as totals,
// outfit and preview take them. Indexes are checked once the catalogue is loaded and its size
// known.
struct TOutfitArgs {
    std::vector<std::pair<int, long long>> Wear;
    TBaseInput Base{"0", "0", "0", "0", "0", "0", "0"}; // UTF-8, as typed
    bool Any = false;
};

// Reads the value of a --wear or --base at rest[i] (the option) and moves i past it; an
// error message when the option or its value is wrong, nothing when it is taken.
std::optional<QString> TakeOutfitArg(const QString &command, const QStringList &rest, qsizetype &i, TOutfitArgs &out);

// The nine slots the --wear options fill; an error message naming the entry for an index outside
// the catalogue, or an artifact that a click would not put in that slot (for sex, when given).
std::optional<QString> WornFromArgs(const QString &command, const TOutfitArgs &args,
                                    const std::vector<TArtifact> &items, std::optional<std::uint8_t> sex, TWorn &worn);

// An outfit file read and checked, not yet matched against the catalogue; nothing once the
// reason is on stderr.
std::optional<TOutfitFile> ReadOutfitArg(const QString &command, const QString &path);
// The same for an outfit code.
std::optional<TOutfitFile> ReadCodeArg(const QString &command, const QString &code);

// --owned FILE at rest[i]: the list of the player's own artifacts (formats/OwnedFile); moves i
// past it, an error message when FILE is missing or given twice.
std::optional<QString> TakeOwnedArg(const QString &command, const QStringList &rest, qsizetype &i, QString &path);
// cli/CliOwnedArg.h reads it (ReadOwnedArg).
// How many of the worn artifacts the list holds.
std::int64_t OwnedWorn(const TWorn &worn, const std::vector<bool> &owned);

// Where a command takes a whole outfit: --outfit FILE or --code CODE.
struct TOutfitSource {
    QString File;
    QString Code;
    bool Given() const { return !File.isEmpty() || !Code.isEmpty(); }
};
bool IsOutfitSourceArg(const QString &arg);
// Reads --outfit FILE or --code CODE at rest[i] and moves i past it; an error message when the
// value is missing or a second source is given.
std::optional<QString> TakeOutfitSource(const QString &command, const QStringList &rest, qsizetype &i,
                                        TOutfitSource &source);
std::optional<TOutfitFile> ReadOutfitSource(const QString &command, const TOutfitSource &source);

// What an opened outfit file left out, after the report, as "totals --outfit" tells it: empty
// when it put everything on.
QString OpenedOutfitLines(const TOpenedOutfit &opened);

} // namespace outfitter::cli
