#include "outfit/Totals.h"
#include "support/GuiFixture.h"
#include "support/OutfitFixture.h"
#include "windows/MainUnit.h"
#include "windows/UpgradesUnit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

using namespace outfitter;
using namespace outfitter::test;

namespace {

TArtifact Item(const char *name, int slot, std::int32_t gold, std::int32_t attack, int set = 0)
{
    TArtifact a = MakeArtifact(Cp1251(name), slot);
    a.Cost[0] = gold;
    a.Bonus[0] = attack;
    a.Level = 1;
    a.Durability = 10;
    a.SetIndex = static_cast<std::uint8_t>(set);
    a.ImagePath = "Images\\u" + std::to_string(slot) + std::to_string(attack) + ".jpg";
    return a;
}

// The key goes where the keyboard is, as a player's would.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

} // namespace

class UpgradesFormTest : public TGuiTest {
    Q_OBJECT

private slots:
    // The hero wears an owned ring of 1 attack. For sale: a free helmet, a ring of 3 and two
    // pieces of set 2, which give 10 attack together. The list ranks the free helmet first, then
    // the pair (12 attack for 200 gold); the owned ring is never offered again. Changing a
    // weight lists anew; the pair put on with the keyboard is one undo step.
    void aRowGoesOnAsOneUndoStep()
    {
        WriteSampleData(Folder(),
                        {{{Cp1251("Кольца"), "rings.dat", {{Item("Кольцо", 0, 100, 1), Item("Перстень", 0, 100, 3)}}},
                          {Cp1251("Шлемы"), "helms.dat", {{Item("Шапка", 2, 0, 1)}}},
                          {Cp1251("Комплект"),
                           "set.dat",
                           {{Item("Плащ охотника", 4, 100, 1, 2), Item("Куртка охотника", 5, 100, 1, 2)}}}},
                         {{2, 2, Cp1251("Охотник: Атака +10")}}});
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const TWorn before = Worn({{0, 0}});
        form.ApplyOutfit(before);
        form.SetOwned({0}, true);
        QCOMPARE(form.Worn(), before);

        Watch().ExpectDialog([](QDialog *d) {
            auto *dialog = static_cast<TUpgradesForm *>(d);
            QApplication::setActiveWindow(dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            const QTreeWidget *list = dialog->List();
            QCOMPARE(list->topLevelItemCount(), 6);
            QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Шлем: Шапка"));
            QCOMPARE(list->topLevelItem(0)->text(4), QStringLiteral("даром"));
            QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("Плащ: Плащ охотника\nДоспех: Куртка охотника"));
            QCOMPARE(list->topLevelItem(1)->text(2), QStringLiteral("+12"));
            QCOMPARE(list->topLevelItem(1)->text(3), QStringLiteral("200"));
            QCOMPARE(list->topLevelItem(1)->text(5), QStringLiteral("Охотник: Атака +10"));
            QCOMPARE(list->topLevelItem(2)->text(1), QStringLiteral("—"));
            QCOMPARE(list->topLevelItem(3)->text(1), QStringLiteral("Кольцо"));
            for (const TUpgrade &u : dialog->Rows())
                QVERIFY(std::find(u.Buy.begin(), u.Buy.end(), 0) == u.Buy.end());
            dialog->WeightEdit(0)->setValue(0);
            QCOMPARE(list->topLevelItemCount(), 0);
            QVERIFY(Find<QLabel>(*dialog, "lbStatus")->text().startsWith(QStringLiteral("Покупать нечего")));
            dialog->WeightEdit(0)->setValue(1);
            QCOMPARE(list->topLevelItemCount(), 6);
            dialog->List()->setFocus();
            QCOMPARE(QApplication::focusWidget(), list);
            Key(Qt::Key_Down);
            Key(Qt::Key_Return);
        });
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(Watch().DialogsStillExpected(), 0);
        QCOMPARE(form.Worn(), Worn({{0, 0}, {4, 3}, {5, 4}}));
        QCOMPARE(form.TotalEdit(0)->text(), QStringLiteral("3"));
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form.Worn(), before);
    }

    // The minimums count the hero's own stats: with a base attack of 5 and at least 14 asked,
    // only the set's pair (1 + 12 on top of the worn ring) reaches it, and with no base nothing
    // does. "Только найденные" buys from what the find bar marks alone, and says so when it
    // marks nothing.
    void minimumsAndTheFoundArtifactsNarrowThePurchases()
    {
        const std::vector<TArtifact> items{Item("Кольцо", 0, 100, 1), Item("Перстень", 0, 100, 3),
                                           Item("Шапка", 2, 0, 1), Item("Плащ охотника", 4, 100, 1, 2),
                                           Item("Куртка охотника", 5, 100, 1, 2)};
        const std::vector<TSetBonus> sets{{2, 2, Cp1251("Охотник: Атака +10")}};
        const TWorn worn = Worn({{0, 0}});
        for (const char *base : {"5", "0"}) {
            TUpgradesForm dialog(nullptr);
            TBaseTexts texts;
            texts[0] = base;
            dialog.Prepare(items, sets, worn, SexMan, {}, 1, texts);
            QTest::keyClicks(dialog.MinimumEdit(0), QStringLiteral("14"));
            TUpgradeQuery query;
            query.Worn = worn;
            query.MaxLevel = 1;
            query.Top = 100;
            query.Base[0] = ReadBaseStat(base);
            query.Minimum[0] = 14;
            QCOMPARE(dialog.Rows(), FindUpgrades(items, sets, query).Rows);
            QCOMPARE(dialog.Rows().size(), std::size_t{std::string(base) == "5" ? 1u : 0u});
        }

        TUpgradesForm dialog(nullptr);
        dialog.Prepare(items, sets, worn, SexMan, {}, 1);
        const std::size_t all = dialog.Rows().size();
        auto *found = Find<QCheckBox>(dialog, "cbFound");
        QVERIFY(!found->isEnabled());
        dialog.OfferFound({1});
        QCOMPARE(found->text(), QStringLiteral("Только найденные (1)"));
        found->setChecked(true);
        QVERIFY(!dialog.Rows().empty() && dialog.Rows().size() < all);
        for (const TUpgrade &u : dialog.Rows())
            QCOMPARE(u.Buy, std::vector<std::int32_t>{1});
        dialog.OfferFound({});
        found->setChecked(false);
        found->setChecked(true);
        QCOMPARE(dialog.List()->topLevelItemCount(), 0);
        QVERIFY(Find<QLabel>(dialog, "lbStatus")->text().startsWith(QStringLiteral("Строка поиска не отмечает")));
    }
};

const TRegisterTest<UpgradesFormTest> RegisterUpgradesFormTest("UpgradesFormTest");

#include "UpgradesFormTest.moc"
