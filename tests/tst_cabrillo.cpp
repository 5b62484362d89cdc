#include "contest/Scoring.h"
#include "export/CabrilloBuilder.h"
#include "export/EdiBuilder.h"
#include "log/LogRows.h"
#include "storage/IniStore.h"
#include "storage/LogFile.h"
#include "storage/TextFile.h"

#include <QFile>
#include <QtTest>

namespace {

// Opened without text mode, so CR LF stays as stored. An unreadable file ends the whole run at
// once instead of comparing against nothing.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

} // namespace

class TestCabrillo : public QObject
{
    Q_OBJECT

private slots:
    // Each label has two results that need not agree: 144 MHz is "144" as a frequency but "2M" as
    // a category, while from 432 MHz up both are the same.
    void bands_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("category");
        QTest::newRow("50 MHz") << "50 MHz" << "50" << "6M";
        QTest::newRow("70 MHz") << "70 MHz" << "70" << "4M";
        QTest::newRow("144 MHz") << "144 MHz" << "144" << "2M";
        QTest::newRow("432 MHz") << "432 MHz" << "432" << "432";
        QTest::newRow("1,3 GHz") << "1,3 GHz" << "1.2G" << "1.2G";
        QTest::newRow("2,3 GHz") << "2,3 GHz" << "2.3G" << "2.3G";
        QTest::newRow("3,4 GHz") << "3,4 GHz" << "3.4G" << "3.4G";
        QTest::newRow("5,7 GHz") << "5,7 GHz" << "5.7G" << "5.7G";
        QTest::newRow("10 GHz") << "10 GHz" << "10G" << "10G";
        QTest::newRow("24 GHz") << "24 GHz" << "24G" << "24G";
        QTest::newRow("47 GHz") << "47 GHz" << "47G" << "47G";
        // From here the number in the label differs from the one in the code (76 gives 75G, 248
        // gives 241G), so the code cannot be derived from the label's text.
        QTest::newRow("76 GHz") << "76 GHz" << "75G" << "75G";
        QTest::newRow("120 GHz") << "120 GHz" << "122G" << "122G";
        QTest::newRow("144 GHz") << "144 GHz" << "134G" << "134G";
        QTest::newRow("248 GHz") << "248 GHz" << "241G" << "241G";
        // An unknown label gives empty strings, not a nearby band.
        QTest::newRow("outside the table") << "145 MHz" << "" << "";
    }
    void bands()
    {
        QFETCH(QString, label);
        QFETCH(QString, frequency);
        QFETCH(QString, category);
        QCOMPARE(CabrilloFrequency(label), frequency);
        QCOMPARE(CabrilloCategoryBand(label), category);
    }

    void modes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("code");
        QTest::newRow("SSB") << "SSB" << "PH";
        QTest::newRow("CW") << "CW" << "CW";
        QTest::newRow("FM") << "FM" << "FM";
        QTest::newRow("DIGI") << "DIGI" << "DG";
        QTest::newRow("other") << "AM" << "";
        QTest::newRow("SSB sent, CW received") << "SSB/CW" << "PH";
        QTest::newRow("CW sent, SSB received") << "CW/SSB" << "CW";
    }
    void modes()
    {
        QFETCH(QString, mode);
        QFETCH(QString, code);
        QCOMPARE(CabrilloMode(mode), code);
    }

    void golden_data()
    {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("golden");
        QTest::newRow("contest: mixed modes") << "edi/contest.log" << "cabrillo/contest.cbr";
        QTest::newRow("every header line, one mode") << "cabrillo/station.log" << "cabrillo/station.cbr";
    }
    void golden()
    {
        QFETCH(QString, log);
        QFETCH(QString, golden);
        const LogFileContent content = ReadLogFile(QStringLiteral(TEST_DATA_DIR "/") + log);
        IniStore settings = IniStore(QString()).detachedCopy();
        settings.replaceLines(content.header, content.encoding);
        LogRows grid;
        FillGridFromLog(grid, content);
        // Points and totals are worked out again and not taken from the log, so the golden files
        // depend on the scoring rules too.
        RecomputePoints(grid, settings);
        RecomputeClaimedTotals(grid, settings);
        // Compared after conversion to ANSI, so encoding and line ends count as well as the words.
        QCOMPARE(TextFile::toAnsi(BuildCabrilloText(grid, settings)),
                 readBytes(QStringLiteral(TEST_DATA_DIR "/") + golden));
    }

    void claimedScoreIsTheEdiTotal_data()
    {
        QTest::addColumn<QString>("log");
        QTest::newRow("contest") << "edi/contest.log";
        QTest::newRow("station") << "cabrillo/station.log";
        QTest::newRow("empty") << "edi/empty.log";
    }
    void claimedScoreIsTheEdiTotal()
    {
        // As loaded (totals as the file holds them) and as opened (points and totals recomputed).
        QFETCH(QString, log);
        const LogFileContent content = ReadLogFile(QStringLiteral(TEST_DATA_DIR "/") + log);
        for (const bool opened : {false, true}) {
            IniStore settings = IniStore(QString()).detachedCopy();
            settings.replaceLines(content.header, content.encoding);
            LogRows grid;
            FillGridFromLog(grid, content);
            if (opened) {
                RecomputePoints(grid, settings);
                RecomputeClaimedTotals(grid, settings);
            }
            QString claimed;
            for (const QString& line : BuildEdiText(grid, settings).split(QStringLiteral("\r\n")))
                if (line.startsWith(QLatin1String("CToSc=")))
                    claimed = line.mid(6);
            const QString cabrillo = BuildCabrilloText(grid, settings);
            if (claimed.isEmpty())
                QVERIFY(!cabrillo.contains(QLatin1String("CLAIMED-SCORE")));
            else
                QVERIFY2(cabrillo.contains(QStringLiteral("\r\nCLAIMED-SCORE: %1\r\n").arg(claimed)), qPrintable(cabrillo));
        }
    }

    void emptyLogAndLineBreaksInValues()
    {
        IniStore settings = IniStore(QString()).detachedCopy();
        settings.replaceLines({"[EDI]", "PCall=YO3ABC", "TName=CUPA", "RAdr1=Str. Lunga 1"});
        LogRows grid;
        const QString text = BuildCabrilloText(grid, settings);
        QVERIFY(text.startsWith(QLatin1String("START-OF-LOG: 3.0\r\nCALLSIGN: YO3ABC\r\nCONTEST: CUPA\r\n")));
        // Without contacts there is no QSO line and also no mode to name, so the CATEGORY-MODE
        // line is left out altogether.
        QVERIFY(!text.contains(QLatin1String("QSO:")));
        QVERIFY(!text.contains(QLatin1String("CATEGORY-MODE")));
        QVERIFY(text.endsWith(QLatin1String("\r\nEND-OF-LOG:\r\n")));
    }
};

QTEST_GUILESS_MAIN(TestCabrillo)
#include "tst_cabrillo.moc"
