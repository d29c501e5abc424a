// What the program remembers between runs, through the keeper the program gives its main window:
// read back from the file it writes, hostile files ignored whole, wrong values ignored alone.
// The restart itself (the window at the new size, by the program's own restart and at the next
// start) is zoom-test.sh's, under X11.

#include "windows/Preferences.h"

#include "support/GuiFixture.h"
#include "support/OutfitFixture.h"
#include "windows/BestUnit.h"
#include "windows/MainUnit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSpinBox>
#include <QTest>

#include <memory>
#include <optional>

namespace outfitter::test {

class PreferencesTest : public TGuiTest {
    Q_OBJECT

private:
    QString Path() const { return QDir::current().absoluteFilePath(QStringLiteral("settings/outfitter.ini")); }

    void Write(const QByteArray &bytes)
    {
        QDir().mkpath(QStringLiteral("settings"));
        QFile file(Path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The main window on the sample data with a keeper over the file, the program running at
    // zoom running.
    std::unique_ptr<TMainForm> Keep(int running = 100)
    {
        WriteSampleData(Folder(), SampleData());
        auto form = ShowMainForm(TShow::Exposed);
        new TPreferencesKeeper(form.get(), LoadPreferences(Path()), Path(), running);
        return form;
    }

    static QAction *Action(TMainForm &form, const char *name)
    {
        auto *action = form.findChild<QAction *>(QLatin1String(name));
        if (!action)
            qFatal("no action %s", name);
        return action;
    }

private slots:
    void keptValuesComeBack()
    {
        {
            auto form = Keep();
            QVERIFY(form->CompareWorn());
            Action(*form, "actCompareWorn")->trigger();
            SetOutfitFolder(form.get(), QDir::currentPath());
            Watch().ExpectDialog([](QDialog *dialog) {
                dialog->findChild<QSpinBox *>(QStringLiteral("edWeightLuck"))->setValue(7);
                dialog->findChild<QLineEdit *>(QStringLiteral("edMinMorale"))->setText(QStringLiteral("3"));
                dialog->findChild<QCheckBox *>(QStringLiteral("cbxSets"))->setChecked(false);
                dialog->reject();
            });
            for (QAction *action : form->OutfitMenu()->actions())
                if (action->text().startsWith(QStringLiteral("Подобрать")))
                    action->trigger();
        }
        const TPreferences kept = LoadPreferences(Path());
        QCOMPARE(kept.CompareWorn, false);
        QCOMPARE(kept.OutfitFolder, QDir::currentPath());
        QCOMPARE(kept.BestDialog.value(QStringLiteral("edWeightLuck")), QStringLiteral("7"));
        QCOMPARE(kept.BestDialog.value(QStringLiteral("edMinMorale")), QStringLiteral("3"));
        QCOMPARE(kept.BestDialog.value(QStringLiteral("cbxSets")), QStringLiteral("false"));
        QVERIFY(!kept.BestDialog.contains(QStringLiteral("cbxFound")));

        // The next start: the switch off again, the dialog as it was left.
        auto form = Keep();
        QVERIFY(!form->CompareWorn());
        QVERIFY(!Action(*form, "actCompareWorn")->isChecked());
        QCOMPARE(OutfitFolder(form.get()), QDir::currentPath());
        int luck = 0;
        QString morale;
        bool sets = true;
        TBestForm best(form.get());
        Watch().ExpectDialog([&](QDialog *dialog) {
            luck = dialog->findChild<QSpinBox *>(QStringLiteral("edWeightLuck"))->value();
            morale = dialog->findChild<QLineEdit *>(QStringLiteral("edMinMorale"))->text();
            sets = dialog->findChild<QCheckBox *>(QStringLiteral("cbxSets"))->isChecked();
            dialog->reject();
        });
        best.exec();
        QCOMPARE(luck, 7);
        QCOMPARE(morale, QStringLiteral("3"));
        QVERIFY(!sets);
    }

    // A cap and a set's choice come back by the set's number; a lock belongs to the outfit it
    // was set on and does not.
    void capsAndSetChoicesComeBackAndLocksDoNot()
    {
        TArtifact helm = MakeArtifact(Cp1251("Шлем охотника"), 2);
        helm.SetIndex = 3;
        TArtifact boots = MakeArtifact(Cp1251("Сапоги охотника"), 8);
        boots.SetIndex = 3;
        const std::vector<TArtifact> items{helm, boots};
        const std::vector<TSetBonus> sets;
        const TWorn worn = Worn({{2, 0}});
        auto form = Keep();
        {
            TBestForm best(form.get());
            best.Prepare(items, sets, worn, SexMan, 1);
            Watch().ExpectDialog([](QDialog *d) {
                auto *dialog = static_cast<TBestForm *>(d);
                dialog->CapEdit(5)->setText(QStringLiteral("4"));
                dialog->SetEdit(3)->setCurrentIndex(dialog->SetEdit(3)->findText(QStringLiteral("никакой")));
                dialog->LockBox(2)->setChecked(true);
                dialog->reject();
            });
            best.exec();
        }
        const TPreferences kept = LoadPreferences(Path());
        QCOMPARE(kept.BestDialog.value(QStringLiteral("edCapMorale")), QStringLiteral("4"));
        QCOMPARE(kept.BestDialog.value(QStringLiteral("cbxSet3")), QStringLiteral("-1"));
        QVERIFY(!kept.BestDialog.contains(QStringLiteral("cbxLock2")));

        TBestForm best(form.get());
        best.Prepare(items, sets, worn, SexMan, 1);
        Watch().ExpectDialog([](QDialog *d) {
            auto *dialog = static_cast<TBestForm *>(d);
            QCOMPARE(dialog->CapEdit(5)->text(), QStringLiteral("4"));
            QCOMPARE(dialog->SetEdit(3)->currentText(), QStringLiteral("никакой"));
            QVERIFY(!dialog->LockBox(2)->isChecked());
            dialog->reject();
        });
        best.exec();
    }

    void zoomThatDoesNotFitFallsBack_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("menu") << false;
        QTest::newRow("Ctrl+=") << true;
    }

    // The offscreen screen is 800x600: the window fits at 100 % only. (A zoom that fits, kept
    // and honoured at the next start, is zoom-test.sh's on a larger screen.)
    void zoomThatDoesNotFitFallsBack()
    {
        QFETCH(bool, byKey);
        auto form = Keep();
        QVERIFY(Action(*form, "actZoom100")->isChecked());
        Watch().ExpectBox();
        if (byKey)
            QTest::keyClick(form.get(), Qt::Key_Equal, Qt::ControlModifier);
        else
            Action(*form, "actZoom200")->trigger();
        QCOMPARE(Watch().Boxes().size(), std::size_t{1});
        QCOMPARE(Watch().Boxes()[0].Text,
                 QStringLiteral("При масштабе %1 % окно не поместится на экране. Выбран масштаб 100 %.\n"
                                "Окно уже показано в этом масштабе.")
                     .arg(byKey ? 125 : 200));
        QCOMPARE(LoadPreferences(Path()).Zoom, 100);
        QVERIFY(Action(*form, "actZoom100")->isChecked());
    }

    // A zoom other than the running one is offered at once. "Позже" keeps it for the next start;
    // "Перезапустить сейчас" asks main to start the window again, and the window that takes its
    // place takes up the outfit and the page as its first state: nothing to undo back to the
    // undressed hero.
    void aNewZoomRestartsTheWindowWithTheOutfit()
    {
        WriteSampleData(Folder(), SampleData());
        std::optional<TWindowState> handed;
        {
            auto form = ShowMainForm(TShow::Exposed);
            // Running at 125 %, the 800x600 offscreen screen takes 100 and 125 %.
            auto *keeper = new TPreferencesKeeper(form.get(), LoadPreferences(Path()), Path(), 125);
            keeper->Restart = [&] { handed = form->WindowState(); };
            ClickThumbnail(*form, 0); // the helmet
            form->BaseEdit(0)->setText(QStringLiteral("12"));
            Find<TPageControl>(*form, "pctlGearlist")->SetActivePageIndex(1);
            // "Позже", the question's escape.
            Watch().ExpectBox([](QMessageBox *question) { QTest::keyClick(question, Qt::Key_Escape); });
            Action(*form, "actZoom100")->trigger();
            QVERIFY(!handed);
            QCOMPARE(LoadPreferences(Path()).Zoom, 100);
            // Ctrl+- asks for 100 % again; the question is answered with its default, the restart.
            Watch().ExpectBox();
            QApplication::setActiveWindow(form.get()); // the question took it
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
            QTest::keyClick(form.get(), Qt::Key_Minus, Qt::ControlModifier);
            QVERIFY(handed);
            QCOMPARE(Watch().Boxes().size(), std::size_t{2});
            QCOMPARE(Watch().Boxes()[1].Text,
                     QStringLiteral("Масштаб 100 % вступит в силу после перезапуска окна. Надетый комплект, раса, "
                                    "пол и базовые параметры сохранятся; история отмены начнётся заново."));
        }
        auto form = ShowMainForm();
        form->TakeUpWindowState(*handed);
        QCOMPARE(form->OutfitState(), handed->Outfit);
        QCOMPARE(form->Worn()[2], 0);
        QCOMPARE(form->BaseEdit(0)->text(), QStringLiteral("12"));
        QCOMPARE(Find<TPageControl>(*form, "pctlGearlist")->ActivePageIndex(), 1);
        QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->OutfitState(), handed->Outfit);
    }

    void hostileFilesGiveTheDefaults_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("binary") << QByteArray("[window]\nzoom=150\n\0\xff\xfe", 20);
        QTest::newRow("huge") << QByteArray("[window]\nzoom=150\n") + QByteArray(200 * 1024, '#');
        QTest::newRow("wrong types") << QByteArray("[window]\nzoom=150, 175\ncompareWorn=1\n"
                                                   "[files]\noutfitFolder=relative/folder\n"
                                                   "[best]\nedWeightLuck=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x1)\n"
                                                   "bad%20name=1\nedMinMorale=" +
                                                   QByteArray(100, '9') + "\n");
        QTest::newRow("values off the steps") << QByteArray("[window]\nzoom=130\ncompareWorn=yes\n");
        QTest::newRow("no INI at all") << QByteArray("zoom: 150\n{\"window\": []}\n");
    }

    void hostileFilesGiveTheDefaults()
    {
        QFETCH(QByteArray, bytes);
        Write(bytes);
        const TPreferences read = LoadPreferences(Path());
        QCOMPARE(read.Zoom, 100);
        QCOMPARE(read.CompareWorn, true);
        QVERIFY(read.OutfitFolder.isEmpty());
        QVERIFY2(read.BestDialog.isEmpty(), qPrintable(read.BestDialog.keys().join(QLatin1Char(' '))));
        // And the next write replaces the file with a sound one.
        TPreferences chosen;
        chosen.Zoom = 175;
        QVERIFY(SavePreferences(chosen, Path()));
        QCOMPARE(LoadPreferences(Path()).Zoom, 175);
    }

    void aFolderInPlaceOfTheFileStaysAndIsIgnored()
    {
        QVERIFY(QDir().mkpath(Path()));
        QCOMPARE(LoadPreferences(Path()).Zoom, 100);
        TPreferences chosen;
        chosen.Zoom = 150;
        QVERIFY(!SavePreferences(chosen, Path()));
        QVERIFY(!ForgetPreferences(Path()));
        QVERIFY(QFileInfo(Path()).isDir());
        auto form = Keep(); // and the window starts
        QVERIFY(form->isVisible());
    }

    void forgottenPreferencesAreTheDefaults()
    {
        TPreferences chosen;
        chosen.Zoom = 150;
        chosen.CompareWorn = false;
        QVERIFY(SavePreferences(chosen, Path()));
        QVERIFY(ForgetPreferences(Path()));
        QVERIFY(!QFile::exists(Path()));
        QCOMPARE(LoadPreferences(Path()).Zoom, 100);
        QVERIFY(ForgetPreferences(Path())); // nothing there: nothing to forget
    }
};

const TRegisterTest<PreferencesTest> RegisterPreferencesTest("PreferencesTest");

} // namespace outfitter::test

#include "PreferencesTest.moc"
