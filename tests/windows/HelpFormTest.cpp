// The help button when the desktop cannot open Readme.txt: the text shows in the program's own
// read-only window, decoded as UTF-8 or, failing that, as Windows-1251.

#include "support/GuiFixture.h"
#include "windows/HelpUnit.h"
#include "windows/MainUnit.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace outfitter::test {
namespace {

// Stands in for the desktop's opener: records what it was asked to open and answers opens.
struct TOpenerProbe {
    bool Opens = false;
    QStringList Paths;
};

// Presses "Справка" on a window whose opener is probe; returns the help windows it owns then.
QList<THelpForm *> PressHelp(TMainForm &form, TOpenerProbe &probe)
{
    form.HelpOpener = [&probe](const QString &path) {
        probe.Paths << path;
        return probe.Opens;
    };
    QTest::mouseClick(Find<QPushButton>(form, "btHelp"), Qt::LeftButton);
    return form.findChildren<THelpForm *>();
}

class HelpFormTest : public TGuiTest {
    Q_OBJECT

private slots:
    void textShowsInOwnWindowWhenNoProgramOpensIt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTF-8") << QByteArray("Справка\nвторая строка") << QStringLiteral("Справка\nвторая строка");
        QTest::newRow("UTF-8 with a byte-order mark and CR LF")
            << QByteArray("\xEF\xBB\xBFСправка\r\nвторая") << QStringLiteral("Справка\nвторая");
        // "Справка" in Windows-1251: no valid UTF-8 sequence.
        QTest::newRow("Windows-1251") << QByteArray("\xD1\xEF\xF0\xE0\xE2\xEA\xE0\r\n") << QStringLiteral("Справка\n");
        QTest::newRow("ASCII") << QByteArray("Help") << QStringLiteral("Help");
    }

    void textShowsInOwnWindowWhenNoProgramOpensIt()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        Folder().Write("Readme.txt", bytes.toStdString());
        WriteSampleData(Folder(), SampleData());
        TMainForm form;
        TOpenerProbe probe;
        const QList<THelpForm *> windows = PressHelp(form, probe);
        QCOMPARE(probe.Paths, QStringList({QDir::current().absoluteFilePath(QStringLiteral("Readme.txt"))}));
        QCOMPARE(windows.size(), 1);
        THelpForm *help = windows.first();
        QVERIFY(help->isVisible());
        QVERIFY(help->isWindow());
        QCOMPARE(help->Text(), shown);
        auto *memo = help->findChild<QPlainTextEdit *>(QStringLiteral("mmHelp"));
        QVERIFY(memo && memo->isReadOnly());
    }

    void secondPressReusesTheWindowWithTheTextReadAgain()
    {
        Folder().Write("Readme.txt", "first");
        WriteSampleData(Folder(), SampleData());
        TMainForm form;
        TOpenerProbe probe;
        PressHelp(form, probe);
        Folder().Write("Readme.txt", "second");
        const QList<THelpForm *> windows = PressHelp(form, probe);
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows.first()->Text(), QStringLiteral("second"));
    }

    void nothingOfOursShowsWhenTheOpenerSucceedsOrTheFileIsMissing()
    {
        WriteSampleData(Folder(), SampleData());
        TMainForm form;
        TOpenerProbe probe;
        QVERIFY(PressHelp(form, probe).isEmpty());
        QVERIFY(probe.Paths.isEmpty());

        Folder().Write("Readme.txt", "help");
        probe.Opens = true;
        QVERIFY(PressHelp(form, probe).isEmpty());
        QCOMPARE(probe.Paths.size(), 1);
    }
};

const TRegisterTest<HelpFormTest> RegisterHelpFormTest("HelpFormTest");

} // namespace
} // namespace outfitter::test

#include "HelpFormTest.moc"
