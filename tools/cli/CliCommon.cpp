#include "CliCommon.h"

#include "ErrorBox.h"

#include <QJsonDocument>

#include <cstdio>

namespace outfitter::cli {

// fwrite with the length, so that a NUL in a data text does not cut the output short.
static void Write(const QByteArray &bytes, std::FILE *stream)
{
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

std::string DataDirOf(const TCliArgs &args)
{
    return args.DataDir.toStdString();
}

QString UsageText()
{
    return QStringLiteral(
        "usage: outfitter-cli [--data DIR] COMMAND [ARGS]\n"
        "  list [--json]                                  catalogue, as start-up loads it\n"
        "  sets [--json]                                  the set-bonus records of Sets.dat\n"
        "  totals [--wear SLOT=INDEX]... [--base STAT=TEXT]... [--json]\n"
        "                                                 totals of an outfit\n"
        "  show INDEX [--json]                            one artifact, as its information dialog shows it\n"
        "  export [-o FILE.json]                          the whole data set as JSON\n"
        "  build SOURCE.json OUTDIR                       write the data files from JSON\n"
        "  check                                          report every problem of the data set\n"
        "  best [--level N] [--gold N] [--sex 0|1] [--weight STAT=W]... [--keep SLOT=INDEX]... [--json]\n"
        "                                                 the strongest outfit within the limits\n");
}

int UsageError(const QString &message)
{
    PrintError(QStringLiteral("outfitter-cli: ") + message);
    std::fputs(UsageText().toUtf8().constData(), stderr);
    return ExitUsage;
}

QString ErrorText(const std::exception &error)
{
    return FromCp1251(ErrorBoxText(error.what()));
}

void PrintJson(const QJsonObject &object)
{
    Write(QJsonDocument(object).toJson(QJsonDocument::Indented), stdout);
}

void PrintText(const QString &text)
{
    Write(text.toUtf8(), stdout);
}

void PrintError(const QString &text)
{
    Write((text + QLatin1Char('\n')).toUtf8(), stderr);
}

QJsonObject ArtifactJson(const TArtifact &a, bool complete)
{
    QJsonObject o;
    o["name"] = FromCp1251(a.Name);
    o["slot"] = a.Slot;
    o["cost"] = IntArray(a.Cost);
    o["repair"] = static_cast<qint64>(a.Repair);
    o["level"] = static_cast<qint64>(a.Level);
    o["durability"] = static_cast<qint64>(a.Durability);
    o["bonus"] = IntArray(a.Bonus);
    o["set"] = a.SetIndex;
    o["description"] = FromCp1251(a.Description);
    o["other"] = FromCp1251(a.Other);
    o["image"] = FromCp1251(a.ImagePath);
    o["complete"] = complete;
    if (complete) {
        o["thumbnail"] = FromCp1251(ThumbnailPath(a));
        o["hint"] = FromCp1251(ThumbnailHint(a));
        o["repair_gold"] = static_cast<qint64>(RepairGold(a.Repair));
        o["combat_cost"] = static_cast<qint64>(CombatCost(a));
    }
    return o;
}

bool TakeSwitch(QStringList &rest, const QString &name)
{
    return rest.removeAll(name) > 0;
}

} // namespace outfitter::cli
