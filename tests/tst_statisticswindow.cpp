// The statistics on a fixture log: the Log menu's item and the window in every language, the figures shown,
// their update after a typed, an imported and a WSJT-X contact, the rate line and the "new square" hint, the
// squares' names under the mouse, the antenna on the rose, the charts drawn and saved, the place kept.
#include "EntryKeys.h"
#include "MainWindowFixture.h"

#include "app/ui/ContactImports.h"
#include "app/WsjtxListener.h"
#include "app/ui/DirectionTools.h"
#include "app/ui/StatisticsWiring.h"
#include "app/ui/TForm1.h"
#include "export/HtmlLogBuilder.h"
#include "log/LogRows.h"
#include "rig/ui/RotatorControl.h"
#include "stats/ContestStatistics.h"
#include "stats/StatisticsTexts.h"
#include "stats/ui/BandBarChart.h"
#include "stats/ui/RoseView.h"
#include "stats/ui/SquareGridView.h"
#include "stats/ui/StatisticsWindow.h"
#include "storage/IniStore.h"

#include <QAction>
#include <QComboBox>
#include <QTemporaryDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QUdpSocket>
#include <QtTest>

namespace {

const QStringList kRows = {
    QStringLiteral("1,260606,1405,YO2ABC,SSB,59,001,59,001,KN05PS,330,330,,"),
    QStringLiteral("2,260606,1410,YO3XYZ,SSB,59,002,59,002,KN34AA,141,141,,"),
    QStringLiteral("3,260606,1415,YO3XYZ,SSB,59,003,59,003,KN34AA,141,0,D,"),
    QStringLiteral("4,260606,1420,OE1AAA,SSB,59,004,59,004,JN88EF,900,900,,"),
};

StatisticsWiring& wiring(TForm1& w)
{
    return *w.findChild<StatisticsWiring*>(QStringLiteral("StatisticsWiring"));
}

StatisticsWindow& openStatistics(TForm1& w)
{
    wiring(w).menuItem()->trigger();
    StatisticsWindow* window = wiring(w).window();
    window->resize(1000, 680);
    QApplication::processEvents();
    QApplication::setActiveWindow(&w); // the operator goes on typing in the main window
    return *window;
}

QString labelText(QWidget& window, const char* name)
{
    auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

int dataRows(TForm1& w)
{
    return w.logRows().isEmptyLog(LogRows::ColDate) ? 0 : w.logRows().rowCount() - 1;
}

int barTotal(const BandBarChart& chart)
{
    int n = 0;
    for (const QVector<int>& band : chart.bars().values)
        for (int v : band)
            n += v;
    return n;
}

// Pixels of `area` that are not the white background.
int drawnPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != 0xffffff)
                ++n;
    return n;
}

QString field(const char* name, const QString& value)
{
    return QStringLiteral("<%1:%2>%3 ").arg(QLatin1String(name)).arg(value.size()).arg(value);
}

// A QSO Logged message as WSJT-X writes it (big-endian QDataStream, Qt 5.4 form).
QByteArray qsoLogged(const QByteArray& call, const QByteArray& grid)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_4);
    const QDateTime on(QDate(2026, 6, 6), QTime(14, 25, 30), Qt::UTC);
    out << quint32(0xadbccbda) << quint32(2) << quint32(5) << QByteArray("WSJT-X");
    out << on.addSecs(75) << call << grid << quint64(144174000) << QByteArray("FT8") << QByteArray("-10")
        << QByteArray("-12") << QByteArray("50") << QByteArray("tnx") << QByteArray("Ion") << on;
    out << QByteArray("QX0ABC") << QByteArray("QX0ABC") << QByteArray("KN24EK") << QByteArray() << QByteArray()
        << QByteArray();
    return bytes;
}

quint16 freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

} // namespace

class TestStatisticsWindow : public QObject
{
    Q_OBJECT
private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    void menuItemAndWindowInEveryLanguage_data();
    void menuItemAndWindowInEveryLanguage();
    void figuresShownForSmallLog();
    void updatedAfterTypedContact();
    void updatedAfterImportedContact();
    void updatedAfterWsjtxContact();
    void rateLineAndNewSquare();
    void hoverNamesSquareAndStations();
    void antennaOnTheRose();
    void chartsDrawnInEveryLanguage_data();
    void chartsDrawnInEveryLanguage();
    void chartsSavedAsPngAndSvg();
    void unwritableExportIsTold();
    void placeKept();
    void htmlLogCarriesStatisticsWhenAsked();
    void severalBandsStackAndChoose();
};

void TestStatisticsWindow::menuItemAndWindowInEveryLanguage_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("language");
    QTest::newRow("Romanian") << "Romana1" << int(Language::Romanian);
    QTest::newRow("English") << "Engleza1" << int(Language::English);
    QTest::newRow("Czech") << "Ceha1" << int(Language::Czech);
}

void TestStatisticsWindow::menuItemAndWindowInEveryLanguage()
{
    QFETCH(QString, item);
    QFETCH(int, language);
    const StatisticsTexts t = StatisticsTextsFor(Language(language));
    MainWindowFixture f;
    f.writeLog(kRows);
    TForm1& w = f.start();
    QAction* statistics = wiring(w).menuItem();
    QCOMPARE(statistics->objectName(), QStringLiteral("Statistics1"));
    // In the Log menu, beside the station map.
    const QList<QAction*> log = w.ui().Log1->actions();
    QCOMPARE(log.indexOf(statistics), log.indexOf(w.directionTools().mapItem()) + 1);
    QVERIFY(!wiring(w).window()); // nothing is built before it is asked for
    w.findChild<QAction*>(item)->trigger();
    QCOMPARE(statistics->text(), t.menuItem);
    StatisticsWindow& window = openStatistics(w);
    QCOMPARE(window.windowTitle(), t.title);
    QVERIFY(window.isWindow());
    QVERIFY(!window.isModal());
    QCOMPARE(labelText(window, "RateTitle"), t.rateTitle);
    QCOMPARE(window.findChild<QPushButton*>("ExportPng")->text(), t.exportPng);
    QCOMPARE(window.hoursChart().chart()->title(), t.hoursTitle);
    QCOMPARE(labelText(window, "SquaresFields"), t.squaresFields.arg(3).arg(2));
    QCOMPARE(wiring(w).rateLine()->text(), t.rateLine.arg(0).arg(4).arg(3));
}

void TestStatisticsWindow::figuresShownForSmallLog()
{
    MainWindowFixture f;
    f.writeLog(kRows);
    TForm1& w = f.start();
    StatisticsWindow& window = openStatistics(w);
    // The clock stands at 14:30 on the contest's first day.
    QCOMPARE(labelText(window, "RateLast10"), QStringLiteral("Last 10 min: 0 (0/h)"));
    QCOMPARE(labelText(window, "RateLast60"), QStringLiteral("Last 60 min: 4/h"));
    QCOMPARE(labelText(window, "RateBest60"), QStringLiteral("Best 60 min: 4 (from 14:05)"));
    // The points and distances as the loaded log holds them (worked out again when it was read).
    qint64 points = 0;
    int km = 0;
    for (int r = 1; r <= 4; ++r) {
        points += w.logRows().cell(r, LogRows::ColPoints).toLongLong();
        km += w.logRows().cell(r, LogRows::ColQrb).toInt();
    }
    QCOMPARE(labelText(window, "Totals"), QStringLiteral("Contacts: 4   Points: %1").arg(points));
    QCOMPARE(labelText(window, "Odx"),
             QStringLiteral("ODX: OE1AAA  JN88EF  %1 km").arg(w.logRows().cell(4, LogRows::ColQrb)));
    QCOMPARE(labelText(window, "AverageKm"), QStringLiteral("Average: %1 km per contact").arg(qRound(km / 4.0)));
    QCOMPARE(labelText(window, "SquaresFields"), QStringLiteral("Squares: 3   Fields: 2"));

    // 24 hours of the one stage, the first holding the four contacts and marked as the current hour.
    const BandBarChart::Bars& hours = window.hoursChart().bars();
    QCOMPARE(hours.categories.size(), 24);
    QCOMPARE(hours.categories.first(), QStringLiteral("14"));
    QCOMPARE(window.hoursChart().axisCategories(), hours.categories);
    QCOMPARE(hours.values.size(), 1);
    QCOMPARE(hours.values[0][0], 4);
    QCOMPARE(hours.line[0], points);
    QCOMPARE(hours.line.size(), 1); // the points' line stops at the hour running now
    QCOMPARE(hours.marked, 0);
    QCOMPARE(barTotal(window.hoursChart()), 4);
    const BandBarChart::Bars& distances = window.distanceChart().bars();
    QVector<int> bins;
    for (int r = 1; r <= 4; ++r) {
        const int bin = w.logRows().cell(r, LogRows::ColQrb).toInt() / 100;
        bins.resize(std::max<qsizetype>(bins.size(), bin + 1));
        ++bins[bin];
    }
    QCOMPARE(distances.categories.size(), bins.size());
    QCOMPARE(distances.categories.value(1), QStringLiteral("100"));
    QCOMPARE(distances.values[0], bins);
    int rose = 0;
    for (int n : window.rose().rose().contacts)
        rose += n;
    QCOMPARE(rose, 4);
    QCOMPARE(window.squares().ownSquare(), QStringLiteral("KN24"));
    QVERIFY(window.squares().cellRect(QStringLiteral("KN05")).isValid());
    QVERIFY(window.squares().cellRect(QStringLiteral("JN88")).isValid());
}

void TestStatisticsWindow::updatedAfterTypedContact()
{
    MainWindowFixture f;
    f.writeLog(kRows);
    TForm1& w = f.start();
    StatisticsWindow& window = openStatistics(w);
    logContact(w, QStringLiteral("yo8kzg"), QStringLiteral("5"), QStringLiteral("kn37kc"));
    QCOMPARE(dataRows(w), 5);
    QTRY_COMPARE(labelText(window, "RateLast10"), QStringLiteral("Last 10 min: 1 (6/h)"));
    QCOMPARE(labelText(window, "RateLast60"), QStringLiteral("Last 60 min: 5/h"));
    QCOMPARE(labelText(window, "SquaresFields"), QStringLiteral("Squares: 4   Fields: 2"));
    QCOMPARE(window.hoursChart().bars().values[0][0], 5);
    QCOMPARE(wiring(w).rateLine()->text(), QStringLiteral("10 min: 1 · 60 min: 5/h · squares 4"));
    // Deleting it takes it out again.
    w.logRows().selectRow(5);
    f.platform.answers << Platform::Yes;
    w.DeleterowALTDEL1Click();
    QTRY_COMPARE(labelText(window, "SquaresFields"), QStringLiteral("Squares: 3   Fields: 2"));
    QCOMPARE(window.hoursChart().bars().values[0][0], 4);
}

void TestStatisticsWindow::updatedAfterImportedContact()
{
    MainWindowFixture f;
    f.writeLog(kRows);
    TForm1& w = f.start();
    StatisticsWindow& window = openStatistics(w);
    f.writeFile(QStringLiteral("in.adi"),
                {QStringLiteral("<eoh>"), field("call", "YO5AAA") + field("gridsquare", "KN16SS") +
                                              field("mode", "FT8") + field("qso_date", "20260606") +
                                              field("time_on", "1425") + field("band", "2m") + "<eor>"});
    f.platform.openAnswers << f.path(QStringLiteral("in.adi"));
    w.findChild<QAction*>("ImportADIF1")->trigger();
    QCOMPARE(f.platform.errors, QStringList());
    QCOMPARE(dataRows(w), 5);
    QTRY_COMPARE(labelText(window, "SquaresFields"), QStringLiteral("Squares: 4   Fields: 2"));
    QCOMPARE(labelText(window, "RateLast10"), QStringLiteral("Last 10 min: 1 (6/h)"));
    QVERIFY(window.squares().cellRect(QStringLiteral("KN16")).isValid());
}

void TestStatisticsWindow::updatedAfterWsjtxContact()
{
    MainWindowFixture f;
    f.writeLog(kRows);
    const quint16 port = freeUdpPort();
    WsjtxSettings settings;
    settings.port = port;
    SaveWsjtxSettings(f.path(QStringLiteral("wsjtx.ini")), settings);
    TForm1& w = f.start();
    StatisticsWindow& window = openStatistics(w);
    w.findChild<QAction*>("WSJTX1")->trigger();
    QUdpSocket socket;
    socket.writeDatagram(qsoLogged("YO5AAA", "KN16SS"), QHostAddress::LocalHost, port);
    QTRY_COMPARE(dataRows(w), 5);
    QTRY_COMPARE(labelText(window, "Totals").left(12), QStringLiteral("Contacts: 5 "));
    QCOMPARE(labelText(window, "SquaresFields"), QStringLiteral("Squares: 4   Fields: 2"));
    QCOMPARE(wiring(w).rateLine()->text(), QStringLiteral("10 min: 1 · 60 min: 5/h · squares 4"));
}

void TestStatisticsWindow::rateLineAndNewSquare()
{
    MainWindowFixture f;
    f.writeLog(kRows);
    TForm1& w = f.start();
    QLabel* rate = wiring(w).rateLine();
    QLabel* hint = wiring(w).newSquare();
    QCOMPARE(rate->text(), QStringLiteral("10 min: 0 · 60 min: 4/h · squares 3"));
    QVERIFY(rate->isVisible());
    QVERIFY(hint->text().isEmpty());
    // The hint shows once the typed locator names a square not in the log.
    typeInto(w.ui().LOC, QStringLiteral("kn1"));
    QVERIFY(hint->text().isEmpty());
    QTest::keyClicks(w.ui().LOC, QStringLiteral("6"));
    QCOMPARE(hint->text(), QStringLiteral("new square"));
    QTest::keyClicks(w.ui().LOC, QStringLiteral("ss"));
    QCOMPARE(hint->text(), QStringLiteral("new square"));
    w.ui().LOC->clear();
    QVERIFY(hint->text().isEmpty());
    typeInto(w.ui().LOC, QStringLiteral("KN05AA"));
    QVERIFY(hint->text().isEmpty()); // KN05 is in the log
    w.Ceha1Click();
    w.ui().LOC->clear();
    typeInto(w.ui().LOC, QStringLiteral("KN16"));
    QCOMPARE(hint->text(), QStringLiteral("nový čtverec"));
    QCOMPARE(rate->text(), QStringLiteral("10 min: 0 · 60 min: 4/h · čtverce 3"));
    // The rate moves on with the clock, without a contact.
    f.platform.utc = f.platform.utc.addSecs(3600);
    wiring(w).refreshNow();
    QCOMPARE(rate->text(), QStringLiteral("10 min: 0 · 60 min: 0/h · čtverce 3"));
}

void TestStatisticsWindow::hoverNamesSquareAndStations()
{
    MainWindowFixture f;
    f.writeLog(kRows);
    TForm1& w = f.start();
    StatisticsWindow& window = openStatistics(w);
    SquareGridView& squares = window.squares();
    const QPoint kn34 = squares.cellRect(QStringLiteral("KN34")).center();
    QCOMPARE(squares.squareAt(kn34), QStringLiteral("KN34"));
    auto moveTo = [&squares](const QPoint& at) {
        QMouseEvent move(QEvent::MouseMove, at, squares.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&squares, &move);
    };
    moveTo(kn34);
    QCOMPARE(window.statusLine().text(), QStringLiteral("KN34: 2 contacts - YO3XYZ"));
    moveTo(squares.cellRect(QStringLiteral("KN24")).center());
    QCOMPARE(window.statusLine().text(), QStringLiteral("KN24: not worked"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&squares, &leave);
    QCOMPARE(window.statusLine().text(), window.texts().squareHint);
    QCOMPARE(squares.textAt(squares.cellRect(QStringLiteral("JN88")).center()),
             QStringLiteral("JN88: 1 contacts - OE1AAA"));
}

void TestStatisticsWindow::antennaOnTheRose()
{
    MainWindowFixture f;
    f.writeLog(kRows);
    // Hamlib's dummy rotator: connected at once, turning when asked.
    f.writeFile(QStringLiteral("rot.ini"), {QStringLiteral("[Rotator]"), QStringLiteral("Model=1")});
    TForm1& w = f.start();
    StatisticsWindow& window = openStatistics(w);
    QTRY_VERIFY_WITH_TIMEOUT(window.rose().antenna().has_value(), 10000);
    typeInto(w.ui().LOC, QStringLiteral("KN34AA"));
    QTest::keyClick(w.ui().call, Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(*window.rose().antenna() > 2, 10000);
    w.directionTools().rotator().shutdown();
    QTRY_VERIFY(!window.rose().antenna().has_value());
}

void TestStatisticsWindow::chartsDrawnInEveryLanguage_data()
{
    menuItemAndWindowInEveryLanguage_data();
}

void TestStatisticsWindow::chartsDrawnInEveryLanguage()
{
    QFETCH(QString, item);
    MainWindowFixture f;
    f.writeLog(kRows);
    TForm1& w = f.start();
    w.findChild<QAction*>(item)->trigger();
    StatisticsWindow& window = openStatistics(w);
    QTRY_VERIFY(window.isVisible());
    const QImage image = window.renderCharts();
    QWidget* charts = window.findChild<QWidget*>(QStringLiteral("StatisticsCharts"));
    QCOMPARE(image.size(), charts->size());
    QVERIFY(image.width() > 600 && image.height() > 400);
    // Every chart has something drawn in it: bars, wedges, cells, texts.
    const QList<QWidget*> parts = {&window.hoursChart(), &window.rose(), &window.distanceChart(), &window.squares()};
    for (QWidget* part : parts) {
        const QRect area(part->mapTo(charts, QPoint(0, 0)), part->size());
        QVERIFY2(area.width() > 150 && area.height() > 150, qPrintable(part->objectName()));
        QVERIFY2(drawnPixels(image, area) > area.width() * area.height() / 100, qPrintable(part->objectName()));
    }
    // Nothing of the figures' texts is cut: each fits its label.
    for (QLabel* label : charts->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->wordWrap())
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
        else if (label->isVisible())
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->text()));
    }
}

void TestStatisticsWindow::chartsSavedAsPngAndSvg()
{
    MainWindowFixture f;
    f.writeLog(kRows);
    TForm1& w = f.start();
    StatisticsWindow& window = openStatistics(w);
    f.platform.saveAnswers << f.path(QStringLiteral("rate.png")) << f.path(QStringLiteral("rate.svg"));
    window.findChild<QPushButton*>("ExportPng")->click();
    window.findChild<QPushButton*>("ExportSvg")->click();
    QCOMPARE(f.platform.errors, QStringList());
    QImage png(f.path(QStringLiteral("rate.png")));
    QCOMPARE(png.size(), window.findChild<QWidget*>(QStringLiteral("StatisticsCharts"))->size());
    QFile svg(f.path(QStringLiteral("rate.svg")));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    QVERIFY(text.contains("<svg"));
    QVERIFY(text.contains("</svg>"));
    QVERIFY(text.contains("Worked squares"));
}

void TestStatisticsWindow::unwritableExportIsTold()
{
    MainWindowFixture f;
    f.writeLog(kRows);
    TForm1& w = f.start();
    StatisticsWindow& window = openStatistics(w);
    const QString path = f.path(QStringLiteral("missing/rate.png"));
    f.platform.saveAnswers << path;
    window.ExportPngClick();
    QCOMPARE(f.platform.errors, QStringList{window.texts().exportFailed.arg(QDir::toNativeSeparators(path))});
    QVERIFY(!QFile::exists(path));
    f.platform.saveAnswers << QString(); // cancelled: nothing written, nothing told
    window.ExportSvgClick();
    QCOMPARE(f.platform.errors.size(), 1);
}

void TestStatisticsWindow::placeKept()
{
    MainWindowFixture f;
    f.writeLog(kRows);
    TForm1& w = f.start();
    StatisticsWindow& window = openStatistics(w);
    window.resize(900, 640);
    window.move(40, 30);
    QApplication::processEvents();
    window.hide();
    const IniStore ini(window.settingsPath());
    QCOMPARE(ini.readInteger(QStringLiteral("Statistics"), QStringLiteral("Width"), 0), 900);
    QCOMPARE(ini.readInteger(QStringLiteral("Statistics"), QStringLiteral("Height"), 0), 640);
    StatisticsWindow again(f.folder(), f.platform);
    again.showAndRaise();
    QCOMPARE(again.size(), QSize(900, 640));
}

void TestStatisticsWindow::htmlLogCarriesStatisticsWhenAsked()
{
    MainWindowFixture f;
    f.writeLog(kRows);
    TForm1& w = f.start();
    QAction* item = wiring(w).htmlItem();
    QCOMPARE(item->objectName(), QStringLiteral("HtmlStatistics1"));
    const QList<QAction*> exports = w.ui().Export2->actions();
    QCOMPARE(exports.indexOf(item), exports.indexOf(w.ui().ExportHTML1) + 1);
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
    QCOMPARE(item->text(), QStringLiteral("Statistics in the HTML log"));
    auto page = [&f] {
        QFile file(f.path(QStringLiteral("Log.Html")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Off: the page is the log's page byte for byte.
    w.ExportHTML1Click();
    QCOMPARE(page(), HtmlLogBytes(w.logRows(), *w.settings()));
    item->trigger();
    QVERIFY(IniStore(f.path(QStringLiteral("stats.ini"))).readBool(QStringLiteral("Statistics"), QStringLiteral("HtmlLog"),
                                                                    false));
    w.ExportHTML1Click();
    const QByteArray withStatistics = page();
    const QByteArray plain = HtmlLogBytes(w.logRows(), *w.settings());
    const qsizetype tableEnd = plain.indexOf("</table>\r\n") + 10;
    // The log's page up to its table's end, the statistics, then the page's own closing lines.
    QCOMPARE(withStatistics.left(tableEnd), plain.left(tableEnd));
    QVERIFY(withStatistics.endsWith(plain.mid(tableEnd)));
    const QByteArray added = withStatistics.mid(tableEnd, withStatistics.size() - plain.size());
    QVERIFY(added.contains("<H2>Statistics</H2>"));
    QVERIFY(added.contains("Contacts: 4 "));
    QVERIFY(added.contains("<TD>KN34</TD><TD>2</TD><TD>YO3XYZ</TD>"));
    QVERIFY(added.contains("Squares: 3   Fields: 2"));
    // In the interface language, in the page's code page.
    w.Ceha1Click();
    QCOMPARE(item->text(), QStringLiteral("Statistika v HTML deníku"));
    w.ExportHTML1Click();
    QVERIFY(!page().contains(QStringLiteral("Čtverce: 3").toUtf8()));
    QVERIFY(page().contains("\xc8tverce: 3"));
    // Off again: the log's page as it always was.
    item->trigger();
    w.ExportHTML1Click();
    QCOMPARE(page(), HtmlLogBytes(w.logRows(), *w.settings()));
}

// Several band logs (as multi-band contests will hand them): the bars stacked by band, the band box choosing
// the squares and the rose.
void TestStatisticsWindow::severalBandsStackAndChoose()
{
    QTemporaryDir dir;
    FakePlatform platform;
    LogRows vhf, uhf;
    vhf.setDataRows({CommaTextToFields(kRows[0]), CommaTextToFields(kRows[1])});
    uhf.setDataRows({CommaTextToFields(kRows[3])});
    ContestStatistics stats;
    const qint64 start = QDateTime(QDate(2026, 6, 6), QTime(14, 0), Qt::UTC).toSecsSinceEpoch();
    stats.update({{QStringLiteral("144 MHz"), &vhf}, {QStringLiteral("432 MHz"), &uhf}},
                 {QStringLiteral("KN24EK"), {{start, start + 7200}}});
    StatisticsWindow window(dir.path(), platform);
    window.applyLanguage(Language::English);
    window.resize(1000, 680);
    window.show();
    window.showFigures(stats, start + 1800);
    auto* band = window.findChild<QComboBox*>(QStringLiteral("StatisticsBand"));
    QVERIFY(band->isVisible());
    QCOMPARE(band->count(), 2);
    QCOMPARE(band->itemText(1), QStringLiteral("432 MHz"));
    const BandBarChart::Bars& hours = window.hoursChart().bars();
    QCOMPARE(hours.bands, (QStringList{"144 MHz", "432 MHz"}));
    QCOMPARE(hours.values[0][0], 2);
    QCOMPARE(hours.values[1][0], 1);
    QCOMPARE(labelText(window, "Totals").left(12), QStringLiteral("Contacts: 3 "));
    QVERIFY(window.squares().cellRect(QStringLiteral("KN05")).isValid());
    QCOMPARE(window.squares().textAt(window.squares().cellRect(QStringLiteral("KN05")).center()),
             QStringLiteral("KN05: 1 contacts - YO2ABC"));
    // The grid reaches as far as the band's own farthest square: JN88 lies beyond it on 144 MHz.
    QVERIFY(!window.squares().cellRect(QStringLiteral("JN88")).isValid());
    band->setCurrentIndex(1);
    QCOMPARE(window.squares().textAt(window.squares().cellRect(QStringLiteral("JN88")).center()),
             QStringLiteral("JN88: 1 contacts - OE1AAA"));
    QCOMPARE(window.squares().textAt(window.squares().cellRect(QStringLiteral("KN05")).center()),
             QStringLiteral("KN05: not worked"));
    int rose = 0;
    for (int n : window.rose().rose().contacts)
        rose += n;
    QCOMPARE(rose, 1);
}

QTEST_MAIN(TestStatisticsWindow)
#include "tst_statisticswindow.moc"
