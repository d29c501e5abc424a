/*
 * Gives the commands their shared ways in and out: help text, the check of the data folder,
 * whole-file reading and writing, and printing. Texts travel as QString and become UTF-8 bytes
 * only at the streams, while Windows-1251 data is converted on its way into a message or into
 * JSON. Reports go to stdout and errors to stderr, so a report piped to a file holds no messages.
 * The helpers print their own error and hand back an empty or false result, which leaves the exit
 * code to the caller.
 */
#include "cli/CliCommon.h"

#include "formats/FileWriter.h"
#include "outfit/Prices.h"
#include "text/TextCodec.h"

#include <QFile>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace outfitter::cli {

// fwrite with the length, so that a NUL in a data text does not cut the output short.
static void Write(const QByteArray &bytes, std::FILE *stream)
{
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

std::string DataDirOf(const TCliArgs &args) { return args.DataDir.toStdString(); }

QString UsageText()
{
    // The synopses in a column of their own when they fit, else the summary on the next line.
    constexpr qsizetype SummaryColumn = 49;
    QString text = QStringLiteral("usage: outfitter-cli [--data DIR] COMMAND [ARGS]\n"
                                  "       outfitter-cli [COMMAND] --help\n"
                                  "\n"
                                  "commands:\n");
    for (const TCliCommand &c : AllCommands()) {
        // trimmed() drops the blank that an empty synopsis leaves at the end, but also the indent,
        // which the next line puts back.
        QString line = QStringLiteral("  %1 %2").arg(QLatin1String(c.Name), QLatin1String(c.Synopsis)).trimmed();
        line.prepend(QStringLiteral("  "));
        // The extra 1 keeps a blank before the summary: a line of 48 characters is padded to 49,
        // one of 49 sends the summary to the next line.
        if (line.size() + 1 > SummaryColumn)
            line += QLatin1Char('\n') + QString(SummaryColumn, QLatin1Char(' '));
        else
            line = line.leftJustified(SummaryColumn);
        text += line + QLatin1String(c.Summary) + QLatin1Char('\n');
    }
    text += QStringLiteral("\n"
                           "options:\n"
                           "  --data DIR   the data folder (the working folder by default)\n"
                           "  -h, --help   this text; after a command, that command's help\n"
                           "\n"
                           "exit status: 0 success, 1 the data failed to load or has problems, 2 bad usage\n");
    return text;
}

QString CommandHelp(const TCliCommand &command)
{
    QString summary = QLatin1String(command.Summary);
    // Needs a summary of at least one character, since the first one is changed in place.
    summary[0] = summary[0].toUpper();
    return QStringLiteral("usage: outfitter-cli [--data DIR] %1 %2")
               .arg(QLatin1String(command.Name), QLatin1String(command.Synopsis))
               .trimmed() +
           QStringLiteral("\n%1.\n\n%2").arg(summary, QString::fromUtf8(command.Details));
}

QString DataFolderProblem(const QString &dir)
{
    // The path is turned into the bytes the file system uses, so that a name outside ASCII is
    // found.
    const std::filesystem::path path(QFile::encodeName(dir).toStdString());
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // The type is tested before error, because a missing folder may set the error code too and
    // would then get the system's wording.
    if (status.type() == std::filesystem::file_type::not_found)
        return QStringLiteral("no such folder");
    if (error)
        return QString::fromLocal8Bit(error.message());
    if (status.type() != std::filesystem::file_type::directory)
        return QStringLiteral("not a folder");
    // Every data file is opened through the folder, which needs the right to enter it.
    if (::access(path.c_str(), X_OK) != 0)
        return QStringLiteral("cannot enter it: ") + QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

int UsageError(const QString &message)
{
    PrintError(QStringLiteral("outfitter-cli: ") + message);
    std::fputs(UsageText().toUtf8().constData(), stderr);
    return ExitUsage;
}

QString Quoted(const std::string &cp1251) { return QLatin1Char('"') + FromCp1251(cp1251) + QLatin1Char('"'); }

std::optional<QByteArray> ReadWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        PrintError(QStringLiteral("outfitter-cli: cannot read %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    return file.readAll();
}

bool WriteWholeFile(const QString &path, std::string_view bytes)
{
    try {
        // Only EWriteError becomes a message and false; another exception passes on to the caller.
        WriteFileSafely(QFile::encodeName(path).toStdString(), bytes);
    } catch (const EWriteError &e) {
        PrintError(QStringLiteral("outfitter-cli: cannot write %1: %2").arg(path, QString::fromLocal8Bit(e.Reason())));
        return false;
    }
    return true;
}

void PrintJson(const TJson &document)
{
    const std::string text = ReportJson(document);
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void PrintOrderedJson(const TOrderedJson &document)
{
    const std::string text = ReportJson(document);
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void PrintBytes(const QByteArray &bytes) { Write(bytes, stdout); }

void PrintText(const QString &text) { Write(text.toUtf8(), stdout); }

void PrintError(const QString &text) { Write((text + QLatin1Char('\n')).toUtf8(), stderr); }

TJson ArtifactJson(const TArtifact &a, bool complete)
{
    TJson o;
    o["name"] = Cp1251ToUtf8(a.Name);
    o["slot"] = a.Slot;
    o["cost"] = IntArray(a.Cost);
    o["repair"] = a.Repair;
    o["level"] = a.Level;
    o["durability"] = a.Durability;
    o["bonus"] = IntArray(a.Bonus);
    o["set"] = a.SetIndex;
    o["description"] = Cp1251ToUtf8(a.Description);
    o["other"] = Cp1251ToUtf8(a.Other);
    o["image"] = Cp1251ToUtf8(a.ImagePath);
    o["complete"] = complete;
    // These keys are computed from the record rather than stored in it, so they appear only when
    // the caller asks for them.
    if (complete) {
        o["thumbnail"] = Cp1251ToUtf8(ThumbnailPath(a));
        o["hint"] = Cp1251ToUtf8(ThumbnailHint(a));
        o["repair_gold"] = RepairGold(a.Repair);
        o["combat_cost"] = CombatCost(a);
    }
    return o;
}

// Removes every occurrence, so a switch given twice counts as given once and does not stay behind
// as an unexpected argument.
bool TakeSwitch(QStringList &rest, const QString &name) { return rest.removeAll(name) > 0; }

} // namespace outfitter::cli
