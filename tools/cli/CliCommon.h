#pragma once
// What every outfitter-cli command shares: the parsed command line, the Windows-1251 edge,
// JSON output and the usage text.

#include "catalogue/DataUnit.h"
#include "formats/JsonText.h"
#include "text/Cp1251.h"
#include "text/ErrorText.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace outfitter::cli {

struct TCliArgs {
    QString DataDir; // --data DIR; empty = the working folder
    QString Command;
    QStringList Rest; // the command's own arguments
};

// One command: its name, what runs it, and its help. The table of them is in CliMain.cpp.
struct TCliCommand {
    const char *Name;
    int (*Run)(TCliArgs);
    const char *Synopsis; // the arguments after the name
    const char *Summary;  // one line for the usage
    const char *Details;  // the rest of its --help: what it does and each option, one per line
};
std::span<const TCliCommand> AllCommands();

// The highest slot code and set number the data may hold.
constexpr std::uint8_t MaxSlot = SlotCount - 1;
constexpr std::uint8_t MaxSet = SetNumberCount - 1;

// Exit codes.
constexpr int ExitOk = 0;
constexpr int ExitLoadFailed = 1;
constexpr int ExitUsage = 2;

std::string DataDirOf(const TCliArgs &args);

// Prints message and the usage to stderr, returns ExitUsage.
int UsageError(const QString &message);
// The usage: every command with its synopsis and summary, the options and the exit codes.
QString UsageText();
// What `COMMAND --help` prints.
QString CommandHelp(const TCliCommand &command);

// Why dir cannot serve as the data folder ("no such folder", "not a folder", ...), or an empty
// text when it can.
QString DataFolderProblem(const QString &dir);

// A whole number as the reports print it.
inline QString Number(qint64 value) { return QString::number(value); }

// A data text (Windows-1251) in double quotes, as the reports name records and files.
QString Quoted(const std::string &cp1251);

// The whole file, or nothing once "cannot read FILE: why" is on stderr.
std::optional<QByteArray> ReadWholeFile(const QString &path);
// Writes the file by the one safe rule (formats/FileWriter.h), as the window saves; false once
// "cannot write FILE: why" is on stderr.
bool WriteWholeFile(const QString &path, std::string_view bytes);

// A report as JSON, laid out by ReportJson (keys sorted, four blanks a level).
void PrintJson(const TJson &document);
// A report whose keys keep the order they were put in, in the same layout.
void PrintOrderedJson(const TOrderedJson &document);
void PrintBytes(const QByteArray &bytes); // as they are, to stdout
void PrintText(const QString &text);      // UTF-8 to stdout
void PrintError(const QString &text);     // UTF-8 to stderr, with a line end

// Whole numbers (stats, costs, bonuses) as a JSON array.
TJson IntArray(const auto &values)
{
    TJson array = TJson::array();
    for (auto v : values)
        array.push_back(static_cast<std::int64_t>(v));
    return array;
}

// A text for JSON: UTF-8.
inline std::string Utf8(const QString &text) { return text.toStdString(); }

// The keys of one catalogue item as "list" prints them, without the placement keys
// (index, page, row, column, left, top). complete adds the derived keys.
TJson ArtifactJson(const TArtifact &a, bool complete);

// Reads "--flag" style switches out of rest; true when present (and removes it).
bool TakeSwitch(QStringList &rest, const QString &name);

} // namespace outfitter::cli
