// check: everything in a data folder that would trouble the program at start-up or later,
// found through the same readers the program loads with.

#include "catalogue/CatalogueReader.h"
#include "catalogue/FileLayer.h"
#include "catalogue/SetsReader.h"
#include "cli/CliCommands.h"
#include "outfit/OutfitState.h"
#include "outfit/SetAmounts.h"
#include "outfit/Totals.h"
#include "picture/JpegLoader.h"

#include <algorithm>
#include <array>
#include <map>

namespace outfitter::cli {
namespace {

// Goes through one data folder in three passes, over the catalogue, the set records and the doll
// pictures, and gathers its findings as lines of text instead of stopping at the first fault.
// Reader exceptions are caught per index, category file, set file or picture, so one failure
// leaves the later passes to run. The passes share a picture cache, and artifact numbers run on
// from one category file to the next. RunCheck prints problems before notes, and only problems
// change the exit status.
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Meant for one Run per object: the lists and counters only grow, so a second Run would add its
// findings to the first. The getters mean something only after Run.
class TChecker {
public:
    explicit TChecker(std::string dataDir) : FDataDir(std::move(dataDir)) {}

    void Run()
    {
        CheckCatalogue();
        CheckSets();
        CheckPicturesOfTheDoll();
    }

    const QStringList &Problems() const { return FProblems; }
    // Not problems: what a data author may want to look at.
    const QStringList &Notes() const { return FNotes; }
    // Counts index entries, including those with an empty file name or a file that fails to load.
    int Categories() const { return FCategories; }
    // Includes records cut short by a read failure, since those take a number too.
    int Artifacts() const { return FArtifacts; }
    int SetRecords() const { return FSetRecords; }

private:
    void Report(const QString &line) { FProblems.append(line); }

    // The error that loading this picture gives, as the program would show it; empty when it
    // loads. Pictures that several records share are decoded once.
    QString PictureError(const std::string &name)
    {
        // The key is the name exactly as the record gives it. The folder need not be part of it,
        // as FDataDir stays the same for the checker's life.
        const auto known = FPictures.find(name);
        if (known != FPictures.end())
            return known->second;
        QString error;
        try {
            // The decoded picture is dropped; what counts is whether loading throws.
            LoadJpegFile(name, FDataDir);
        } catch (const std::exception &e) {
            error = ErrorText(e);
        }
        // Failures are kept as well as successes, so a broken picture shared by several records is
        // tried once yet reported for each of them.
        FPictures.emplace(name, error);
        return error;
    }

    void CheckCatalogue()
    {
        std::vector<std::string> lines;
        try {
            lines = ReadIndexLines(FDataDir);
        } catch (const std::exception &e) {
            Report(QStringLiteral("%1: %2").arg(QLatin1String(CatalogueIndexName), ErrorText(e)));
            return;
        }
        // Rounds up so that a last caption without a file name still counts as an entry: 5 lines
        // give 3 entries, 4 lines give 2.
        const std::size_t entries = (lines.size() + 1) / 2;
        if (lines.size() % 2 != 0)
            Report(QStringLiteral("%1: entry %2 %3: %4 lines, an odd number: the last caption has no file name%5")
                       .arg(QLatin1String(CatalogueIndexName))
                       .arg(entries - 1)
                       .arg(Quoted(lines.back()))
                       .arg(lines.size())
                       .arg(lines.back().empty() ? QStringLiteral(" (the index ends with an empty line)") : QString()));
        for (std::size_t e = 0; e < entries; ++e) {
            const std::string &caption = lines[2 * e];
            const std::string fileName = 2 * e + 1 < lines.size() ? lines[2 * e + 1] : std::string();
            ++FCategories;
            if (fileName.empty()) {
                // Only a file name line that is there but empty is reported here; a missing one
                // was already reported by the odd line count above.
                if (2 * e + 1 < lines.size())
                    Report(QStringLiteral("%1: entry %2 %3: %4")
                               .arg(QLatin1String(CatalogueIndexName))
                               .arg(e)
                               .arg(Quoted(caption))
                               .arg(e + 1 == entries && caption.empty()
                                        ? QStringLiteral("an empty last entry (the index ends with empty lines)")
                                        : QStringLiteral("the file name is empty")));
                continue;
            }
            CheckCategory(fileName);
        }
    }

    // The start-up reader of one category file; each record is checked as it completes. A
    // record that a failure cuts short is named with what was read of it.
    class TRecordChecker : public ICataloguePages {
    public:
        TRecordChecker(TChecker &checker, const QString &file) : FChecker(checker), FFile(file) {}
        std::vector<TArtifact> Items;
        void CreatePage(const std::string &) override {}
        std::size_t Checked() const { return FChecked; }
        // The index counts within this file's Items, while FArtifacts counts across the catalogue.
        // If the first file held 10 records, the first of the second file has index 0 here but is
        // reported as record 10.
        void CreateThumbnail(int index, int, int) override
        {
            ++FChecked;
            FChecker.CheckArtifact(FFile, FChecker.FArtifacts++, Items[static_cast<std::size_t>(index)]);
        }
        void FinishPage(int) override {}
        void ShowTotal(int) override {}

    private:
        TChecker &FChecker;
        QString FFile;
        std::size_t FChecked = 0;
    };

    void CheckCategory(const std::string &fileName)
    {
        // Decoded for messages only; the path below is built from the original bytes.
        const QString file = FromCp1251(fileName);
        TRecordChecker records(*this, file);
        try {
            LoadCategory(records.Items, &records, ResolveDataPath(FDataDir, fileName));
        } catch (const std::exception &e) {
            // Every record but one cut short has been checked; that one is counted in Items.
            if (records.Items.size() > records.Checked())
                Report(QStringLiteral("%1: record %2 %3: %4")
                           .arg(file)
                           .arg(FArtifacts++)
                           .arg(Quoted(records.Items.back().Name), ErrorText(e)));
            else
                Report(QStringLiteral("%1: %2").arg(file, ErrorText(e)));
        }
    }

    // The checks are independent, so one record can give up to four lines.
    void CheckArtifact(const QString &file, int index, const TArtifact &a)
    {
        const QString where = QStringLiteral("%1: record %2 %3").arg(file).arg(index).arg(Quoted(a.Name));
        if (a.Slot > MaxSlot)
            Report(QStringLiteral("%1: slot %2 is above 8").arg(where).arg(a.Slot));
        if (a.SetIndex > MaxSet)
            Report(QStringLiteral("%1: set %2 is above 12").arg(where).arg(a.SetIndex));
        const QString thumbnail = PictureError(ThumbnailPath(a));
        if (!thumbnail.isEmpty())
            Report(QStringLiteral("%1: thumbnail: %2").arg(where, thumbnail));
        const QString full = PictureError(a.ImagePath);
        if (!full.isEmpty())
            Report(QStringLiteral("%1: picture: %2").arg(where, full));
    }

    // Reads everything first, then checks, so the records completed before a read failure are
    // still examined.
    void CheckSets()
    {
        const QString file = QLatin1String(SetsFileName);
        std::vector<TSetBonus> sets;
        std::vector<unsigned char> lengths; // the text length byte as stored, before any limit
        try {
            ReadSetRecords(FDataDir, [&](const char *record, bool complete) {
                // A record cut short is the read error reported below, not a record.
                if (complete) {
                    sets.push_back(DecodeSetRecord(record));
                    // Goes through unsigned char because plain char may be signed: a stored 252
                    // would otherwise come out as -4 and pass the limit check. Pushed together
                    // with the record so that both vectors share an index.
                    lengths.push_back(static_cast<unsigned char>(record[8]));
                }
            });
        } catch (const std::exception &e) {
            // The number of complete records is also the zero-based number of the one that failed:
            // after 7 good records the error names record 7.
            Report(QStringLiteral("%1: record %2: %3").arg(file).arg(sets.size()).arg(ErrorText(e)));
        }
        FSetRecords = static_cast<int>(sets.size());

        // Position of the latest record seen for each set, -1 for none yet.
        std::array<int, 256> lastOfSet;
        lastOfSet.fill(-1);
        for (std::size_t i = 0; i < sets.size(); ++i) {
            const TSetBonus &s = sets[i];
            const QString where = QStringLiteral("%1: record %2 %3 (count %4)")
                                      .arg(file)
                                      .arg(i)
                                      .arg(s.SetIndex <= MaxSet ? Quoted(std::string(SetNames[s.SetIndex]))
                                                                : QStringLiteral("set %1").arg(s.SetIndex))
                                      .arg(s.Count);
            const unsigned char length = lengths[i];
            if (length > SetTextCapacity)
                Report(QStringLiteral("%1: text length %2 is above 251").arg(where).arg(length));
            if (s.SetIndex > MaxSet) {
                Report(QStringLiteral("%1: set %2 is above 12").arg(where).arg(s.SetIndex));
                // The remaining checks use the set number as an index. The skipped record still
                // counts as the neighbour of the next one, so sets 3, 40, 3 get the last record
                // reported as apart from its set.
                continue;
            }
            const TSetBonus *previous = i > 0 ? &sets[i - 1] : nullptr;
            // Equal counts in neighbouring records pass the order check, but a full-set record
            // needs a strictly lower count before it: 2 then 4 passes, 4 then 4 does not.
            const bool follows = previous && previous->SetIndex == s.SetIndex;
            const int last = lastOfSet[s.SetIndex];
            // For sets 1, 1, 2, 1 the last record does not follow its own set, and the message
            // points to record 1.
            if (last >= 0 && !follows)
                Report(QStringLiteral("%1: not together with the other records of its set (record %2 comes earlier)")
                           .arg(where)
                           .arg(last));
            else if (follows && s.Count < previous->Count)
                Report(QStringLiteral("%1: count below that of the record before it (%2)")
                           .arg(where)
                           .arg(previous->Count));
            // For sets 1 to 3 the full-set bonus replaces the bonus just before it on the list.
            if (IsFullSetRecord(s) && !(follows && previous->Count < s.Count))
                Report(QStringLiteral("%1: the full-set record must come right after its set's record with the next "
                                      "lower count")
                           .arg(where));
            // Updated after the checks, which need the earlier position, and also for a misplaced
            // record, so later messages name the nearest one before.
            lastOfSet[s.SetIndex] = static_cast<int>(i);
            TWideStats amounts{};
            // Only the return value matters; the amounts themselves are discarded.
            if (AddSetEntryAmounts(s.Text, amounts) == 0)
                FNotes.append(
                    QStringLiteral("%1: note: no stat amount can be read from the text %2").arg(where, Quoted(s.Text)));
        }
    }

    void CheckPicturesOfTheDoll()
    {
        for (int race = 0; race < RaceCount; ++race)
            for (const std::uint8_t sex : {SexMan, SexWoman}) {
                const std::string name = DollPicture(race, sex);
                const QString error = PictureError(name);
                if (!error.isEmpty())
                    Report(QStringLiteral("%1: doll picture (%2, %3): %4")
                               .arg(FromCp1251(name), Utf8(RaceCaptions[static_cast<std::size_t>(race)]),
                                    Utf8(SexCaptions[sex]), error));
            }
        // Checked once, outside the loops, as it depends on neither race nor sex.
        const QString error = PictureError(EmptySlotPicture);
        if (!error.isEmpty())
            Report(QStringLiteral("%1: empty-slot picture: %2").arg(QLatin1String(EmptySlotPicture), error));
    }

    std::string FDataDir;
    QStringList FProblems;
    QStringList FNotes;
    // Error text by picture name; an empty text means the picture loaded.
    std::map<std::string, QString> FPictures;
    int FCategories = 0;
    // Doubles as the number given to the next artifact in messages.
    int FArtifacts = 0;
    int FSetRecords = 0;
};

} // namespace

int RunCheck(TCliArgs args)
{
    if (!args.Rest.isEmpty())
        return UsageError(QStringLiteral("check: unexpected argument \"%1\"").arg(args.Rest.first()));
    TChecker checker(DataDirOf(args));
    checker.Run();
    for (const QString &line : checker.Problems())
        PrintText(line + QLatin1Char('\n'));
    for (const QString &line : checker.Notes())
        PrintText(line + QLatin1Char('\n'));
    if (!checker.Problems().isEmpty()) {
        PrintText(QStringLiteral("%1 problem(s) found.\n").arg(checker.Problems().size()));
        // The same status as a failed load, so a script can tell a faulty folder by the exit
        // status alone.
        return ExitLoadFailed;
    }
    // Reached even when notes were printed above.
    PrintText(QStringLiteral("No problems: %1 categories, %2 artifacts, %3 set-bonus records, all pictures load.\n")
                  .arg(checker.Categories())
                  .arg(checker.Artifacts())
                  .arg(checker.SetRecords()));
    return ExitOk;
}

} // namespace outfitter::cli
