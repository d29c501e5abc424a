// The program's one argument, the data folder: it becomes the working folder, or a message
// says why it cannot and the working folder stays as it was.

#include "support/GuiFixture.h"
#include "windows/Application.h"

#include <QDir>
#include <QTest>

namespace outfitter::test {
namespace {

class DataFolderTest : public TGuiTest {
    Q_OBJECT

private slots:
    void enteringTheDataFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message"); // empty: entered
        QTest::newRow("a folder") << "data" << QString();
        QTest::newRow("a folder with a Cyrillic name") << "Данные" << QString();
        QTest::newRow("a missing folder")
            << "nowhere" << QStringLiteral("Не удаётся открыть папку данных «nowhere»: такой папки нет.");
        QTest::newRow("a file") << "Gearlist.dat"
                                << QStringLiteral("Не удаётся открыть папку данных «Gearlist.dat»: это не папка.");
    }

    void enteringTheDataFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        Folder().Write("Gearlist.dat", "");
        Folder().Write("data/Gearlist.dat", "");
        Folder().Write("Данные/Gearlist.dat", "");
        const QString before = QDir::currentPath();

        QCOMPARE(EnterDataFolder(name), message);
        if (message.isEmpty())
            QCOMPARE(QDir::currentPath(), QDir(before).absoluteFilePath(name));
        else
            QCOMPARE(QDir::currentPath(), before);
    }
};

const TRegisterTest<DataFolderTest> RegisterDataFolderTest("DataFolderTest");

} // namespace
} // namespace outfitter::test

#include "DataFolderTest.moc"
