// outfitter-cli: the program's core without windows. Reads the same data files through the
// same code, and prints JSON or a readable report; "build" is the one command that writes.

#include <QCoreApplication>

#include <exception>
#include <map>

#include "CliCommands.h"

using namespace outfitter::cli;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList argv_ = app.arguments();
    argv_.removeFirst();

    TCliArgs args;
    while (!argv_.isEmpty() && argv_.first() == QStringLiteral("--data")) {
        argv_.removeFirst();
        if (argv_.isEmpty())
            return UsageError(QStringLiteral("--data needs a folder"));
        args.DataDir = argv_.takeFirst();
    }
    if (argv_.isEmpty())
        return UsageError(QStringLiteral("no command given"));
    args.Command = argv_.takeFirst();
    args.Rest = argv_;

    const std::map<QString, int (*)(TCliArgs)> commands = {
        {QStringLiteral("list"), RunList},     {QStringLiteral("sets"), RunSets},
        {QStringLiteral("totals"), RunTotals}, {QStringLiteral("show"), RunShow},
        {QStringLiteral("export"), RunExport}, {QStringLiteral("build"), RunBuild},
        {QStringLiteral("check"), RunCheck},
        {QStringLiteral("best"), RunBest},
    };
    const auto it = commands.find(args.Command);
    if (it == commands.end())
        return UsageError(QStringLiteral("unknown command \"%1\"").arg(args.Command));
    try {
        return it->second(args);
    } catch (const std::exception &e) {
        PrintError(QStringLiteral("outfitter-cli: ") + QString::fromLocal8Bit(e.what()));
        return ExitLoadFailed;
    }
}
