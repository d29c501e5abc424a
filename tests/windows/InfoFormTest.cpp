#include "picture/JpegLoader.h"
#include "support/FixtureWriter.h"
#include "support/GuiFixture.h"
#include "windows/InfoUnit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace outfitter;
using namespace outfitter::test;

namespace {

// An artifact whose full picture (red) and thumbnail (blue) both exist in the working folder.
TArtifact Pictured(const TTempFolder &folder, const std::string &name = "Sword")
{
    TArtifact a = MakeArtifact(Cp1251(name), 6, "Arts\\sword.jpg");
    folder.Write(a.ImagePath, TinyJpeg(40, 30, 220, 20, 20));
    folder.Write(ThumbnailPath(a), TinyJpeg(8, 8, 20, 20, 220));
    return a;
}

QString Text(const QWidget &form, const char *name)
{
    const QString n = QLatin1String(name);
    if (auto *label = form.findChild<QLabel *>(n))
        return label->text();
    if (auto *edit = form.findChild<QLineEdit *>(n))
        return edit->text();
    if (auto *memo = form.findChild<QPlainTextEdit *>(n))
        return memo->toPlainText();
    return QStringLiteral("<no control %1>").arg(n);
}

} // namespace

class InfoFormTest : public TGuiTest {
    Q_OBJECT

private:
    QWidget FOwner;

private slots:
    void initTestCase()
    {
        FOwner.setGeometry(50, 40, 700, 560);
        FOwner.show();
    }

    void showsEveryField()
    {
        TArtifact a = Pictured(Folder(), "Меч судьбы");
        a.Durability = 40;
        a.Level = 12;
        a.Description = Cp1251("Старый меч");
        a.Other = "FONLY";
        a.Cost = {100, 11, 22, 33, 44, 55, 66};
        a.Repair = 9;
        a.Bonus = {3, -2, 0, 7, 1, 12, -5};
        TInfoForm form(&FOwner);
        form.ShowArtifact(a);

        QCOMPARE(Text(form, "lbName"), QStringLiteral("Меч судьбы"));
        QCOMPARE(Text(form, "edDurability"), QStringLiteral("40"));
        QCOMPARE(Text(form, "edLevel"), QStringLiteral("12"));
        QCOMPARE(Text(form, "mmDescr"), QStringLiteral("Старый меч\n"));
        QCOMPARE(Text(form, "edOther"), QStringLiteral("FONLY"));
        QCOMPARE(Text(form, "lbRepair"), QStringLiteral("9"));
        // (100 + 33 x 180 + 198 x 360) x 0.35 / 40 = 676.55
        QCOMPARE(Text(form, "lbOneCombat"), QStringLiteral("677"));

        // The labels stand in another order than the resources; each shows its own.
        const char *resources[] = {"lbGold", "lbWood", "lbOre", "lbMercury", "lbSulphur", "lbCrystal", "lbGem"};
        const char *stats[] = {"edAttack", "edDefense", "edPower", "edKnowledge", "edLuck", "edMorale", "edIni"};
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(form.ResourceLabel(i), form.findChild<QLabel *>(QLatin1String(resources[i])));
            QCOMPARE(Text(form, resources[i]), QString::number(a.Cost[i]));
            QCOMPARE(form.BonusEdit(i), form.findChild<QLineEdit *>(QLatin1String(stats[i])));
            QCOMPARE(Text(form, stats[i]), QString::number(a.Bonus[i]));
        }
        QCOMPARE(Text(form, "edDefense"), QStringLiteral("-2"));
        for (int outside : {-1, 7}) {
            QVERIFY(!form.ResourceLabel(outside));
            QVERIFY(!form.BonusEdit(outside));
        }

        // The full picture, not the thumbnail, stretched over the whole image.
        const QPixmap picture = form.findChild<QLabel *>(QStringLiteral("imgArt"))->pixmap();
        QCOMPARE(picture.size(), QSize(200, 200));
        const QColor middle = picture.toImage().pixelColor(100, 100);
        QVERIFY2(middle.red() > 180 && middle.blue() < 60, qPrintable(middle.name()));
    }

    void goldFallsBackToRepairWhenGoldCostIsZero_data()
    {
        QTest::addColumn<int>("gold");
        QTest::addColumn<int>("wood");
        QTest::addColumn<int>("repair");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nothing at all") << 0 << 0 << 0 << "0";
        QTest::newRow("repair 3") << 0 << 0 << 3 << "8";
        QTest::newRow("repair 4") << 0 << 0 << 4 << "10";
        QTest::newRow("repair 5") << 0 << 0 << 5 << "12";
        QTest::newRow("wood price does not stop it") << 0 << 2 << 5 << "12";
        QTest::newRow("a gold price wins") << 100 << 0 << 5 << "100";
        QTest::newRow("a negative gold price is kept") << -4 << 0 << 5 << "-4";
    }

    void goldFallsBackToRepairWhenGoldCostIsZero()
    {
        QFETCH(int, gold);
        QFETCH(int, wood);
        QFETCH(int, repair);
        QFETCH(QString, shown);
        TArtifact a = Pictured(Folder());
        a.Cost[0] = gold;
        a.Cost[1] = wood;
        a.Repair = repair;
        TInfoForm form(&FOwner);
        form.ShowArtifact(a);
        QCOMPARE(Text(form, "lbGold"), shown);
        QCOMPARE(Text(form, "lbWood"), QString::number(wood));
        QCOMPARE(Text(form, "lbRepair"), QString::number(repair));
    }

    void combatCostOnlyWithDurability_data()
    {
        QTest::addColumn<int>("gold");
        QTest::addColumn<int>("repair");
        QTest::addColumn<int>("durability");
        QTest::addColumn<QString>("shown");
        QTest::newRow("durability 0") << 500 << 0 << 0 << "0";
        QTest::newRow("exact half goes up to even") << 90 << 0 << 1 << "32";
        QTest::newRow("priced by the repair") << 0 << 3 << 1 << "3";
        QTest::newRow("negative durability") << 30 << 0 << -7 << "-2";
    }

    void combatCostOnlyWithDurability()
    {
        QFETCH(int, gold);
        QFETCH(int, repair);
        QFETCH(int, durability);
        QFETCH(QString, shown);
        TArtifact a = Pictured(Folder());
        a.Cost[0] = gold;
        a.Repair = repair;
        a.Durability = durability;
        TInfoForm form(&FOwner);
        form.ShowArtifact(a);
        QCOMPARE(Text(form, "lbOneCombat"), shown);
        QCOMPARE(Text(form, "edDurability"), QString::number(durability));
    }

    void descriptionKeepsItsLines_data()
    {
        QTest::addColumn<QByteArray>("description");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QByteArray("") << QStringList{"", ""};
        QTest::newRow("CR LF") << QByteArray("one\r\ntwo") << QStringList{"one", "two", ""};
        QTest::newRow("LF") << QByteArray("one\ntwo") << QStringList{"one", "two", ""};
        QTest::newRow("lone CR") << QByteArray("one\rtwo") << QStringList{"one", "two", ""};
        QTest::newRow("blank line kept") << QByteArray("one\r\n\r\ntwo\r\n") << QStringList{"one", "", "two", "", ""};
    }

    void descriptionKeepsItsLines()
    {
        QFETCH(QByteArray, description);
        QFETCH(QStringList, lines);
        TArtifact a = Pictured(Folder());
        a.Description = description.toStdString();
        TInfoForm form(&FOwner);
        form.ShowArtifact(a);
        const auto *memo = form.findChild<QPlainTextEdit *>(QStringLiteral("mmDescr"));
        QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')), lines);
        QCOMPARE(memo->blockCount(), lines.size());
    }

    void enterClosesThroughOkAndEscapeDoesNot()
    {
        TInfoForm form(&FOwner);
        form.ShowArtifact(Pictured(Folder()));
        Watch().ExpectDialog([this](QWidget *dialog) {
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("btOK"));
            QCOMPARE(QApplication::focusWidget(), ok);
            QVERIFY(ok->isDefault());
            const QPoint offset = dialog->geometry().center() - FOwner.geometry().center();
            QVERIFY2(offset.manhattanLength() <= 2, "not centred on the owner");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(dialog->isVisible());
            // Enter from a read-only field further down the tab order still reaches "ПОНЯЛ".
            auto *other = dialog->findChild<QLineEdit *>(QStringLiteral("edOther"));
            other->setFocus();
            QTest::keyClick(other, Qt::Key_Return);
        });
        QCOMPARE(form.exec(), 1);
    }

    void badPictureThrowsItsError_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // The name as the data gives it, backslash and all.
        QTest::newRow("missing") << QByteArray() << R"(^Cannot open file Arts\\none\.jpg$)";
        QTest::newRow("not a JPEG") << QByteArray("plain text, no picture") << R"(^JPEG error #\d+$)";
    }

    void badPictureThrowsItsError()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        TArtifact a = MakeArtifact("Ring", 0, "Arts\\none.jpg");
        if (!bytes.isEmpty())
            Folder().Write(a.ImagePath, bytes.toStdString());
        TInfoForm form(&FOwner);
        try {
            form.ShowArtifact(a);
            QFAIL("no error");
        } catch (const EPictureError &e) {
            QVERIFY2(QRegularExpression(message).match(QString::fromLatin1(e.what())).hasMatch(), e.what());
        }
    }
};

const TRegisterTest<InfoFormTest> RegisterInfoFormTest("InfoFormTest");

#include "InfoFormTest.moc"
