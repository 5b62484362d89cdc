// The contest's summary: each band's contacts, points and ODX as its EDI claims them, and the total; the
// window under the Band menu read cell by cell on a contest of three bands, following new contacts, the
// band shown and the language.
#include "EntryKeys.h"
#include "MainWindowFixture.h"

#include "app/ui/BandControls.h"
#include "app/ui/TForm1.h"
#include "contest/Locator.h"
#include "i18n/BandTexts.h"
#include "log/LogRows.h"
#include "stats/BandSummary.h"
#include "stats/ui/BandSummaryWindow.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>
#include <QtTest>

namespace {

QStringList row(const QString& call, const QString& locator, const QString& qrb, const QString& points,
                const QString& dupe = {})
{
    return {"1", "260606", "1410", call, "SSB", "59", "001", "59", "001", locator, qrb, points, dupe, ""};
}

// The band log `name` of the fixture's contest on `band`, with these rows.
void writeBandLog(MainWindowFixture& f, const QString& name, const QString& band, const QStringList& rows)
{
    QStringList lines = MainWindowFixture::contestSettings(f.path(name));
    lines.replaceInStrings(QStringLiteral("PBand=144 MHz"), QStringLiteral("PBand=") + band);
    f.writeFile(name, lines + QStringList{QStringLiteral("StartLog")} + rows + QStringList{QStringLiteral("EndLog")});
}

// The table as the operator reads it: a line of cells per row.
QList<QStringList> cells(QTableWidget& table)
{
    QList<QStringList> lines;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList line;
        for (int c = 0; c < table.columnCount(); ++c)
            line << (table.item(r, c) ? table.item(r, c)->text() : QString());
        lines << line;
    }
    return lines;
}

QStringList heads(QTableWidget& table)
{
    QStringList out;
    for (int c = 0; c < table.columnCount(); ++c)
        out << table.horizontalHeaderItem(c)->text();
    return out;
}

QString km(const QString& locator)
{
    return QString::number(ContactQrb(QStringLiteral("KN24EK"), locator));
}

QString points(const QString& locator)
{
    return QString::number(ContactQrb(QStringLiteral("KN24EK"), locator) + 1);
}

} // namespace

class TestBandSummary : public QObject
{
    Q_OBJECT
private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    // A band's claimed figures: every row counts (a dupe with its 0 points), an empty log none; the ODX is
    // the first row with the greatest QRB; a cell that is no number counts nothing.
    void figuresOfOneBand()
    {
        LogRows rows;
        rows.setDataRows({row("QX1AA", "KN34AA", "141", "142"), row("QX2BB", "JN88EF", "900", "901"),
                          row("QX1AA", "KN34AA", "141", "0", "D"), row("QX3CC", "JN88EE", "900", "901"),
                          row("QX4DD", "KN05PS", "x", "?")});
        const BandSummaryLine line = BandSummary::ofBand({QStringLiteral("144 MHz"), &rows});
        QCOMPARE(line.band, QStringLiteral("144 MHz"));
        QCOMPARE(line.contacts, 5);
        QCOMPARE(line.points, qint64(142 + 901 + 901));
        QVERIFY(line.odx);
        QCOMPARE(line.odx->call, QStringLiteral("QX2BB"));
        QCOMPARE(line.odx->km, 900);

        LogRows empty;
        const BandSummaryLine none = BandSummary::ofBand({QStringLiteral("432 MHz"), &empty});
        QCOMPARE(none.contacts, 0);
        QCOMPARE(none.points, qint64(0));
        QVERIFY(!none.odx);
    }

    // The total: contacts and points added (64 bits: a long log of a large multiplier does not wrap), the
    // farthest ODX of the bands, the earlier band's on a tie.
    void totalOfTheBands()
    {
        LogRows a;
        a.setDataRows({row("QX1AA", "KN34AA", "300", "3000000000")});
        LogRows b;
        b.setDataRows({row("QX2BB", "JN88EF", "300", "3000000000"), row("QX3CC", "KN05PS", "100", "101")});
        LogRows c;
        const BandSummary summary(
            {{QStringLiteral("144 MHz"), &a}, {QStringLiteral("432 MHz"), &b}, {QStringLiteral("1,3 GHz"), &c}});
        QCOMPARE(summary.bands().size(), 3);
        QCOMPARE(summary.bands()[1].contacts, 2);
        QCOMPARE(summary.total().contacts, 3);
        QCOMPARE(summary.total().points, qint64(6000000101));
        QVERIFY(summary.total().odx);
        QCOMPARE(summary.total().odx->call, QStringLiteral("QX1AA"));
        QVERIFY(summary.total().band.isEmpty());
        QVERIFY(!BandSummary({}).total().odx);
    }

    // The window on three bands, read cell by cell; a contact logged on the band shown and a switch of band
    // are followed while it is open.
    void windowOfThreeBands()
    {
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,"),
                    QStringLiteral("2,260606,1411,QX2BB,SSB,59,002,59,002,JN88EF,900,900,,"),
                    QStringLiteral("3,260606,1412,QX1AA,SSB,59,003,59,003,KN34AA,141,0,D,")});
        writeBandLog(f, QStringLiteral("b432.log"), QStringLiteral("432 MHz"),
                     {QStringLiteral("1,260606,1420,QX1AA,SSB,59,001,59,004,KN34AA,141,141,,")});
        writeBandLog(f, QStringLiteral("b1296.log"), QStringLiteral("1,3 GHz"), {});
        TForm1& w = f.start();
        QAction* item = w.findChild<QAction*>(QStringLiteral("BandSummary1"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("Summary of every band"));
        QVERIFY(w.findChild<QMenu*>(QStringLiteral("Banda1"))->actions().contains(item));
        item->trigger();
        BandSummaryWindow* window = w.bandControls().summaryWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Summary of the contest's bands"));
        QTableWidget& table = window->table();
        QCOMPARE(heads(table), (QStringList{"Band", "Contacts", "Points", "ODX"}));
        const QString odx144 = QStringLiteral("QX2BB  JN88EF  %1 km").arg(km("JN88EF"));
        const QString odx432 = QStringLiteral("QX1AA  KN34AA  %1 km").arg(km("KN34AA"));
        const qint64 points144 = points("KN34AA").toLongLong() + points("JN88EF").toLongLong();
        const qint64 points432 = points("KN34AA").toLongLong();
        QCOMPARE(cells(table), (QList<QStringList>{
                                   {"144 MHz", "3", QString::number(points144), odx144},
                                   {"432 MHz", "1", QString::number(points432), odx432},
                                   {"1,3 GHz", "0", "0", ""},
                                   {"Total", "4", QString::number(points144 + points432), odx144},
                               }));
        QVERIFY(table.item(3, 0)->font().bold());

        // a contact on 144 MHz, then one on 1,3 GHz after a switch by key
        logContact(w, QStringLiteral("QX5EE"), QStringLiteral("5"), QStringLiteral("KN34AB"));
        QTRY_COMPARE(table.item(0, 1)->text(), QStringLiteral("4"));
        QTest::keyClick(w.ui().call, Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(w.ui().band->currentText(), QStringLiteral("1,3 GHz"));
        logContact(w, QStringLiteral("QX6FF"), QStringLiteral("6"), QStringLiteral("KN05PS"));
        QTRY_COMPARE(table.item(2, 1)->text(), QStringLiteral("1"));
        QCOMPARE(table.item(0, 1)->text(), QStringLiteral("4")); // 144 MHz as it was left
        QCOMPARE(table.item(2, 3)->text(), QStringLiteral("QX6FF  KN05PS  %1 km").arg(km("KN05PS")));
        QCOMPARE(table.item(3, 1)->text(), QStringLiteral("6"));
        QCOMPARE(f.platform.errors, QStringList());
    }

    // The window's texts in the three languages, the figures unchanged.
    void windowInEveryLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("heads");
        QTest::addColumn<QString>("total");
        QTest::newRow("Romanian") << int(Language::Romanian) << "Sumarul benzilor concursului"
                                  << QStringList{"Banda", "Legaturi", "Puncte", "ODX"} << "Total";
        QTest::newRow("Czech") << int(Language::Czech) << QStringLiteral("Souhrn pásem závodu")
                               << QStringList{QStringLiteral("Pásmo"), QStringLiteral("Spojení"), "Body", "ODX"}
                               << "Celkem";
        QTest::newRow("English") << int(Language::English) << "Summary of the contest's bands"
                                 << QStringList{"Band", "Contacts", "Points", "ODX"} << "Total";
    }

    void windowInEveryLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QStringList, heads);
        QFETCH(QString, total);
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,")});
        writeBandLog(f, QStringLiteral("b432.log"), QStringLiteral("432 MHz"), {});
        TForm1& w = f.start();
        QAction* item = w.findChild<QAction*>(QStringLiteral("BandSummary1"));
        item->trigger();
        BandSummaryWindow* window = w.bandControls().summaryWindow();
        switch (Language(language)) {
        case Language::Romanian:
            w.Romana1Click();
            break;
        case Language::Czech:
            w.Ceha1Click();
            break;
        default:
            w.Engleza1Click();
            break;
        }
        QCOMPARE(item->text(), BandCaption(Language(language), BandText::Summary));
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(::heads(window->table()), heads);
        QCOMPARE(window->table().item(2, 0)->text(), total);
        QCOMPARE(window->table().item(2, 1)->text(), QStringLiteral("1"));
    }

    // A one-band contest has its summary too: the band and the total.
    void oneBandContest()
    {
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,")});
        TForm1& w = f.start();
        w.findChild<QAction*>(QStringLiteral("BandSummary1"))->trigger();
        QTableWidget& table = w.bandControls().summaryWindow()->table();
        QCOMPARE(table.rowCount(), 2);
        QCOMPARE(table.item(0, 0)->text(), QStringLiteral("144 MHz"));
        QCOMPARE(table.item(0, 2)->text(), points("KN34AA"));
        QCOMPARE(table.item(1, 2)->text(), points("KN34AA"));
    }
};

QTEST_MAIN(TestBandSummary)
#include "tst_bandsummary.moc"
