#include "search/Optimiser.h"
#include "support/GuiFixture.h"
#include "support/OutfitFixture.h"
#include "windows/BestUnit.h"
#include "windows/MainUnit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include <random>

using namespace outfitter;
using namespace outfitter::test;

namespace {

TArtifact Item(const char *name, int slot, std::int32_t gold, int stat, std::int32_t bonus, std::int32_t level)
{
    TArtifact a = MakeArtifact(Cp1251(name), slot);
    a.Cost[0] = gold;
    a.Bonus[stat] = bonus;
    a.Level = level;
    a.Durability = 10;
    return a;
}

// 0, 1 rings; 2, 3 helmets (3 for women only); 4 boots of set 5, whose one piece gives defence.
std::vector<TArtifact> Catalogue()
{
    TArtifact womens = Item("Диадема", 2, 80, 1, 2, 1);
    womens.Other = "FONLY";
    TArtifact boots = Item("Сапоги", 8, 40, 6, 1, 1);
    boots.SetIndex = 5;
    return {Item("Кольцо атаки", 0, 100, 0, 2, 2), Item("Кольцо защиты", 1, 50, 1, 1, 1),
            Item("Шлем героя", 2, 300, 0, 3, 5), womens, boots};
}
const std::vector<TSetBonus> Sets{{5, 1, Cp1251("Сапоги: Защита +1")}};

// Two rings, two helmets, two boots and an amulet; the hunter's helmet and boots are set 1,
// whose two pieces give luck.
std::vector<TArtifact> HunterCatalogue()
{
    TArtifact hunterHelm = Item("Шлем охотника", 2, 100, 1, 1, 1);
    hunterHelm.SetIndex = 1;
    TArtifact hunterBoots = Item("Сапоги охотника", 8, 100, 4, 1, 1);
    hunterBoots.SetIndex = 1;
    return {Item("Кольцо атаки", 0, 100, 0, 2, 1),
            Item("Кольцо защиты", 1, 50, 1, 1, 1),
            Item("Шлем героя", 2, 300, 0, 3, 1),
            hunterHelm,
            hunterBoots,
            Item("Сапоги", 8, 80, 0, 2, 1),
            Item("Амулет", 3, 10, 4, 1, 1)};
}
const std::vector<TSetBonus> HunterSets{{1, 2, Cp1251("Комплект охотника: Удача +1")}};

// The search that takes long whatever its shortcuts: nine slots of artifacts whose attack is
// their gold cost, and a budget that fits about three of the dearest.
std::vector<TArtifact> LongSearchCatalogue(int perSlot)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> gold(1000, 100000);
    std::vector<TArtifact> items;
    for (std::size_t slot = 0; slot < SlotCount; ++slot)
        for (int k = 0; k < perSlot; ++k) {
            const std::int32_t cost = gold(random);
            items.push_back(Item("Артефакт", slot, cost, 0, cost, 1));
        }
    return items;
}

// Types the limits and locks every worn artifact or none, as a player would.
void Fill(TBestForm *dialog, const QString &level, const QString &gold, bool lock)
{
    for (const auto &[edit, text] : {std::pair{"edLevel", level}, std::pair{"edGold", gold}}) {
        QLineEdit *e = Find<QLineEdit>(*dialog, edit);
        e->clear();
        QTest::keyClicks(e, text);
    }
    for (std::size_t slot = 0; slot < SlotCount; ++slot)
        if (QCheckBox *box = dialog->LockBox(slot))
            box->setChecked(lock);
}

// The key goes where the keyboard is, as a player's would.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Tab until the keyboard reaches target, as a player would; false when it never does.
bool TabTo(QWidget *target)
{
    for (int tabs = 0; tabs < 80 && QApplication::focusWidget() != target; ++tabs)
        Key(Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

// Waits for the search that was started to answer.
bool Answered(TBestForm *form)
{
    return QTest::qWaitFor([form] { return !form->Searching(); }, 60000);
}

} // namespace

Q_DECLARE_METATYPE(outfitter::TWorn)

class BestFormTest : public TGuiTest {
    Q_OBJECT

private:
    const std::vector<TArtifact> FItems = Catalogue();

    // Opens the dialog, lets answer fill it in and end it, and gives the modal result.
    int Run(const TWorn &worn, std::uint8_t sex, TWorn *result, std::function<void(TBestForm *)> answer,
            const std::vector<std::int32_t> *found = nullptr)
    {
        TBestForm form(nullptr);
        form.Prepare(FItems, Sets, worn, sex, 5);
        if (found)
            form.OfferFound(*found);
        Watch().ExpectDialog([answer = std::move(answer)](QDialog *d) { answer(static_cast<TBestForm *>(d)); });
        const int code = form.exec();
        *result = form.Result();
        return code;
    }

private slots:
    void opensWithWeightsOfOneAndNoLimits()
    {
        TBestForm form(nullptr);
        form.Prepare(FItems, Sets, Worn({}), SexWoman, 7);
        for (std::size_t i = 0; i < StatCount; ++i) {
            QCOMPARE(form.WeightEdit(i)->value(), 1);
            QCOMPARE(form.WeightEdit(i)->minimum(), -MaxWeight);
            QVERIFY(form.MinimumEdit(i)->text().isEmpty());
            QVERIFY(form.CapEdit(i)->text().isEmpty());
        }
        // Only the boots' set is listed, and one piece is all the catalogue has of it.
        for (int set = 1; set < 13; ++set)
            QCOMPARE(form.SetEdit(set) != nullptr, set == 5);
        QStringList choices;
        for (int k = 0; k < form.SetEdit(5)->count(); ++k)
            choices << form.SetEdit(5)->itemText(k);
        QCOMPARE(choices, QStringList({QStringLiteral("—"), QStringLiteral("никакой")}));
        QVERIFY(Find<QLineEdit>(form, "edLevel")->text().isEmpty());
        QVERIFY(Find<QLineEdit>(form, "edGold")->text().isEmpty());
        for (std::size_t slot = 0; slot < SlotCount; ++slot)
            QVERIFY(!form.LockBox(slot));
        QVERIFY(Find<QCheckBox>(form, "cbxSets")->isChecked());
        QVERIFY(!Find<QCheckBox>(form, "cbxFound")->isEnabled());
        QVERIFY(!Find<QPushButton>(form, "btWear")->isEnabled());
        QCOMPARE(Find<QLabel>(form, "lbSex")->text(), QStringLiteral("женский"));
        QTest::mouseClick(Find<QPushButton>(form, "btLevelWorn"), Qt::LeftButton);
        QCOMPARE(Find<QLineEdit>(form, "edLevel")->text(), QStringLiteral("7"));
        form.OfferFound({0, 4});
        QVERIFY(Find<QCheckBox>(form, "cbxFound")->isEnabled());
        QCOMPARE(Find<QCheckBox>(form, "cbxFound")->text(), QStringLiteral("Только найденные (2)"));
    }

    void handsBackTheBestOutfit_data()
    {
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("gold");
        QTest::addColumn<bool>("defenceOnly");
        QTest::addColumn<bool>("lock");
        QTest::addColumn<bool>("sets");
        QTest::addColumn<QString>("minDefence");
        QTest::addColumn<QList<int>>("found"); // empty: not offered
        QTest::addColumn<TWorn>("worn");
        QTest::addColumn<TWorn>("best");
        const QList<int> none;
        QTest::newRow("no limits: one ring twice, the best helmet, boots")
            << 0 << ""
            << "" << false << false << true << "" << none << Worn({}) << Worn({{0, 0}, {1, 0}, {2, 2}, {8, 4}});
        QTest::newRow("level 2 and 300 gold leave the helmets out")
            << 0 << "2"
            << "300" << false << false << true << "" << none << Worn({}) << Worn({{0, 0}, {1, 0}, {8, 4}});
        QTest::newRow("a woman weighing defence 5, the rest 0: the diadem, and the boots for their set's defence")
            << 1 << ""
            << "" << true << false << true << "" << none << Worn({}) << Worn({{0, 1}, {1, 1}, {2, 3}, {8, 4}});
        QTest::newRow("the same without set bonuses: no boots for nothing")
            << 1 << ""
            << "" << true << false << false << "" << none << Worn({}) << Worn({{0, 1}, {1, 1}, {2, 3}});
        QTest::newRow("locked: the defence ring stays on, the attack ring in the other slot")
            << 0 << ""
            << "" << false << true << true << "" << none << Worn({{0, 1}}) << Worn({{0, 0}, {1, 1}, {2, 2}, {8, 4}});
        QTest::newRow("defence at least 3: the defence ring twice and the boots' set")
            << 0 << ""
            << "" << false << false << true << "3" << none << Worn({}) << Worn({{0, 1}, {1, 1}, {2, 2}, {8, 4}});
        QTest::newRow("only what the find bar marks: the defence ring and the boots")
            << 0 << ""
            << "" << false << false << true << "" << QList<int>{1, 4} << Worn({}) << Worn({{0, 1}, {1, 1}, {8, 4}});
    }

    void handsBackTheBestOutfit()
    {
        QFETCH(int, sex);
        QFETCH(QString, level);
        QFETCH(QString, gold);
        QFETCH(bool, defenceOnly);
        QFETCH(bool, lock);
        QFETCH(bool, sets);
        QFETCH(QString, minDefence);
        QFETCH(QList<int>, found);
        QFETCH(TWorn, worn);
        QFETCH(TWorn, best);
        const std::vector<std::int32_t> offered(found.begin(), found.end());
        TWorn result;
        const int code = Run(
            worn, static_cast<std::uint8_t>(sex), &result,
            [&](TBestForm *dialog) {
                Fill(dialog, level, gold, lock);
                Find<QCheckBox>(*dialog, "cbxSets")->setChecked(sets);
                QTest::keyClicks(dialog->MinimumEdit(1), minDefence);
                if (!found.isEmpty())
                    Find<QCheckBox>(*dialog, "cbxFound")->setChecked(true);
                if (defenceOnly)
                    for (std::size_t i = 0; i < StatCount; ++i)
                        dialog->WeightEdit(i)->setValue(i == 1 ? 5 : 0);
                QTest::mouseClick(Find<QPushButton>(*dialog, "btOK"), Qt::LeftButton);
                QVERIFY(Answered(dialog));
                QTest::mouseClick(Find<QPushButton>(*dialog, "btWear"), Qt::LeftButton);
            },
            found.isEmpty() ? nullptr : &offered);
        QCOMPARE(code, int(QDialog::Accepted));
        QCOMPARE(result, best);
    }

    void staysOpenAndSaysWhyWhenNothingIsHandedBack_data()
    {
        QTest::addColumn<TWorn>("worn");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("gold");
        QTest::addColumn<bool>("lock");
        QTest::addColumn<QString>("minAttack");
        QTest::addColumn<QString>("says");
        QTest::newRow("the worn outfit is already the best") << Worn({{0, 0}, {1, 0}, {2, 2}, {8, 4}}) << ""
                                                             << "" << false << ""
                                                             << "Лучше надетого комплекта";
        QTest::newRow("a kept helmet above the level") << Worn({{2, 2}}) << "4"
                                                       << "" << true << ""
                                                       << "«Шлем героя» требует";
        QTest::newRow("kept rings over the gold") << Worn({{0, 0}, {1, 0}}) << ""
                                                  << "150" << true << ""
                                                  << "не укладывается в золото";
        QTest::newRow("nothing reaches the minimums") << Worn({}) << ""
                                                      << "" << false << "8"
                                                      << "не достигает заданных минимумов";
        QTest::newRow("a level that is no number") << Worn({}) << "-"
                                                   << "" << false << ""
                                                   << "Уровень — целое число";
        QTest::newRow("a minimum that is no number") << Worn({}) << ""
                                                     << "" << false << "-"
                                                     << "Минимум «Атака, не меньше» — целое число";
    }

    void staysOpenAndSaysWhyWhenNothingIsHandedBack()
    {
        QFETCH(TWorn, worn);
        QFETCH(QString, level);
        QFETCH(QString, gold);
        QFETCH(bool, lock);
        QFETCH(QString, minAttack);
        QFETCH(QString, says);
        TWorn result;
        const int code = Run(worn, SexMan, &result, [&](TBestForm *dialog) {
            Fill(dialog, level, gold, lock);
            QTest::keyClicks(dialog->MinimumEdit(0), minAttack);
            QTest::keyClick(Find<QLineEdit>(*dialog, "edGold"), Qt::Key_Return);
            QVERIFY(Answered(dialog));
            QVERIFY(dialog->isVisible());
            const QString text = Find<QLabel>(*dialog, "lbResult")->text();
            QVERIFY2(text.contains(says), qPrintable(text));
            // Whatever was listed, the worn outfit cannot be put on again.
            QVERIFY(!Find<QPushButton>(*dialog, "btWear")->isEnabled());
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QCOMPARE(code, int(QDialog::Rejected));
        QCOMPARE(result, EmptyWorn());
    }

    // Six lines of details, bold headings and all, show whole: none is cut at the pane's foot,
    // in the dialog's own font and in others the system may give it (in DejaVu Sans at 13 and
    // 14 pixels, say, a text line stands a pixel taller than the font's line spacing, and a
    // pane of six line spacings cut the last line in half).
    void detailsPaneShowsSixWholeLines()
    {
        TBestForm form(nullptr);
        form.Prepare(FItems, Sets, Worn({}), SexMan, 5);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *details = Find<QTextBrowser>(form, "mmDetails");
        details->setHtml(QStringLiteral("<b>Надеть:</b> Шлем героя, Ёлка<br>").repeated(5) +
                         QStringLiteral("<b>Снять:</b> Кольцо силы; Удача: +1"));
        QStringList cut;
        const auto whole = [&](const QString &font) {
            if (details->document()->size().height() > details->viewport()->height())
                cut << QStringLiteral("%1: %2 > %3")
                           .arg(font)
                           .arg(details->document()->size().height())
                           .arg(details->viewport()->height());
        };
        whole(QStringLiteral("the dialog's"));
        for (const QString &family : {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif")})
            for (const int pixels : {9, 10, 13, 14, 19}) {
                QFont font(family);
                font.setPixelSize(pixels);
                form.setFont(font);
                QApplication::processEvents();
                whole(QStringLiteral("%1 %2 px").arg(family).arg(pixels));
            }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    // The empty outfit would score 0 and read as the best there is; the dialog says instead that
    // there is nothing to choose from.
    void aFindQueryThatMarksNothingIsSaidAndNotSearched()
    {
        const std::vector<std::int32_t> none;
        TWorn result;
        const int code = Run(
            Worn({}), SexMan, &result,
            [&](TBestForm *dialog) {
                Find<QCheckBox>(*dialog, "cbxFound")->setChecked(true);
                QTest::mouseClick(Find<QPushButton>(*dialog, "btOK"), Qt::LeftButton);
                QVERIFY(!dialog->Searching());
                const QString text = Find<QLabel>(*dialog, "lbResult")->text();
                QVERIFY2(text.startsWith(QStringLiteral("Строка поиска не отмечает ни одного артефакта")),
                         qPrintable(text));
                QCOMPARE(Find<QTreeWidget>(*dialog, "lvResults")->topLevelItemCount(), 0);
                QVERIFY(!Find<QPushButton>(*dialog, "btWear")->isEnabled());
                QTest::keyClick(dialog, Qt::Key_Escape);
            },
            &none);
        QCOMPARE(code, int(QDialog::Rejected));
    }

    // At most 100 gold of purchases: with the hero's helmet owned it comes free, and the
    // defence ring and the boots fit the rest; owning nothing, the helmet is out of reach.
    void purchasesCountOnlyWhatIsNotOwned()
    {
        for (const bool helmetOwned : {true, false}) {
            TBestForm form(nullptr);
            form.Prepare(FItems, Sets, Worn({}), SexMan, 5);
            const std::vector<bool> owned{false, false, helmetOwned};
            form.OfferOwned(owned);
            Watch().ExpectDialog([](QDialog *d) {
                QTest::keyClicks(Find<QLineEdit>(*d, "edSpend"), QStringLiteral("100"));
                QTest::keyClick(Find<QLineEdit>(*d, "edSpend"), Qt::Key_Return);
                QVERIFY(Answered(static_cast<TBestForm *>(d)));
                d->reject();
            });
            form.exec();
            TBestQuery query;
            query.Top = 5;
            query.Spend = 100;
            query.Owned = owned;
            QCOMPARE(form.Outfits(), FindBestOutfits(FItems, Sets, query).Outfits);
            QCOMPARE(form.Outfits().front().Worn,
                     helmetOwned ? Worn({{1, 1}, {2, 2}, {8, 4}}) : Worn({{1, 1}, {8, 4}}));
        }
    }

    void keyboardPutsOnTheRunnerUpAsOneUndoStep();
    void keyboardSetConstraintLockAndCapAskWhatTheCoreAnswers();
    void levelTableShowsTheCoresRowsAndPutsOnALevel();
    void aLongSearchStopsAndTheDialogAnswers_data();
    void aLongSearchStopsAndTheDialogAnswers();
};

// A player with the keyboard only: a weight and a minimum typed, the search started with Enter,
// the second outfit chosen with the arrow and put on with Enter; the main window wears it, and
// one undo brings back what was worn.
void BestFormTest::keyboardPutsOnTheRunnerUpAsOneUndoStep()
{
    TArtifact heroHelm = Item("Шлем героя", 2, 300, 0, 3, 1);
    heroHelm.ImagePath = "Images\\h1.jpg";
    TArtifact helm = Item("Шлем", 2, 100, 0, 2, 1);
    helm.ImagePath = "Images\\h2.jpg";
    TArtifact boots = Item("Сапоги удачи", 8, 50, 4, 1, 1);
    boots.ImagePath = "Images\\b1.jpg";
    WriteSampleData(
        Folder(), {{{Cp1251("Шлемы"), "helm.dat", {{heroHelm, helm}}}, {Cp1251("Обувь"), "boots.dat", {{boots}}}}, {}});
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ClickThumbnail(form, 0);
    const TWorn before = Worn({{2, 0}});
    QCOMPARE(form.Worn(), before);

    // Attack weighs 2, luck at least 1: the hero's helmet with the boots (7), then the plain
    // helmet with them (5), then the boots alone (1).
    Watch().ExpectDialog([](QDialog *d) {
        auto *dialog = static_cast<TBestForm *>(d);
        QApplication::setActiveWindow(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        for (int tabs = 0; tabs < 40 && QApplication::focusWidget() != dialog->WeightEdit(0); ++tabs)
            Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog->WeightEdit(0));
        Key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
        Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog->MinimumEdit(0));
        // Each stat's row: the weight, the minimum, the cap.
        for (int i = 0; i < 12; ++i)
            Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog->MinimumEdit(4));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        Key(Qt::Key_Return);
        QVERIFY(Answered(dialog));
        const auto *list = Find<QTreeWidget>(*dialog, "lvResults");
        QCOMPARE(list->topLevelItemCount(), 3);
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("7"));
        QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("5"));
        QCOMPARE(list->topLevelItem(1)->text(2), QStringLiteral("150"));
        Key(Qt::Key_Down);
        const QString details = Find<QTextBrowser>(*dialog, "mmDetails")->toPlainText();
        QVERIFY2(details.contains(QStringLiteral("Надеть: Шлем, Сапоги удачи")), qPrintable(details));
        QVERIFY2(details.contains(QStringLiteral("Снять: Шлем героя")), qPrintable(details));
        Key(Qt::Key_Return);
    });
    QTest::keyClick(&form, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(Watch().DialogsStillExpected(), 0);
    QCOMPARE(form.Worn(), Worn({{2, 1}, {8, 2}}));
    QCOMPARE(form.TotalEdit(4)->text(), QStringLiteral("1"));
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form.Worn(), before);
}

// By keyboard only: the attack capped at 1, the hunter's set asked with at least two pieces, the
// worn defence ring locked; the list is the core's answer to the same query. Each condition
// changes the outfit: without the set the hero's helmet, without the cap the attack ring beside
// the locked one (the cap makes them tie, and the smaller overshoot wins), without the lock the
// attack ring twice.
void BestFormTest::keyboardSetConstraintLockAndCapAskWhatTheCoreAnswers()
{
    const std::vector<TArtifact> items = HunterCatalogue();
    const TWorn worn = Worn({{0, 1}, {3, 6}});
    TBestForm form(nullptr);
    form.Prepare(items, HunterSets, worn, SexMan, 1);
    QVERIFY(form.SetEdit(1));
    QVERIFY(form.LockBox(0) && form.LockBox(3) && !form.LockBox(1));
    Watch().ExpectDialog([&](QDialog *d) {
        auto *dialog = static_cast<TBestForm *>(d);
        QApplication::setActiveWindow(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QVERIFY(TabTo(dialog->CapEdit(0)));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        QVERIFY(TabTo(dialog->SetEdit(1)));
        Key(Qt::Key_Down);
        QCOMPARE(dialog->SetEdit(1)->currentText(), QStringLiteral("не меньше 2"));
        QVERIFY(TabTo(dialog->LockBox(0)));
        Key(Qt::Key_Space);
        QVERIFY(dialog->LockBox(0)->isChecked());
        Key(Qt::Key_Return);
        QVERIFY(Answered(dialog));

        TBestQuery query;
        query.Top = 5;
        query.Cap[0] = 1;
        query.SetAtLeast[1] = 2;
        query.Locks = {1};
        const TBestOutfits core = FindBestOutfits(items, HunterSets, query);
        QCOMPARE(core.Error, TBestError::None);
        QCOMPARE(dialog->Outfits(), core.Outfits);
        QCOMPARE(dialog->Outfits().front().Worn, Worn({{0, 1}, {1, 1}, {2, 3}, {3, 6}, {8, 4}}));
        Key(Qt::Key_Return);
    });
    QCOMPARE(form.exec(), int(QDialog::Accepted));
    QCOMPARE(form.Result(), Worn({{0, 1}, {1, 1}, {2, 3}, {3, 6}, {8, 4}}));
}

// Levels 1 to 6 with attack at least 2: none at level 1, the attack ring from 2, the hero's
// helmet from 5; the rows are the core's, each says what changes from the one before, and Enter
// puts on the chosen level's outfit.
void BestFormTest::levelTableShowsTheCoresRowsAndPutsOnALevel()
{
    TWorn result;
    const int code = Run(Worn({}), SexMan, &result, [&](TBestForm *dialog) {
        QApplication::setActiveWindow(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QVERIFY(TabTo(dialog->MinimumEdit(0)));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
        QVERIFY(TabTo(Find<QLineEdit>(*dialog, "edLevelFrom")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        Key(Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("6"));
        QVERIFY(TabTo(Find<QPushButton>(*dialog, "btLevels")));
        Key(Qt::Key_Space);
        QVERIFY(dialog->Searching());
        QVERIFY(Answered(dialog));

        TBestQuery query;
        query.Top = 5;
        query.Minimum[0] = 2;
        const std::vector<TLevelRow> core = FindBestByLevel(FItems, Sets, query, 1, 6);
        const std::vector<TLevelRow> &shown = dialog->LevelRows();
        QCOMPARE(shown.size(), core.size());
        for (std::size_t k = 0; k < core.size(); ++k) {
            QCOMPARE(shown[k].Level, core[k].Level);
            QCOMPARE(shown[k].Best.Error, core[k].Best.Error);
            QCOMPARE(shown[k].Best.Outfits, core[k].Best.Outfits);
        }
        const auto *table = Find<QTreeWidget>(*dialog, "lvLevels");
        QVERIFY(table->isVisible());
        QVERIFY(!Find<QTreeWidget>(*dialog, "lvResults")->isVisible());
        QStringList changes;
        for (int k = 0; k < table->topLevelItemCount(); ++k)
            changes << table->topLevelItem(k)->text(0) + QLatin1Char(' ') + table->topLevelItem(k)->text(3);
        QCOMPARE(changes, QStringList({QStringLiteral("1 нет комплекта: ничего не достигает минимумов"),
                                       QStringLiteral("2 надеть: Кольцо атаки, Кольцо атаки, Сапоги"),
                                       QStringLiteral("3 как на уровне 2"), QStringLiteral("4 как на уровне 3"),
                                       QStringLiteral("5 надеть: Шлем героя"), QStringLiteral("6 как на уровне 5")}));
        QCOMPARE(QApplication::focusWidget(), table);
        // Level 1 has nothing to put on; level 5 does.
        QVERIFY(!Find<QPushButton>(*dialog, "btWear")->isEnabled());
        for (int k = 0; k < 4; ++k)
            Key(Qt::Key_Down);
        QVERIFY(Find<QPushButton>(*dialog, "btWear")->isEnabled());
        Key(Qt::Key_Return);
    });
    QCOMPARE(code, int(QDialog::Accepted));
    QCOMPARE(result, Worn({{0, 0}, {1, 0}, {2, 2}, {8, 4}}));
}

void BestFormTest::aLongSearchStopsAndTheDialogAnswers_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("byLevel");
    QTest::newRow("Esc") << 0 << false;
    QTest::newRow("Отмена") << 1 << false;
    QTest::newRow("the window closed") << 2 << false;
    QTest::newRow("Esc, by level") << 0 << true;
}

// Stopped mid-way, the search leaves the dialog as it was before it started, and nothing goes
// on; closed mid-way, the dialog goes and its thread with it.
void BestFormTest::aLongSearchStopsAndTheDialogAnswers()
{
    QFETCH(int, how);
    QFETCH(bool, byLevel);
    const std::vector<TArtifact> items = LongSearchCatalogue(600);
    const std::vector<TSetBonus> noSets;
    TWorn result;
    QElapsedTimer closed;
    {
        TBestForm form(nullptr);
        form.Prepare(items, noSets, Worn({}), SexMan, 1);
        Watch().ExpectDialog([how, byLevel](QDialog *d) {
            auto *dialog = static_cast<TBestForm *>(d);
            for (std::size_t i = 1; i < StatCount; ++i)
                dialog->WeightEdit(i)->setValue(0);
            QTest::keyClicks(Find<QLineEdit>(*dialog, "edGold"), QStringLiteral("250000"));
            if (byLevel)
                QTest::mouseClick(Find<QPushButton>(*dialog, "btLevels"), Qt::LeftButton);
            else
                QTest::keyClick(Find<QLineEdit>(*dialog, "edGold"), Qt::Key_Return);
            QVERIFY(dialog->Searching());
            QVERIFY(Find<QProgressBar>(*dialog, "pbSearch")->isVisible());
            QVERIFY(!Find<QPushButton>(*dialog, "btOK")->isEnabled());
            // The window's own loop turns meanwhile: a timer comes round while the search runs.
            bool turned = false;
            QTimer::singleShot(50, dialog, [dialog, &turned] { turned = dialog->Searching(); });
            QTRY_VERIFY(turned);
            if (how == 2) {
                dialog->close();
                return;
            }
            if (how == 0)
                Key(Qt::Key_Escape);
            else
                QTest::mouseClick(Find<QPushButton>(*dialog, "btCancel"), Qt::LeftButton);
            QVERIFY(!dialog->Searching());
            QVERIFY(dialog->isVisible());
            QVERIFY(Find<QPushButton>(*dialog, "btOK")->isEnabled());
            QVERIFY(!Find<QProgressBar>(*dialog, "pbSearch")->isVisible());
            QCOMPARE(Find<QLabel>(*dialog, "lbResult")->text(), QStringLiteral("Поиск остановлен."));
            // Long enough for the stopped search to end: its answer never shows.
            QTest::qWait(300);
            QCOMPARE(Find<QTreeWidget>(*dialog, "lvResults")->topLevelItemCount(), 0);
            QCOMPARE(Find<QTreeWidget>(*dialog, "lvLevels")->topLevelItemCount(), 0);
            QVERIFY(!Find<QPushButton>(*dialog, "btWear")->isEnabled());
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QCOMPARE(form.exec(), int(QDialog::Rejected));
        result = form.Result();
        closed.start();
    }
    QCOMPARE(result, EmptyWorn());
    qInfo("the dialog and its search's thread gone %lld ms after it closed", static_cast<long long>(closed.elapsed()));
}

const TRegisterTest<BestFormTest> RegisterBestFormTest("BestFormTest");

#include "BestFormTest.moc"
