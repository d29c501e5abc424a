// The monkey: seeded random input to the real main window (Monkey.h), with the invariants
// checked after every action: the read-outs are the core's totals for the outfit shown, no
// slot holds what the hero's sex may not wear, each slot's picture, hint and name go with
// what it holds. The run goes in rounds; at the end of each, undoing every step must bring
// back the start, and redoing them all the newest step again.
//
// OUTFITTER_MONKEY_SECONDS (3 by default) and OUTFITTER_MONKEY_SEED (1 by default) set the
// run; scripts/monkey.sh runs it longer with a seed of its own. A failure names its seed.

#include "windows/Monkey.h"

#include "formats/OutfitFile.h"
#include "outfit/OutfitRules.h"
#include "support/GuiFixture.h"
#include "support/OutfitFixture.h"
#include "text/Cp1251.h"
#include "windows/Image.h"
#include "windows/MainUnit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <cstdio>

namespace outfitter::test {
namespace {

// Three pages: rings of both sexes' own, helmets and armour in two rows with a gap, and the
// rest; two sets with bonuses, figures up to the 32-bit edge, and an artifact with no slot.
TSampleData MonkeyData()
{
    const auto make = [](const char *name, int slot, int picture) {
        return MakeArtifact(Cp1251(name), slot, "Images\\a" + std::to_string(picture) + ".jpg");
    };
    TArtifact ring = make("Кольцо", 0, 1), womansRing = make("Кольцо дамы", 1, 2), mansRing = make("Перстень", 0, 3);
    ring.Bonus = {1, 0, 0, 0, 1};
    ring.Cost = {300};
    ring.Durability = 20;
    womansRing.Other = "FONLY";
    womansRing.Bonus = {0, 2};
    womansRing.SetIndex = 1;
    mansRing.Other = "MONLY";
    mansRing.Cost = {0, 0, 0, 1};
    mansRing.Repair = 7;
    TArtifact helm = make("Шлем", 2, 4), hood = make("Капюшон", 2, 5), armour = make("Доспех", 5, 6);
    helm.SetIndex = 1;
    helm.Bonus = {2, 3, 0, 0, 0, 0, -1};
    helm.Level = 5;
    helm.Durability = 40;
    hood.Other = "MONLY";
    hood.Bonus = {0, 0, 4};
    armour.SetIndex = 1;
    armour.Cost = {2147483647, 5};
    armour.Repair = 2147483647;
    armour.Durability = 1;
    armour.Bonus = {0, 2147483647};
    TArtifact cloak = make("Плащ", 4, 7), amulet = make("Амулет", 3, 8), sword = make("Меч", 6, 9);
    TArtifact shield = make("Щит", 7, 10), boots = make("Сапоги", 8, 11), ghost = make("Призрак", 9, 12);
    cloak.Other = Cp1251("Невидимость\r\nвторая строка");
    amulet.Other = "FONLY";
    amulet.Bonus = {0, 0, 0, 3, 0, 2};
    sword.Bonus = {-2147483647 - 1};
    sword.Level = 2147483647;
    shield.SetIndex = 12;
    boots.SetIndex = 12;
    boots.Durability = -3;
    boots.Cost = {10};
    ghost.Bonus = {5};
    TSampleData data;
    data.Categories = {
        {Cp1251("Кольца"), "rings.dat", {{ring, womansRing, mansRing}}},
        {Cp1251("Доспехи"), "armour.dat", {{helm, hood}, {}, {armour}}},
        {Cp1251("Разное"), "misc.dat", {{cloak, amulet, sword}, {shield, boots, ghost}}},
    };
    data.Sets = {{1, 2, Cp1251("Охотник: +1")},
                 {1, 3, Cp1251("Охотник: +2")},
                 {1, 9, Cp1251("Охотник: всё")},
                 {12, 2, Cp1251("Новый год")}};
    return data;
}

// An outfit state in a line, for a failure's message.
QString Describe(const TOutfitState &state)
{
    QStringList worn, base;
    for (const std::int32_t index : state.Worn)
        worn << QString::number(index);
    for (const std::string &text : state.Base)
        base << QStringLiteral("\"%1\"").arg(QString::fromStdString(text));
    return QStringLiteral("race %1, sex %2, worn %3, base %4")
        .arg(state.Race)
        .arg(state.Sex)
        .arg(worn.join(QLatin1Char(' ')), base.join(QLatin1Char(' ')));
}

std::uint64_t FromEnvironment(const char *name, std::uint64_t fallback)
{
    bool ok = false;
    const std::uint64_t value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

// Every way the window could disagree with the core about what it shows; empty when it agrees.
QString Disagreement(TMainForm &form)
{
    const TOutfitState state = form.OutfitState();
    const TTotals totals = ComputeTotals(state.Worn, form.Items(), form.Sets(), BaseTexts(state.Base));
    QStringList wrong;
    const auto expect = [&wrong](const QString &what, const QString &shown, const QString &core) {
        if (shown != core)
            wrong << QStringLiteral("%1 shows \"%2\", the core says \"%3\"").arg(what, shown, core);
    };
    for (std::size_t i = 0; i < StatCount; ++i)
        expect(form.TotalEdit(i)->objectName(), form.TotalEdit(i)->text(), QString::number(totals.Stats[i]));
    for (std::size_t k = 0; k < ResourceCount; ++k)
        expect(form.ResourceLabel(k)->objectName(), form.ResourceLabel(k)->text(),
               QString::number(totals.Resources[k]));
    expect(QStringLiteral("edLevel"), Find<QLineEdit>(form, "edLevel")->text(), QString::number(totals.Level));
    expect(QStringLiteral("lbRepair"), Find<QLabel>(form, "lbRepair")->text(), QString::number(totals.Repair));
    expect(QStringLiteral("lbOneCombat"), Find<QLabel>(form, "lbOneCombat")->text(), QString::number(totals.Combat));
    expect(QStringLiteral("lbAllGold"), Find<QLabel>(form, "lbAllGold")->text(), QString::number(totals.GoldTotal));
    QStringList memo;
    for (const std::string &entry : totals.Other)
        memo << FromCp1251Lines(entry);
    expect(QStringLiteral("mmOther"), Find<QPlainTextEdit>(form, "mmOther")->toPlainText(),
           memo.join(QLatin1Char('\n')));
    expect(QStringLiteral("cbxRace"), QString::number(Find<QComboBox>(form, "cbxRace")->currentIndex()),
           QString::number(state.Race));
    expect(QStringLiteral("cbxSex"), QString::number(Find<QComboBox>(form, "cbxSex")->currentIndex()),
           QString::number(state.Sex));
    for (std::size_t slot = 0; slot < SlotCount; ++slot) {
        const TArtifact *worn = ArtifactAt(form.Items(), state.Worn[slot]);
        if (worn && IsForbidden(worn->Other, state.Sex))
            wrong << QStringLiteral("slot %1 holds %2, which sex %3 may not wear")
                         .arg(slot)
                         .arg(FromCp1251(worn->Name))
                         .arg(state.Sex);
        const TImage *image = form.SlotImage(slot);
        if (worn) {
            expect(QStringLiteral("slot %1's hint").arg(slot), image->Hint(), FromCp1251(ThumbnailHint(*worn)));
            if (!image->HasPicture())
                wrong << QStringLiteral("slot %1 holds %2 and shows no picture").arg(slot).arg(FromCp1251(worn->Name));
        } else {
            expect(QStringLiteral("slot %1's hint").arg(slot), image->Hint(), QString());
        }
        // An owned artifact's name says so, as its mark shows it.
        const QString named = !worn
                                  ? QStringLiteral("пусто")
                                  : FromCp1251(worn->Name) +
                                        (form.IsOwned(state.Worn[slot]) ? QStringLiteral(", есть у меня") : QString());
        if (!image->accessibleName().endsWith(named))
            wrong << QStringLiteral("slot %1 is named \"%2\"").arg(slot).arg(image->accessibleName());
    }
    return wrong.join(QStringLiteral("; "));
}

QAction *Command(TMainForm &form, const QString &text)
{
    for (QAction *action : form.OutfitMenu()->actions())
        if (action->text() == text)
            return action;
    qFatal("no command %s", qPrintable(text));
}

// Undoes (or redoes) until the command is off; how many steps it took.
int AllTheWay(TMainForm &form, const QString &command)
{
    QAction *action = Command(form, command);
    int steps = 0;
    while (action->isEnabled() && steps < 5000) {
        action->trigger();
        ++steps;
    }
    return steps;
}

class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void randomInputFindsNothing();
};

void MonkeyTest::randomInputFindsNothing()
{
    const std::uint64_t seconds = FromEnvironment("OUTFITTER_MONKEY_SECONDS", 3);
    const std::uint64_t seed = FromEnvironment("OUTFITTER_MONKEY_SEED", 1);
    TTempFolder folder;
    TWorkingFolder working(folder.Path());
    const TSampleData data = MonkeyData();
    WriteSampleData(folder, data);

    // Files for the file dialogs: outfits good and bad, places to save to.
    const auto at = [&folder](const char *name) { return QString::fromStdString((folder.Path() / name).string()); };
    TOutfitState dressed;
    dressed.Sex = SexWoman;
    dressed.Worn = {1, 0, 3, 7, 6, 5, 8, 9, 10};
    dressed.Base = {"3", "$10", "", "-1", "漢", "0", "99999999999"};
    TFixtureCatalogue loaded(data.Categories);
    folder.Write("outfits/dressed.outfit", WriteOutfitFile(dressed, loaded.Items, loaded.Pages));
    folder.Write("outfits/broken.outfit", "{\"outfitter\": \"outfit\", \"version\": 1, \"worn\": [");
    folder.Write("outfits/other.outfit", "{\"outfitter\": \"something else\"}");
    folder.Write("outfits/later.outfit", "{\"outfitter\": \"outfit\", \"version\": 99}");
    folder.Write("outfits/strangers.outfit", "{\"outfitter\": \"outfit\", \"version\": 1, \"race\": 9, \"sex\": 1, "
                                             "\"worn\": [{\"slot\": 2, \"index\": 77, \"name\": \"Нет такого\"}]}");
    const QStringList openable = {at("outfits/dressed.outfit"),   at("outfits/broken.outfit"),
                                  at("outfits/other.outfit"),     at("outfits/later.outfit"),
                                  at("outfits/strangers.outfit"), at("outfits/saved.outfit"),
                                  at("outfits/none.outfit"),      at("outfits")};
    const QStringList savable = {at("outfits/saved.outfit"), at("outfits/second"), at("no-such-folder/x.outfit")};

    TMainForm form;
    form.HelpOpener = [](const QString &) { return false; };
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TMonkey monkey(form, seed, openable, savable);
    const TOutfitState start = form.OutfitState();
    const auto fail = [&](const QString &what) {
        const QString report = QStringLiteral("monkey: seed %1, step %2: %3\nlast steps:\n%4\nagain: scripts/monkey.sh "
                                              "%5 %1")
                                   .arg(seed)
                                   .arg(monkey.Steps())
                                   .arg(what, monkey.Recent())
                                   .arg(seconds);
        QFAIL(qPrintable(report));
    };

    QElapsedTimer clock;
    clock.start();
    int rounds = 0;
    // Fewer steps a round than the history keeps, so that undo can reach the round's start.
    constexpr int RoundSteps = 300;
    while (clock.elapsed() < static_cast<qint64>(seconds) * 1000) {
        for (int i = 0; i < RoundSteps && clock.elapsed() < static_cast<qint64>(seconds) * 1000; ++i) {
            monkey.Step();
            monkey.Note(QStringLiteral("  shows ") + Describe(form.OutfitState()));
            if (!monkey.Failures().isEmpty())
                return fail(monkey.Failures().join(QStringLiteral("; ")));
            if (const QString wrong = Disagreement(form); !wrong.isEmpty())
                return fail(wrong);
        }
        ++rounds;
        // Forward to the newest step, back to the start and forward again, by the menu's
        // commands: the round may have ended on an undo.
        QApplication::setActiveWindow(&form);
        form.setFocus();
        AllTheWay(form, QStringLiteral("Вернуть"));
        const TOutfitState end = form.OutfitState();
        const int undone = AllTheWay(form, QStringLiteral("Отменить"));
        if (form.OutfitState() != start)
            return fail(QStringLiteral("undoing %1 steps brought back %2, not the start: %3")
                            .arg(undone)
                            .arg(Describe(form.OutfitState()), Describe(start)));
        if (const QString wrong = Disagreement(form); !wrong.isEmpty())
            return fail(QStringLiteral("after undoing every step: ") + wrong);
        AllTheWay(form, QStringLiteral("Вернуть"));
        if (form.OutfitState() != end)
            return fail(QStringLiteral("redoing %1 steps brought back %2, not the end: %3")
                            .arg(undone)
                            .arg(Describe(form.OutfitState()), Describe(end)));
        if (const QString wrong = Disagreement(form); !wrong.isEmpty())
            return fail(QStringLiteral("after redoing every step: ") + wrong);
        AllTheWay(form, QStringLiteral("Отменить"));
    }
    const double elapsed = static_cast<double>(clock.elapsed()) / 1000;
    std::printf("monkey: seed %llu, %d events in %.1f s (%.0f events/s), %d rounds, %d windows answered (%s)\n",
                static_cast<unsigned long long>(seed), monkey.Steps(), elapsed, monkey.Steps() / elapsed, rounds,
                monkey.Answers(), qPrintable(monkey.AnswerCounts()));
    std::fflush(stdout);
}

TRegisterTest<MonkeyTest> registered("MonkeyTest");

} // namespace
} // namespace outfitter::test

#include "MonkeyTest.moc"
