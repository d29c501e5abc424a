// The player's own artifacts in the window: marked by Insert and by the menu, shown on the
// thumbnails and in the hints, found by the find bar, kept in their list across a restart, and a
// list that can't be read told once and left as it was.

#include "support/GuiFixture.h"
#include "windows/FindBar.h"
#include "windows/Image.h"
#include "windows/MainUnit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace outfitter::test {

namespace {

// Sample data: 0 Шлем, 1 Колпак, 2 Венец (helmets) | 3..5 Кольцо 1..3.
const std::vector<bool> NoneOwned(6, false);

void Press(TMainForm &form, QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QApplication::setActiveWindow(&form);
    if (!QTest::qWaitForWindowActive(&form))
        qFatal("the main window is not active");
    target->setFocus();
    QTest::keyClick(target, key, modifiers);
}

// The thumbnail's grid with the keyboard on its cell.
TThumbnailGrid *FocusOn(TMainForm &form, int index)
{
    const TThumbnail thumbnail = Thumbnail(form, index);
    auto *grid = const_cast<TThumbnailGrid *>(thumbnail.Grid());
    grid->setFocus();
    grid->SetFocusCell(thumbnail.Cell());
    return grid;
}

void Trigger(TMainForm &form, const QString &text)
{
    for (QAction *action : form.OutfitMenu()->actions())
        if (action->text() == text) {
            action->trigger();
            return;
        }
    qFatal("no command %s", qPrintable(text));
}

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class OwnedTest : public TGuiTest {
    Q_OBJECT

private:
    QString ListPath() const { return QDir::current().absoluteFilePath(QStringLiteral("settings/owned/list.json")); }

    // The main window on the sample data, its list kept at ListPath(): as the program starts.
    std::unique_ptr<TMainForm> Open()
    {
        WriteSampleData(Folder(), SampleData());
        auto form = ShowMainForm();
        form->KeepOwnedIn(ListPath());
        return form;
    }

private slots:
    void marksComeBackAfterARestart()
    {
        {
            auto form = Open();
            QCOMPARE(form->Owned(), NoneOwned); // no list yet: nothing to tell
            TThumbnailGrid *grid = FocusOn(*form, 0);
            const QImage before = grid->grab().toImage();
            Press(*form, grid, Qt::Key_Insert);
            QVERIFY(form->IsOwned(0));
            // The mark lies in the cell's top-left corner, and nowhere else.
            const QImage after = grid->grab().toImage();
            const QRect cell = grid->Geometry(grid->FocusCell());
            QVERIFY(before.copy(QRect(cell.topLeft(), QSize(16, 16))) !=
                    after.copy(QRect(cell.topLeft(), QSize(16, 16))));
            QCOMPARE(before.copy(cell.adjusted(17, 17, 0, 0)), after.copy(cell.adjusted(17, 17, 0, 0)));
            QVERIFY(form->ThumbnailToolTip(0).contains(QStringLiteral("Есть у меня")));
            QVERIFY(!form->ThumbnailToolTip(1).contains(QStringLiteral("Есть у меня")));
            QCOMPARE(grid->Name(grid->FocusCell()), QStringLiteral("Шлем, есть у меня"));

            // The crown put on and marked with all that is worn; Insert on its slot takes the
            // mark off and puts it back.
            ClickThumbnail(*form, 2);
            Trigger(*form, QStringLiteral("Отметить надетое как моё"));
            QVERIFY(form->IsOwned(2));
            Press(*form, form->SlotImage(2), Qt::Key_Insert);
            QVERIFY(!form->IsOwned(2));
            Press(*form, form->SlotImage(2), Qt::Key_Insert);
            QVERIFY(form->IsOwned(2));
            QVERIFY(form->SlotToolTip(2).contains(QStringLiteral("Есть у меня")));
            QCOMPARE(form->SlotImage(2)->accessibleName(), QStringLiteral("Шлем: Венец, есть у меня"));
            // The marks are no part of the outfit: undo takes the crown off and leaves them.
            Trigger(*form, QStringLiteral("Отменить"));
            QCOMPARE(form->Worn()[2], -1);
            QVERIFY(form->IsOwned(2));

            TFindBar *bar = form->FindBar();
            bar->Open();
            bar->QueryEdit()->setText(QStringLiteral("чужое кольцо"));
            QCOMPARE(bar->Found().Matches, (std::vector<std::int32_t>{3, 4, 5}));
            bar->QueryEdit()->setText(QStringLiteral("моё"));
            QCOMPARE(bar->Found().Matches, (std::vector<std::int32_t>{0, 2}));
            // An open bar follows a mark.
            Press(*form, FocusOn(*form, 4), Qt::Key_Insert);
            QCOMPARE(bar->Found().Matches, (std::vector<std::int32_t>{0, 2, 4}));
        }
        {
            auto form = Open();
            QCOMPARE(form->Owned(), (std::vector<bool>{true, false, true, false, true, false}));

            // "Мои артефакты…" lists them with their pages; the first two rows go.
            QStringList rows;
            Watch().ExpectDialog([&rows](QDialog *dialog) {
                auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("lvOwned"));
                for (int i = 0; i < list->topLevelItemCount(); ++i)
                    rows << list->topLevelItem(i)->text(0) + QLatin1Char('/') + list->topLevelItem(i)->text(1);
                list->topLevelItem(0)->setSelected(true);
                list->topLevelItem(1)->setSelected(true);
                dialog->findChild<QPushButton *>(QStringLiteral("btRemove"))->click();
                dialog->findChild<QPushButton *>(QStringLiteral("btOK"))->click();
            });
            Trigger(*form, QStringLiteral("Мои артефакты…"));
            QCOMPARE(rows, QStringList({"Шлем/Шлемы", "Венец/Шлемы", "Кольцо 2/Кольца"}));
            QCOMPARE(form->Owned(), (std::vector<bool>{false, false, false, false, true, false}));

            // "Убрать все", then "Отмена": nothing changes.
            Watch().ExpectDialog([](QDialog *dialog) {
                dialog->findChild<QPushButton *>(QStringLiteral("btClear"))->click();
                dialog->findChild<QPushButton *>(QStringLiteral("btCancel"))->click();
            });
            Trigger(*form, QStringLiteral("Мои артефакты…"));
            QVERIFY(form->IsOwned(4));
        }
        auto form = Open();
        QCOMPARE(form->Owned(), (std::vector<bool>{false, false, false, false, true, false}));
    }

    void aListThatCannotBeReadIsToldOnceAndLeftAsItWas_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("told");
        QTest::newRow("damaged") << QByteArray("{\"outfitter\": \"owned\", \"version\": 1, \"items\": [{\"index\": 0")
                                 << QStringLiteral("Список моих артефактов «%1» повреждён.");
        QTest::newRow("later") << QByteArray("{\"outfitter\": \"owned\", \"version\": 2, \"items\": []}")
                               << QStringLiteral("Список моих артефактов «%1» записан более новой версией программы");
        QTest::newRow("foreign") << QByteArray("[\"Шлем\"]")
                                 << QStringLiteral("Файл «%1» — не список моих артефактов.");
    }

    void aListThatCannotBeReadIsToldOnceAndLeftAsItWas()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, told);
        QDir().mkpath(QFileInfo(ListPath()).absolutePath());
        {
            QFile file(ListPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        Watch().ExpectBox();
        auto form = Open();
        QCOMPARE(Watch().Boxes().size(), std::size_t(1));
        const QString text = Watch().Boxes()[0].Text;
        QVERIFY2(text.startsWith(told.arg(QDir::toNativeSeparators(ListPath()))), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("без отметок «моё»")), qPrintable(text));
        QCOMPARE(form->Owned(), NoneOwned);

        // A mark works for this run and is written nowhere.
        Press(*form, FocusOn(*form, 1), Qt::Key_Insert);
        QVERIFY(form->IsOwned(1));
        Trigger(*form, QStringLiteral("Отметить надетое как моё"));
        QCOMPARE(Bytes(ListPath()), bytes);
        QCOMPARE(QDir(QFileInfo(ListPath()).absolutePath()).entryList(QDir::Files), QStringList({"list.json"}));
    }
};

const TRegisterTest<OwnedTest> RegisterOwnedTest("OwnedTest");

} // namespace outfitter::test

#include "OwnedTest.moc"
