#include "search/Optimiser.h"
#include "support/GuiFixture.h"
#include "support/OutfitFixture.h"
#include "windows/BestUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace outfitter;
using namespace outfitter::test;

namespace {

TArtifact Item(const char *name, int slot, std::int32_t gold, int stat, std::int32_t bonus, std::int32_t level)
{
    TArtifact a = MakeArtifact(Cp1251(name), slot);
    a.Cost[0] = gold;
    a.Bonus[static_cast<std::size_t>(stat)] = bonus;
    a.Level = level;
    a.Durability = 10;
    return a;
}

// 0, 1 rings; 2, 3 helmets (3 for women only); 4 boots.
std::vector<TArtifact> Catalogue()
{
    TArtifact womens = Item("Диадема", 2, 80, 1, 2, 1);
    womens.Other = "FONLY";
    return {Item("Кольцо атаки", 0, 100, 0, 2, 2), Item("Кольцо защиты", 1, 50, 1, 1, 1),
            Item("Шлем героя", 2, 300, 0, 3, 5), womens, Item("Сапоги", 8, 40, 6, 1, 1)};
}

// Types the limits and sets the check box as a player would.
void Fill(QWidget *dialog, const QString &level, const QString &gold, bool keep)
{
    for (const auto &[edit, text] : {std::pair{"edLevel", level}, std::pair{"edGold", gold}}) {
        QLineEdit *e = Find<QLineEdit>(*dialog, edit);
        e->clear();
        QTest::keyClicks(e, text);
    }
    Find<QCheckBox>(*dialog, "cbxKeep")->setChecked(keep);
}

} // namespace

Q_DECLARE_METATYPE(outfitter::TWorn)

class BestFormTest : public TGuiTest {
    Q_OBJECT

private:
    const std::vector<TArtifact> FItems = Catalogue();

    // Opens the dialog, lets answer fill it in and end it, and gives the modal result.
    int Run(const TWorn &worn, std::uint8_t sex, TWorn *result, std::function<void(QDialog *)> answer)
    {
        TBestForm form(nullptr);
        form.Prepare(FItems, worn, sex, 5);
        Watch().ExpectDialog(std::move(answer));
        const int code = form.exec();
        *result = form.Result();
        return code;
    }

private slots:
    void opensWithWeightsOfOneAndNoLimits()
    {
        TBestForm form(nullptr);
        form.Prepare(FItems, Worn({}), SexWoman, 7);
        for (int i = 0; i < StatCount; ++i) {
            QCOMPARE(form.WeightEdit(i)->value(), 1);
            QCOMPARE(form.WeightEdit(i)->minimum(), -MaxWeight);
        }
        QVERIFY(Find<QLineEdit>(form, "edLevel")->text().isEmpty());
        QVERIFY(Find<QLineEdit>(form, "edGold")->text().isEmpty());
        QVERIFY(!Find<QCheckBox>(form, "cbxKeep")->isChecked());
        QCOMPARE(Find<QLabel>(form, "lbSex")->text(), QStringLiteral("женский"));
        QVERIFY(Find<QLabel>(form, "lbNote")->text().contains(QStringLiteral("Бонусы собранных комплектов")));
        QTest::mouseClick(Find<QPushButton>(form, "btLevelWorn"), Qt::LeftButton);
        QCOMPARE(Find<QLineEdit>(form, "edLevel")->text(), QStringLiteral("7"));
    }

    void handsBackTheBestOutfit_data()
    {
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("gold");
        QTest::addColumn<bool>("defenceOnly");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<TWorn>("worn");
        QTest::addColumn<TWorn>("best");
        QTest::newRow("no limits: one ring twice, the best helmet, boots")
            << 0 << ""
            << "" << false << false << Worn({}) << Worn({{0, 0}, {1, 0}, {2, 2}, {8, 4}});
        QTest::newRow("level 2 and 300 gold leave the helmets out")
            << 0 << "2"
            << "300" << false << false << Worn({}) << Worn({{0, 0}, {1, 0}, {8, 4}});
        QTest::newRow("a woman weighing defence 5, the rest 0: the diadem, and no boots for nothing")
            << 1 << ""
            << "" << true << false << Worn({}) << Worn({{0, 1}, {1, 1}, {2, 3}});
        QTest::newRow("kept: the defence ring stays in the upper slot")
            << 0 << ""
            << "" << false << true << Worn({{0, 1}}) << Worn({{0, 1}, {1, 0}, {2, 2}, {8, 4}});
    }

    void handsBackTheBestOutfit()
    {
        QFETCH(int, sex);
        QFETCH(QString, level);
        QFETCH(QString, gold);
        QFETCH(bool, defenceOnly);
        QFETCH(bool, keep);
        QFETCH(TWorn, worn);
        QFETCH(TWorn, best);
        TWorn result;
        const int code = Run(worn, static_cast<std::uint8_t>(sex), &result, [&](QDialog *dialog) {
            Fill(dialog, level, gold, keep);
            if (defenceOnly)
                for (int i = 0; i < StatCount; ++i)
                    static_cast<TBestForm *>(dialog)->WeightEdit(i)->setValue(i == 1 ? 5 : 0);
            QTest::mouseClick(Find<QPushButton>(*dialog, "btOK"), Qt::LeftButton);
        });
        QCOMPARE(code, int(QDialog::Accepted));
        QCOMPARE(result, best);
    }

    void staysOpenAndSaysWhyWhenNothingIsHandedBack_data()
    {
        QTest::addColumn<TWorn>("worn");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("gold");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QString>("says");
        QTest::newRow("the worn outfit is already the best") << Worn({{0, 0}, {1, 0}, {2, 2}, {8, 4}}) << ""
                                                             << "" << false << "Лучше надетого комплекта";
        QTest::newRow("a kept helmet above the level") << Worn({{2, 2}}) << "4"
                                                       << "" << true << "«Шлем героя» требует";
        QTest::newRow("kept rings over the gold") << Worn({{0, 0}, {1, 0}}) << ""
                                                  << "150" << true << "стоит больше";
        QTest::newRow("a level that is no number") << Worn({}) << "-"
                                                   << "" << false << "Уровень — целое число";
    }

    void staysOpenAndSaysWhyWhenNothingIsHandedBack()
    {
        QFETCH(TWorn, worn);
        QFETCH(QString, level);
        QFETCH(QString, gold);
        QFETCH(bool, keep);
        QFETCH(QString, says);
        TWorn result;
        const int code = Run(worn, SexMan, &result, [&](QDialog *dialog) {
            Fill(dialog, level, gold, keep);
            QTest::keyClick(Find<QLineEdit>(*dialog, "edGold"), Qt::Key_Return);
            QVERIFY(dialog->isVisible());
            const QString text = Find<QLabel>(*dialog, "lbResult")->text();
            QVERIFY2(text.contains(says), qPrintable(text));
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QCOMPARE(code, int(QDialog::Rejected));
    }
};

const TRegisterTest<BestFormTest> RegisterBestFormTest("BestFormTest");

#include "BestFormTest.moc"
