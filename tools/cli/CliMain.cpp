// outfitter-cli: the program's core without windows. Reads the same data files through the
// same code, and prints JSON or a readable report; "build" is the one command that writes.

#include "cli/CliCommands.h"
#include "cli/CliConsole.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>

using namespace outfitter::cli;

namespace {

// Every command, in the order the usage lists them. A new command is one entry here: the
// usage, its --help and the manual page are all made from this table.
const TCliCommand Commands[] = {
    {"list", RunList, "[--json]", "the catalogue, as start-up loads it",
     "Loads Gearlist.dat and every category file as the program does at start-up and prints each\n"
     "page and each placed artifact. After a failed load it prints what was loaded, then the error.\n"
     "  --json    JSON: \"pages\", \"items\" (with page, row, column and position) and \"items_total\"\n"},
    {"sets", RunSets, "[--json]", "the set-bonus records of Sets.dat",
     "Prints every record of Sets.dat: the set number, the number of pieces and the text.\n"
     "  --json    JSON instead of the readable report\n"},
    {"totals", RunTotals,
     "[--wear SLOT=INDEX]... [--base STAT=TEXT]... | --outfit FILE | --code CODE [--owned FILE] [--json]",
     "totals of an outfit",
     "Computes what the main window shows for an outfit: stats, level, prices, repair, the cost of\n"
     "one combat, other properties and set bonuses.\n"
     "  --outfit FILE       the outfit of an outfit file, put on as \"Открыть комплект\" does; the\n"
     "                      JSON adds \"missing\" and \"refused\": the names it could not put on\n"
     "  --code CODE         the same for an outfit code (see code)\n"
     "  --wear SLOT=INDEX   wear catalogue item INDEX (-1 for none) in SLOT 0..8\n"
     "                      (0 upper ring, 1 lower ring)\n"
     "  --base STAT=TEXT    the base-stat edit STAT 0..6 (attack, defence, spell power,\n"
     "                      knowledge, luck, morale, initiative) holds TEXT\n"
     "  --owned FILE        the list of the player's own artifacts (see owned): how many worn\n"
     "                      pieces it holds, \"owned_worn\" in the JSON\n"
     "  --json              JSON instead of the readable report\n"},
    {"show", RunShow, "INDEX [--json]", "one artifact, as its information dialog shows it",
     "Prints catalogue item INDEX (from 0, in load order) as its information dialog shows it.\n"
     "  --json    JSON instead of the readable report\n"},
    {"export", RunExport, "[-o FILE.json]", "the whole data set as JSON",
     "Writes Gearlist.dat, every category file and Sets.dat as one UTF-8 JSON document, to\n"
     "standard output or to FILE.json. Pictures and Readme.txt are not part of it.\n"
     "  -o FILE.json   write the file (whole or not at all) instead of standard output\n"},
    {"build", RunBuild, "SOURCE.json OUTDIR", "write the data files from JSON",
     "Writes Gearlist.dat, the category files and Sets.dat from SOURCE.json (the form export\n"
     "writes) into OUTDIR. Checks the whole source first and writes nothing when something is\n"
     "wrong. Copy the pictures and Readme.txt into OUTDIR yourself.\n"},
    {"check", RunCheck, "", "report every problem of the data set",
     "Loads the data as start-up does, opens every picture, the 14 dolls and the empty slot, and\n"
     "tests slot and set numbers and the order of Sets.dat. Prints one line per problem.\n"
     "Then a note for each set-bonus record from whose text no stat amount can be read (a stat\n"
     "caption, an optional colon, a sign and digits, as in \"Атака +2\"): the best-outfit search\n"
     "counts nothing for it. Notes are not problems and leave the exit status as it is.\n"},
    {"outfit", RunOutfit, "[--race R] [--sex S] [--wear SLOT=INDEX]... [--base STAT=TEXT]... | --code CODE [-o FILE]",
     "write an outfit file",
     "Writes an outfit file, as \"Сохранить комплект\" does, for the slots and base texts given.\n"
     "The slots are stored as given; opening the file applies the rules of a click.\n"
     "  --code CODE         the outfit file an outfit code holds, exactly as it was coded\n"
     "  --race R            R is 0..6 in the race list's order (default 0)\n"
     "  --sex S             S is 0 (man, default) or 1 (woman)\n"
     "  --wear SLOT=INDEX   as for totals\n"
     "  --base STAT=TEXT    as for totals\n"
     "  -o FILE             write FILE (whole or not at all) instead of standard output\n"},
    {"find", RunFind, "QUERY... [--owned FILE] [--json]", "artifacts a find-bar query matches",
     "Prints the artifacts that the find bar (Ctrl+F) marks for QUERY, in load order. The words of\n"
     "QUERY are joined by blanks. A term FIELD OP NUMBER compares a number (OP one of <= >= < > =;\n"
     "FIELD one of ур атака защита магия знания удача мораль инициатива прочность комплект цена бой);\n"
     "моё holds for the artifacts of the --owned list, чужое for the others; any other term is a\n"
     "word found in the name, description or other properties, ignoring case.\n"
     "  --owned FILE   the list of the player's own artifacts (see owned); a list that can't be\n"
     "                 read stops the command (exit 1)\n"
     "  --json         JSON: \"matches\" (catalogue indexes) and \"pages\" ({\"page\", \"count\"} per page)\n"},
    {"best", RunBest,
     "[--level N] [--gold N] [--spend N] [--owned FILE] [--sex 0|1] [--weight STAT=W]... [--keep SLOT=INDEX]... "
     "[--no-sets] [--base STAT=TEXT]... [--min STAT=N]... [--cap STAT=N]... [--set S>=K]... [--any-set K] "
     "[--no-set S]... [--lock INDEX]... [--top K | --levels A-B] [--exclude INDEX]... [--where QUERY] [--json]",
     "the strongest outfits within the limits",
     "The outfit with the highest score: the sum over the stats of weight x (the bonuses worn + the\n"
     "set amounts that totals counts as set_stats); ties go to the smaller gold total, then the\n"
     "smaller per-combat cost, then the smaller vector of worn indexes (-1 smallest). Two outfits that\n"
     "differ only by the two rings swapped are one, shown with the smaller vector. A capped stat\n"
     "counts weight x (min(total, cap) - base) instead, and a tie goes first to the smaller overshoot\n"
     "(the sum over the capped stats of how far each total passes its cap).\n"
     "  --level N          every worn artifact needs at most level N\n"
     "  --gold N           the gold total (as totals computes it) is at most N; any sign, since\n"
     "                     artifacts may cost less than nothing\n"
     "  --spend N          the artifacts worn that are not owned (--owned) have a gold total of at\n"
     "                     most N: what the outfit costs to buy; --gold still counts them all\n"
     "  --owned FILE       the list of the player's own artifacts (as the window keeps it); without\n"
     "                     it nothing is owned\n"
     "  --sex 0|1          0 man (default): no FONLY artifacts; 1 woman: no MONLY artifacts\n"
     "  --weight STAT=W    stat 0..6 (attack .. initiative) weighs W, -1000000..1000000; default 1\n"
     "  --keep SLOT=INDEX  slot 0..8 holds that artifact (-1: stays empty), whatever --exclude and\n"
     "                     --where say; it must fit the slot, the sex and the level\n"
     "  --no-sets          set bonuses count neither in the score nor for the minimums\n"
     "  --base STAT=TEXT   the hero's own stat, read as totals reads it; only the minimums use it\n"
     "  --min STAT=N       only outfits whose stats_with_sets (stats with --no-sets) reach N\n"
     "  --cap STAT=N       that total (as --min reads it) counts at most N in the score\n"
     "  --set S>=K         at least K pieces of set S (1..12) worn, so its bonus of K pieces or more\n"
     "  --any-set K        some set worn with at least K pieces\n"
     "  --no-set S         no piece of set S\n"
     "  --lock INDEX       wear that artifact in whatever slot it fits (a ring: one ring slot, the\n"
     "                     other still free), whatever --exclude and --where say\n"
     "  --top K            the K best outfits, 1..100, best first (default 1)\n"
     "  --exclude INDEX    never wear that artifact\n"
     "  --where QUERY      wear only artifacts the find bar's QUERY marks (repeated: words joined)\n"
     "  --json             JSON: \"outfits\", a list of {\"worn\" (nine indexes, -1 empty), \"score\",\n"
     "                     \"totals\"}, the first of them also at the top level\n"
     "  --levels A-B       the best outfit at each level limit A..B (at most 100 levels) and the\n"
     "                     slots that change from the level before; JSON: \"levels\", a list of\n"
     "                     {\"level\", \"worn\" (null when none fits), \"score\", \"totals\"}\n"
     "Exit 1 when no outfit meets the limits (with --levels: at no level).\n"},
    {"upgrades", RunUpgrades,
     "[--wear SLOT=INDEX]... [--base STAT=TEXT]... [--sex 0|1] | --outfit FILE | --code CODE [--weight STAT=W]... "
     "[--level N] [--min STAT=N]... [--no-sets] [--where QUERY] [--exclude INDEX]... [--owned FILE] [--spend N] "
     "[--top K] [--json]",
     "what to buy next, ranked by gain per gold",
     "The purchases that raise the score (as best scores an outfit) of the worn outfit: each\n"
     "artifact not owned put into a slot it fits (a ring into either ring slot, the upper alone when\n"
     "both hold the same), and each two pieces of one set put into two slots that hold none of it,\n"
     "when together they show a set bonus the outfit did not and gain more than either alone. Ranked\n"
     "by gain per 1,000 gold of the price (the bought artifacts' gold total); a price of 0 or less\n"
     "first, by gain. Ties go to the higher gain, the smaller price, one artifact before two, then\n"
     "the smaller indexes bought and the smaller slots.\n"
     "  --wear, --base       the worn outfit and the hero's own stats, as for totals\n"
     "  --sex 0|1            0 man (default), 1 woman: what the hero may wear and buy\n"
     "  --outfit FILE        the outfit, base stats and sex of an outfit file (or --code CODE)\n"
     "  --weight STAT=W      stat 0..6 weighs W, -1000000..1000000; default 1\n"
     "  --level N            the outfit after the purchase needs at most level N (every artifact)\n"
     "  --min STAT=N         the outfit after the purchase reaches N in that stat (with set bonuses,\n"
     "                       without them with --no-sets; the base stats included)\n"
     "  --no-sets            set bonuses count neither in the score nor for the minimums, and no\n"
     "                       pairs are offered\n"
     "  --where QUERY        buy only artifacts the find bar's QUERY marks (repeated: words joined)\n"
     "  --exclude INDEX      never buy that artifact\n"
     "  --owned FILE         the player's own artifacts (never bought); without it nothing is owned\n"
     "  --spend N            the purchase costs at most N gold (any sign)\n"
     "  --top K              at most K purchases, 1..1000 (default 10)\n"
     "  --json               JSON: \"upgrades\", a list of {\"buy\" (indexes), \"slots\", \"gain\",\n"
     "                       \"price\", \"per_1000\" (null for a price of 0 or less), \"replaces\"\n"
     "                       (what each slot held, -1 nothing), \"sets_gained\" (set-bonus texts)}\n"
     "Exit 0 with an empty list when nothing is worth buying.\n"},
    {"preview", RunPreview,
     "INDEX | --take-off SLOT [--wear SLOT=INDEX]... [--base STAT=TEXT]... [--sex 0|1] [--outfit FILE | --code CODE] "
     "[--json]",
     "what a click would change",
     "What a left click on the thumbnail of catalogue item INDEX would change, as the hint shows it:\n"
     "the slot it takes (a ring: the upper ring slot when empty, else the lower one), what comes off,\n"
     "and after - before for every figure. An artifact the hero's sex may not wear is refused, one\n"
     "already in that slot is worn; neither changes anything.\n"
     "  --take-off SLOT     what a left click on slot 0..8 of the doll would change instead\n"
     "  --wear SLOT=INDEX   the outfit before the click, as for totals\n"
     "  --base STAT=TEXT    as for totals\n"
     "  --sex 0|1           the hero's sex: 0 man (default), 1 woman\n"
     "  --outfit FILE       the outfit of an outfit file instead, opened as \"Открыть комплект\" does\n"
     "  --code CODE         the outfit of an outfit code instead\n"
     "  --json              JSON: \"index\", \"slot\", \"refused\", \"worn\", \"replaces\" (-1 for none),\n"
     "                      \"delta\" (\"stats\", \"stats_with_sets\", \"level\", \"resources\",\n"
     "                      \"gold_total\", \"repair\", \"combat\"), \"sets_gained\" and \"sets_lost\"\n"},
    {"diff", RunDiff, "A B [C [D]] [--json]", "two to four outfits side by side",
     "Opens each outfit (an outfit file, or --code CODE in its place) as \"Открыть комплект\" does and\n"
     "prints a column for each: every figure whose values differ (stats with and without set bonuses,\n"
     "level, the seven resources, gold total, repair, cost per combat), the best value of each row\n"
     "marked with a star (the most of a stat, the least of the rest), what each slot holds (a slot\n"
     "that differs marked *) and each outfit's set bonuses.\n"
     "  --code CODE   an outfit code in place of a file, as A, B, C or D\n"
     "  --json        for two: \"a\" and \"b\" (the totals as totals --outfit prints them), \"delta\"\n"
     "                (as for preview, B - A) and \"slots\" ({\"slot\", \"a\", \"b\"} for each of the nine);\n"
     "                for more: \"outfits\" ({\"source\", \"totals\"} each), \"rows\" ({\"caption\",\n"
     "                \"values\", \"best\"} for each figure that differs) and \"slots\" ({\"slot\",\n"
     "                \"worn\", \"differs\"})\n"},
    {"code", RunCode, "FILE", "the outfit code of an outfit file",
     "Prints the outfit code of outfit FILE on one line: what the file holds (race, sex, base texts,\n"
     "each worn artifact by index, name and page), compressed, as \"Копировать код комплекта\" copies\n"
     "it. Paste it into a chat; \"Вставить комплект\", outfit --code and --code read it again.\n"},
    {"owned", RunOwned, "[INDEX]... [-o FILE]", "write a list of the player's own artifacts",
     "Writes the list of owned artifacts that \"Мои артефакты…\" keeps and --owned reads, naming\n"
     "catalogue items INDEX... by index, name and page, so that it finds them after the catalogue\n"
     "has changed. The window keeps its own list beside the settings (see the README).\n"
     "  -o FILE   write FILE (whole or not at all) instead of standard output\n"},
};

// Looks the name up by walking the table from the top, so it returns the first entry whose Name is
// equal. The match is exact and case-sensitive: "export" is found, while "Export" and "exp" are
// not. The result points into the static table, so the caller never frees it and may hold it for
// the whole run; nullptr stands for an unknown name.
const TCliCommand *FindCommand(const QString &name)
{
    // Name is wrapped in QLatin1String so it can be compared with the QString directly, without
    // building a temporary string for each entry. It is read as Latin-1, so command names in the
    // table have to stay plain ASCII to match what is typed.
    const auto it = std::find_if(std::begin(Commands), std::end(Commands),
                                 [&](const TCliCommand &c) { return name == QLatin1String(c.Name); });
    // The end position is one past the last entry and must not be dereferenced, hence the change
    // to nullptr, which main tests. Commands is a plain array, so the iterator is already a
    // pointer to the entry; with another container this line would need the address of the
    // element.
    return it == std::end(Commands) ? nullptr : it;
}

// Matches the whole argument, so "--helpme" or "-help" is not a request for help. main uses it in
// two places: on the argument that stands where the command name would, and as the predicate over
// everything that follows the name.
bool IsHelp(const QString &arg) { return arg == QStringLiteral("--help") || arg == QStringLiteral("-h"); }

} // namespace

namespace outfitter::cli {

// Gives other sources a read-only view of the table, which itself stays private in the unnamed
// namespace. The span takes its length from the array, so a new entry shows up without a count to
// keep in step, and it stays valid because the array is static.
std::span<const TCliCommand> AllCommands() { return Commands; }

} // namespace outfitter::cli

// Works from left to right: leading --data options, then program help or the command name, then
// the command's own help, then the folder check, and only then the command. Each stage can end the
// run with its own exit status. For "--data D totals --json" the command gets DataDir "D", Command
// "totals" and Rest holding just "--json".
int main(int argc, char *argv[])
{
    // Comes before anything that can print, since even the earliest exits below write text, and
    // the help texts contain Cyrillic captions such as "Открыть комплект".
    UseUtf8Output();
    // Needed for arguments(), which hands over the command line already decoded to QString, so
    // Cyrillic queries and file names can be compared and passed on as they are. No event loop is
    // started; the commands run straight through from main.
    QCoreApplication app(argc, argv);
    QStringList argv_ = app.arguments();
    // The first entry is the program's own path. Left in, it would stop the --data loop at once
    // and be taken for the command name.
    argv_.removeFirst();

    TCliArgs args;
    // Kept apart from DataDir because the text alone can't tell whether the option was used: an
    // empty argument after --data leaves an empty DataDir, yet it was given and has to go through
    // the folder check below.
    bool dataGiven = false;
    // Only --data options ahead of the command name are taken here. Repeating it is allowed and
    // the last folder wins: "--data A --data B list" uses B. After the name it stays in Rest and
    // is the command's affair; export, for one, answers "export --data A" with an
    // unexpected-argument error.
    while (!argv_.isEmpty() && argv_.first() == QStringLiteral("--data")) {
        argv_.removeFirst();
        // Guards the takeFirst below, which must not be called on an empty list. Any following
        // argument counts as the folder, whatever it looks like: "--data --help" takes "--help" as
        // the folder name and then ends with "no command given".
        if (argv_.isEmpty())
            return UsageError(QStringLiteral("--data needs a folder"));
        // Only stored at this point. Testing the folder here would make a bad path hide the help
        // texts, which need no data at all.
        args.DataDir = argv_.takeFirst();
        dataGiven = true;
    }
    // Reached both with no arguments at all and with nothing but --data options. It has to come
    // before the next test, because first() needs a list that isn't empty.
    if (argv_.isEmpty())
        return UsageError(QStringLiteral("no command given"));
    // Tested before the table lookup, since "--help" and "-h" are not entries and would be
    // reported as unknown commands. As it follows the loop, "--data D --help" works too.
    if (IsHelp(argv_.first())) {
        PrintText(UsageText());
        return ExitOk;
    }
    // Taking the name out of the list is what leaves only the command's own arguments for Rest, so
    // these two assignments must keep their order. Otherwise a command such as export would meet
    // its own name as an unexpected argument.
    args.Command = argv_.takeFirst();
    args.Rest = argv_;

    const TCliCommand *command = FindCommand(args.Command);
    // Must precede the help test, which dereferences the pointer. So "nosuch --help" reports the
    // unknown command instead of printing any help.
    if (!command)
        return UsageError(QStringLiteral("unknown command \"%1\"").arg(args.Command));
    // A help flag anywhere after the name wins, even where an option's value would stand: "export
    // -o -h" prints the help of export and doesn't write a file called "-h". Since this returns
    // before Run, asking for help neither loads nor writes data, whatever else is on the line.
    if (std::any_of(args.Rest.begin(), args.Rest.end(), IsHelp)) {
        PrintText(CommandHelp(*command));
        return ExitOk;
    }
    // Only a folder named on the command line is tested here, whichever command follows; without
    // --data, any trouble with the folder is left to the command itself. An empty string from
    // DataFolderProblem means there is nothing to report.
    if (dataGiven) {
        const QString problem = DataFolderProblem(args.DataDir);
        if (!problem.isEmpty()) {
            // Both values go in through one arg call, which fills the places in a single pass.
            // With two chained calls, a folder name containing "%2" would have the problem text
            // put into it.
            PrintError(QStringLiteral("outfitter-cli: --data %1: %2").arg(args.DataDir, problem));
            // A wrong folder counts as a mistake in the arguments, so it ends with the usage
            // status and not with the one for a failed load.
            return ExitUsage;
        }
    }
    // The last net for what a command lets through. RunExport, for example, catches errors from
    // reading the data set itself, but its argument parsing and its output lie outside that try
    // block.
    try {
        // The command's return value becomes the exit status of the process unchanged. RunExport
        // takes its arguments by value, so it can empty Rest as it reads without touching the list
        // here.
        return command->Run(args);
    } catch (const std::exception &e) {
        // what() is a plain byte string, so its encoding has to be named: it is read as UTF-8,
        // whatever the system's locale. The prefix tells the message apart from those of other
        // programs in a script's output.
        PrintError(QStringLiteral("outfitter-cli: ") + QString::fromUtf8(e.what()));
        // An exception that gets this far shares its status with a failed load, so a calling
        // script sees a failure and can still tell it from a usage error.
        return ExitLoadFailed;
    }
}
