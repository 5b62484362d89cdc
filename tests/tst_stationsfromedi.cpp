// Known stations from other logs: the stations and locators of EDI and N1MM+ call-history files into
// call.txt and EXCHQTH.txt, through the core class, the command line and the Log menu.
#include "EntryKeys.h"
#include "MainWindowFixture.h"
#include "app/ui/TForm1.h"
#include "export/KnownStationsImport.h"
#include "i18n/ImportMessages.h"
#include "storage/FileWriter.h"
#include "storage/OperationError.h"
#include "storage/TextFile.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

// An EDI file of another logger: three stations, one worked twice, one with its QTH as exchange.
const QByteArray kEdi = "[REG1TEST;1]\r\nTName=Test\r\nTDate=20260606;20260606\r\nPCall=OK1XYZ\r\nPWWLo=JN79AA\r\n"
                        "PBand=144 MHz\r\n[QSORecords;4]\r\n"
                        "260606;1405;OK2AB;1;59;001;59;011;;JN89VQ;150;;;;\r\n"
                        "260606;1410;OK1ABC;2;599;002;599;023;;JN69QS;77;;;;\r\n"
                        "260606;1420;YO2XYZ;2;599;003;599;012;Cluj;KN36AA;800;;;;\r\n"
                        "260606;1430;OK2AB;1;59;004;59;013;;JN89VQ;0;;;;D\r\n";

// An N1MM+ call-history file: a comment, the column order, comma lines.
const QByteArray kCallHistory = "# made by hand\r\n!!Order!!,Call,Name,Loc1,Exch1\r\n"
                                "OK2AB,Petr,JN89VQ,\r\nDL1QQ,Hans,JO50AB,Berlin\r\nF5ZZZ,Jean,,\r\n";

} // namespace

class TestStationsFromEdi : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_count = 0;

    QString folder()
    {
        const QString path = m_dir.filePath(QStringLiteral("f%1").arg(++m_count));
        QDir().mkpath(path);
        return path + u'/';
    }

private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    void addsSameAndDiffering()
    {
        const QString dir = folder();
        writeBytes(dir + "call.txt", "OK1ABC=JN69QT\r\nOK2AB=JN89VQ\r\n");
        writeBytes(dir + "EXCHQTH.txt", "YO2XYZ=Arad\r\n");
        writeBytes(dir + "in.edi", kEdi);
        KnownStationsImport import(dir + "call.txt", dir + "EXCHQTH.txt");
        import.readFile(dir + "in.edi");
        const KnownStationsSummary s = import.apply();
        QCOMPARE(s.added, 1);     // YO2XYZ
        QCOMPARE(s.same, 2);      // OK2AB twice
        QCOMPARE(s.differing, 1); // OK1ABC: the list's line is kept
        QCOMPARE(s.qthAdded, 0);
        QCOMPARE(s.qthDiffering, 1);
        QCOMPARE(s.differences, (QStringList{dir + "in.edi, line 9: OK1ABC JN69QS, call.txt has JN69QT",
                                             dir + "in.edi, line 10: YO2XYZ Cluj, EXCHQTH.txt has Arad"}));
        QCOMPARE(readBytes(dir + "call.txt"), QByteArray("OK1ABC=JN69QT\r\nOK2AB=JN89VQ\r\nYO2XYZ=KN36AA\r\n"));
        QCOMPARE(readBytes(dir + "EXCHQTH.txt"), QByteArray("YO2XYZ=Arad\r\n"));
        // Done again, everything is the same and nothing is written.
        KnownStationsImport again(dir + "call.txt", dir + "EXCHQTH.txt");
        again.readFile(dir + "in.edi");
        const KnownStationsSummary t = again.apply();
        QCOMPARE(t.added, 0);
        QCOMPARE(t.same, 3);
        QCOMPARE(t.differing, 1);
    }

    void exchangesWhereTheListIsThere()
    {
        const QString dir = folder();
        writeBytes(dir + "call.txt", "");
        writeBytes(dir + "in.edi", kEdi);
        KnownStationsImport withoutQth(dir + "call.txt", dir + "EXCHQTH.txt");
        withoutQth.readFile(dir + "in.edi");
        QVERIFY(!withoutQth.apply().qthListPresent);
        QVERIFY(!QFile::exists(dir + "EXCHQTH.txt"));
        writeBytes(dir + "EXCHQTH.txt", "");
        KnownStationsImport withQth(dir + "call.txt", dir + "EXCHQTH.txt");
        withQth.readFile(dir + "in.edi");
        const KnownStationsSummary s = withQth.apply();
        QCOMPARE(s.qthAdded, 1);
        QCOMPARE(readBytes(dir + "EXCHQTH.txt"), QByteArray("YO2XYZ=Cluj\r\n"));
    }

    void callHistoryFile()
    {
        const QString dir = folder();
        writeBytes(dir + "call.txt", "OK2AB=JN89VQ\r\n");
        writeBytes(dir + "EXCHQTH.txt", "");
        writeBytes(dir + "VHF.txt", kCallHistory);
        KnownStationsImport import(dir + "call.txt", dir + "EXCHQTH.txt");
        import.readFile(dir + "VHF.txt");
        const KnownStationsSummary s = import.apply();
        QCOMPARE(s.added, 1);
        QCOMPARE(s.same, 1);
        QCOMPARE(s.withoutLocator, 1); // F5ZZZ
        QCOMPARE(readBytes(dir + "call.txt"), QByteArray("DL1QQ=JO50AB\r\nOK2AB=JN89VQ\r\n"));
        QCOMPARE(readBytes(dir + "EXCHQTH.txt"), QByteArray("DL1QQ=Berlin\r\n"));
        QVERIFY(KnownStationsImport::summaryText(s).startsWith(
            QStringLiteral("call.txt: 1 added, 1 same, 0 differing (kept as they are)\nEXCHQTH.txt: 1 added")));
    }

    void aRefusedFileAddsNothing()
    {
        const QString dir = folder();
        writeBytes(dir + "call.txt", "OK2AB=JN89VQ\r\n");
        writeBytes(dir + "in.edi", kEdi);
        writeBytes(dir + "bad.edi", QByteArray(kEdi).replace("260606;1410", "260631;1410"));
        KnownStationsImport import(dir + "call.txt", dir + "EXCHQTH.txt");
        import.readFile(dir + "in.edi");
        QVERIFY_THROWS_EXCEPTION(OperationError, import.readFile(dir + "bad.edi"));
        QCOMPARE(readBytes(dir + "call.txt"), QByteArray("OK2AB=JN89VQ\r\n"));
    }

    void commandLine()
    {
        const QString dir = folder();
        writeBytes(dir + "call.txt", "OK1ABC=JN69QT\r\n");
        writeBytes(dir + "in.edi", kEdi);
        writeBytes(dir + "VHF.txt", kCallHistory);
        QProcess cli;
        cli.start(QStringLiteral(CLI_PATH), {"stations-from-edi", "--folder", dir, dir + "in.edi", dir + "VHF.txt"});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        const QByteArray out = cli.readAllStandardOutput();
        QVERIFY2(out.startsWith("call.txt: 3 added, 2 same, 1 differing (kept as they are)\n"), out.constData());
        QVERIFY2(out.contains("in.edi, line 9: OK1ABC JN69QS, call.txt has JN69QT\n"), out.constData());
        QCOMPARE(readBytes(dir + "call.txt"),
                 QByteArray("DL1QQ=JO50AB\r\nOK1ABC=JN69QT\r\nOK2AB=JN89VQ\r\nYO2XYZ=KN36AA\r\n"));
        QProcess missing;
        missing.start(QStringLiteral(CLI_PATH), {"stations-from-edi", "--folder", dir});
        QVERIFY(missing.waitForFinished(30000));
        QVERIFY(missing.exitCode() != 0);
    }

    void aContactJustLoggedIsKept()
    {
        // The window's list rewrite of a contact typed a moment before must not undo the stations added.
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,")});
        writeBytes(f.folder() + "call.txt", "");
        TForm1& w = f.start();
        logContact(w, QStringLiteral("QX2BB"), QStringLiteral("7"), QStringLiteral("JN45FL"));
        writeBytes(f.folder() + "in.edi", kEdi);
        f.platform.openAnswers = {f.folder() + "in.edi"};
        w.findChild<QAction*>(QStringLiteral("StationsFromEdi1"))->trigger();
        w.fileWriter().waitForIdle();
        const QByteArray list = readBytes(f.folder() + "call.txt");
        QVERIFY2(list.contains("QX2BB=JN45FL\r\n") && list.contains("OK1ABC=JN69QS\r\n") &&
                     list.contains("YO2XYZ=KN36AA\r\n"),
                 list.constData());
        // And the next contact keeps them too.
        logContact(w, QStringLiteral("QX3CC"), QStringLiteral("8"), QStringLiteral("JN45FM"));
        w.fileWriter().waitForIdle();
        QVERIFY(readBytes(f.folder() + "call.txt").contains("OK1ABC=JN69QS\r\n"));
        QVERIFY(readBytes(f.folder() + "call.txt").contains("QX3CC=JN45FM\r\n"));
    }

    void logMenu_data()
    {
        QTest::addColumn<QString>("languageItem");
        QTest::addColumn<int>("language");
        QTest::newRow("English") << "Engleza1" << int(Language::English);
        QTest::newRow("Romanian") << "Romana1" << int(Language::Romanian);
        QTest::newRow("Czech") << "Ceha1" << int(Language::Czech);
    }
    void logMenu()
    {
        QFETCH(QString, languageItem);
        QFETCH(int, language);
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,")});
        TForm1& w = f.start();
        w.findChild<QAction*>(languageItem)->trigger();
        auto* item = w.findChild<QAction*>(QStringLiteral("StationsFromEdi1"));
        QVERIFY(item);
        const QList<QAction*> actions = w.ui().Log1->actions();
        QCOMPARE(actions.indexOf(item), actions.indexOf(w.findChild<QAction*>(QStringLiteral("WSJTX1"))) + 1);
        QCOMPARE(item->text(), ImportCaption(Language(language), ImportMessage::MenuStationsFromEdi));

        writeBytes(f.folder() + "call.txt", "OK1ABC=JN69QT\r\n");
        writeBytes(f.folder() + "in.edi", kEdi);
        f.platform.openAnswers = {f.folder() + "in.edi"};
        const qsizetype boxes = f.platform.boxes.size();
        item->trigger();
        QTRY_COMPARE(f.platform.boxes.size(), boxes + 1);
        const QString text = f.platform.boxes.last().text;
        QVERIFY2(
            text.startsWith(
                ImportCaption(Language(language), ImportMessage::StationsAdded).arg("call.txt").arg(2).arg(1).arg(1)),
            qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("OK1ABC JN69QS, call.txt has JN69QT")), qPrintable(text));
        QTRY_COMPARE(readBytes(f.folder() + "call.txt"),
                     QByteArray("OK1ABC=JN69QT\r\nOK2AB=JN89VQ\r\nYO2XYZ=KN36AA\r\n"));
    }
};

QTEST_MAIN(TestStationsFromEdi)
#include "tst_stationsfromedi.moc"
