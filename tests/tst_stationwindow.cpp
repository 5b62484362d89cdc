// Two main windows, two positions of one station, through a real Mosquitto broker on loopback.
#include "EntryKeys.h"
#include "MainWindowFixture.h"
#include "Mosquitto.h"

#include "app/ui/TForm1.h"
#include "log/LogRows.h"
#include "station/MosquittoLink.h"
#include "station/StationMessages.h"
#include "station/StationSettings.h"
#include "storage/LogFile.h"
#include "station/ui/StationControl.h"
#include "station/ui/StationDialog.h"
#include "station/ui/StationWindow.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {
// Upper limit in milliseconds for the waits on the broker. The QTRY macros return as soon as their
// condition holds, so only a failing check takes the whole ten seconds.
constexpr int kWait = 10000;

// Must run before the fixture's start(), so the window finds the settings when it comes up. Fields
// not set here keep the defaults of StationSettings.
void writeStationIni(const MainWindowFixture& f, quint16 port, const QString& position)
{
    StationSettings s;
    s.enabled = true;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port;
    s.position = position;
    WriteStationSettings(StationSettingsPath(f.folder()), s);
}

// Finds the control by its object name among the window's children. The reference is good only
// while the window lives.
StationControl& stationOf(TForm1& w)
{
    auto* control = w.findChild<StationControl*>(QStringLiteral("StationControl"));
    Q_ASSERT(control);
    return *control;
}

// Runs `answer` on the first visible top-level widget of type T once one shows (a modal dialog's own loop
// runs the timer).
template <typename T>
void answerWhenShown(std::function<void(T*)> answer)
{
    // Polls by arming itself again every 20 ms until a match is visible, then runs `answer` once
    // and stops. It returns at once, so it has to be called before the call that opens the modal
    // dialog. The lambda holds `answer` by value because the function has long returned when the
    // timer fires.
    QTimer::singleShot(20, [answer] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<T*>(top); found && found->isVisible())
                return answer(found);
        answerWhenShown<T>(answer);
    });
}

QList<QStringList> contactRows(TForm1& w)
{
    QList<QStringList> rows;
    for (int r = 1; r < w.logRows().rowCount() && !w.logRows().isEmptyLog(); ++r)
        rows.append(w.logRows().row(r));
    return rows;
}

// A client of its own on the broker (no position, no subscription) that publishes raw messages.
struct RawPublisher
{
    explicit RawPublisher(quint16 port)
    {
        StationSettings s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = port;
        MosquittoLink::Events events;
        events.connected = [this] { ready = true; };
        link = std::make_unique<MosquittoLink>(s, QStringLiteral("raw"), QString(), events);
    }
    // Contact n (1-based) of position `position` as its log would have it.
    void contact(const QString& contest, const QString& position, int n, const QString& call, const QString& qrb,
                 const QString& band = QStringLiteral("144 MHz"))
    {
        const QStringList cells = {QString::number(n), QStringLiteral("260606"),
                                   QStringLiteral("%1").arg(1400 + n % 60, 4, 10, QLatin1Char('0')), call,
                                   QStringLiteral("1"), QStringLiteral("59"), QStringLiteral("001"), QStringLiteral("59"),
                                   QStringLiteral("001"), QStringLiteral("JO62AA"), qrb, qrb, QString(), QString()};
        link->publish(StationMessages::contactTopic(contest, position, QStringLiteral("c-%1").arg(n)),
                      StationMessages::encodeContact(band, cells), true);
    }
    std::atomic<bool> ready{false};
    std::unique_ptr<MosquittoLink> link;
};

bool rowInView(QTableView* view, int row)
{
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    return rect.isValid() && view->viewport()->rect().contains(rect);
}
}

class TestStationWindow : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and each data row, so a working directory
    // changed by one does not carry over to the next.
    void init() { QDir::setCurrent(QDir::tempPath()); }

    void offWithoutStationIni()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        StationControl& station = stationOf(w);
        QVERIFY(!station.client().running());
        QVERIFY(!station.windowItem()->isVisible());
        QVERIFY(station.settingsItem()->isVisible());
        QCOMPARE(w.ui().Log1->actions().last(), w.ui().Radio1);
        QVERIFY(!w.findChild<QLabel*>(QStringLiteral("StationState"))->isVisible());
        QVERIFY(!QFileInfo::exists(StationSettingsPath(f.folder())));
    }

    void contactLoggedOnOneWindowShowsOnTheOther()
    {
        Mosquitto broker;
        QVERIFY(broker.start());
        MainWindowFixture a;
        a.writeLog({});
        writeStationIni(a, broker.port(), QStringLiteral("A"));
        MainWindowFixture b;
        b.writeLog({});
        b.replaceSetting(QStringLiteral("PBand=144 MHz"), QStringLiteral("PBand=432 MHz"));
        writeStationIni(b, broker.port(), QStringLiteral("B"));
        TForm1& wa = a.start();
        TForm1& wb = b.start();
        StationControl& sa = stationOf(wa);
        StationControl& sb = stationOf(wb);
        QTRY_VERIFY_WITH_TIMEOUT(sa.client().state() == StationClient::State::Connected, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(sb.client().state() == StationClient::State::Connected, kWait);
        QVERIFY(sb.windowItem()->isVisible());
        auto* state = wb.findChild<QLabel*>(QStringLiteral("StationState"));
        QTRY_COMPARE_WITH_TIMEOUT(state->toolTip(), QStringLiteral("Station: 2 positions"), kWait);

        logContact(wa, QStringLiteral("QX1AA"), QStringLiteral("1"), QStringLiteral("KN15AA"));
        QTRY_COMPARE_WITH_TIMEOUT(sb.client().contacts().contactsOf(QStringLiteral("A")).size(), 1, kWait);
        sb.showWindow();
        auto* window = wb.findChild<StationWindow*>(QStringLiteral("StationWindow"));
        QVERIFY(window && window->isVisible());
        QTableView* view = window->contactsView();
        QCOMPARE(view->model()->rowCount(), 1);
        QCOMPARE(view->model()->index(0, 0).data().toString(), QStringLiteral("A"));
        QCOMPARE(view->model()->index(0, 1).data().toString(), QStringLiteral("144 MHz"));
        QCOMPARE(view->model()->index(0, 3).data().toString(), QStringLiteral("QX1AA"));

        // The callsign typed on B: the strip says where it is worked.
        typeInto(wb.ui().call, QStringLiteral("QX1AA"));
        auto* worked = wb.findChild<QLabel*>(QStringLiteral("StationWorkedOn"));
        QTRY_COMPARE_WITH_TIMEOUT(worked->toolTip(), QStringLiteral("Worked on 144 MHz"), kWait);
        QVERIFY(worked->isVisible());
        wb.ui().call->clear();
        QVERIFY(!worked->isVisible());

        // A second contact follows into the open window.
        logContact(wa, QStringLiteral("QX2BB"), QStringLiteral("2"), QStringLiteral("KN16AA"));
        QTRY_COMPARE_WITH_TIMEOUT(view->model()->rowCount(), 2, kWait);

        // A's single stage is over by B's clock: its contacts no longer count as worked.
        b.platform.utc = QDateTime(QDate(2026, 6, 7), QTime(14, 30), Qt::UTC);
        typeInto(wb.ui().call, QStringLiteral("QX1AA"));
        QVERIFY(!worked->isVisible());
    }

    // `item` is the object name of the language action, `state` the tool tip expected after it.
    // One position also checks the singular form.
    void stateLineFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("state");
        QTest::newRow("Romanian") << "Romana1" << "Statia: 1 pozitie";
        QTest::newRow("English") << "Engleza1" << "Station: 1 position";
        QTest::newRow("Czech") << "Ceha1" << "Stanice: 1 pracoviště";
    }
    void stateLineFollowsTheLanguage()
    {
        QFETCH(QString, item);
        QFETCH(QString, state);
        Mosquitto broker;
        QVERIFY(broker.start());
        MainWindowFixture f;
        f.writeLog({});
        writeStationIni(f, broker.port(), QStringLiteral("A"));
        TForm1& w = f.start();
        QTRY_VERIFY_WITH_TIMEOUT(stationOf(w).client().state() == StationClient::State::Connected, kWait);
        auto* line = w.findChild<QLabel*>(QStringLiteral("StationState"));
        // The window starts in English, so the English row checks that choosing the current
        // language again leaves the text as it is.
        QTRY_COMPARE_WITH_TIMEOUT(line->toolTip(), QStringLiteral("Station: 1 position"), kWait);
        // At once, without the menu being opened.
        w.findChild<QAction*>(item)->trigger();
        QCOMPARE(line->toolTip(), state);
    }

    void restoreThroughTheDialog()
    {
        Mosquitto broker;
        QVERIFY(broker.start());
        QList<QStringList> lost;
        QByteArray lostFile;
        {
            MainWindowFixture a;
            a.writeLog({});
            writeStationIni(a, broker.port(), QStringLiteral("A"));
            TForm1& wa = a.start();
            QTRY_VERIFY_WITH_TIMEOUT(stationOf(wa).client().state() == StationClient::State::Connected, kWait);
            logContact(wa, QStringLiteral("QX1AA"), QStringLiteral("1"), QStringLiteral("KN15AA"));
            logContact(wa, QStringLiteral("QX2BB"), QStringLiteral("7"), QStringLiteral("KN16AA"));
            logContact(wa, QStringLiteral("QX3CC"), QStringLiteral("12"), QStringLiteral("JN88AA"));
            lost = contactRows(wa);
            QCOMPARE(lost.size(), 3);
            QFile file(wa.logFilePath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            lostFile = file.readAll();
            QTRY_COMPARE_WITH_TIMEOUT(stationOf(wa).client().contacts().contactsOf(QStringLiteral("A")).size(), 3, kWait);
        } // A's computer is gone; the broker keeps its log.

        MainWindowFixture r;
        r.writeLog({});
        writeStationIni(r, broker.port(), QStringLiteral("R"));
        TForm1& wr = r.start();
        StationControl& station = stationOf(wr);
        QTRY_COMPARE_WITH_TIMEOUT(station.client().contacts().contactsOf(QStringLiteral("A")).size(), 3, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(station.client().contacts().settings().contains(QStringLiteral("A")), kWait);
        const QString restored = r.path(QStringLiteral("restored.log"));
        r.platform.saveAnswers = {restored};

        bool chosen = false;
        answerWhenShown<StationDialog>([&chosen](StationDialog* dialog) {
            answerWhenShown<QInputDialog>([&chosen](QInputDialog* input) {
                chosen = input->comboBoxItems().contains(QStringLiteral("A"));
                input->setTextValue(QStringLiteral("A"));
                input->accept();
            });
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Restore")), Qt::LeftButton);
            dialog->reject();
        });
        station.showSettings();
        QVERIFY(chosen);
        QCOMPARE(r.platform.saveDialogs.size(), 1);
        QCOMPARE(r.platform.saveDialogs.first().fileName, QStringLiteral("A.log"));
        QVERIFY2(r.platform.errors.isEmpty(), qPrintable(r.platform.errors.join(QLatin1Char('\n'))));
        // The file written holds the lost rows; opening it recomputed only the claimed totals in its header.
        const LogFileContent written = ReadLogFile(restored);
        QCOMPARE(QList<QStringList>(written.rows.begin(), written.rows.end()), lost);
        const QStringList lostHeader = QString::fromLatin1(lostFile.left(lostFile.indexOf("StartLog"))).split(QStringLiteral("\r\n"));
        QCOMPARE(written.header.size() + 1, lostHeader.size());
        for (int i = 0; i < written.header.size(); ++i)
            if (!written.header[i].startsWith(QLatin1String("CQSOP=")) && !written.header[i].startsWith(QLatin1String("CToSc="))
                && !written.header[i].startsWith(QLatin1String("Nume Log=")))
                QCOMPARE(written.header[i], lostHeader[i]);
        // The path it records is its own, in the file and in setup.ini: the next start opens it.
        QVERIFY(written.header.contains(QStringLiteral("Nume Log=") + restored));
        QVERIFY(r.readLines(QStringLiteral("setup.ini")).contains(QStringLiteral("Nume Log=") + restored));
        QVERIFY(r.platform.boxes.isEmpty() || !r.platform.allTexts().join(QLatin1Char('\n')).contains(QLatin1String("refused")));
        // It is the log open now, its rows the lost ones as opening any log shows them (points recomputed
        // with the added 1 of the whole-log rule).
        QCOMPARE(QFileInfo(wr.logFilePath()).absoluteFilePath(), QFileInfo(restored).absoluteFilePath());
        QList<QStringList> opened = lost;
        for (QStringList& row : opened)
            row[LogRows::ColPoints] = QString::number(row[LogRows::ColQrb].toInt() + 1);
        QCOMPARE(contactRows(wr), opened);
        QCOMPARE(wr.ui().nrsend->text(), QStringLiteral("004"));
    }

    void captionsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("settingsCaption");
        QTest::newRow("Romanian") << "Romana1" << "Reteaua statiei...";
        QTest::newRow("English") << "Engleza1" << "Station network...";
        QTest::newRow("Czech") << "Ceha1" << "Síť stanice...";
    }
    void captionsFollowTheLanguage()
    {
        QFETCH(QString, item);
        QFETCH(QString, settingsCaption);
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        w.findChild<QAction*>(item)->trigger();
        emit w.ui().Log1->aboutToShow();
        QCOMPARE(stationOf(w).settingsItem()->text(), settingsCaption);
    }

    void dialogTestSaysHowItWent_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("said");
        QTest::newRow("right") << "right" << "Connected to the broker.";
        QTest::newRow("wrong") << "wrong" << "not authorised";
    }
    void dialogTestSaysHowItWent()
    {
        QFETCH(QString, password);
        QFETCH(QString, said);
        // The broker accepts only this user and password, so the "wrong" row is refused by a real
        // broker.
        Mosquitto broker(QStringLiteral("op"), QStringLiteral("right"));
        QVERIFY(broker.start());
        StationSettings s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = broker.port();
        s.user = QStringLiteral("op");
        s.password = password;
        // The dialog is built straight from the settings, with no main window or settings file
        // behind it.
        StationDialog dialog(StationTextsFor(Language::English), s);
        dialog.show();
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("Password"))->echoMode(), QLineEdit::Password);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Test")), Qt::LeftButton);
        auto* result = dialog.findChild<QLabel*>(QStringLiteral("TestResult"));
        // A case-insensitive fragment is enough, so the wording around the refusal may vary.
        QTRY_VERIFY_WITH_TIMEOUT(result->text().contains(said, Qt::CaseInsensitive), kWait);
        // The message must not repeat the password typed.
        QVERIFY(!result->text().contains(password));
        // Trying the connection leaves the entered settings as they were.
        QCOMPARE(dialog.settings(), s);
    }

    // What "Test" says when there is no broker to answer: never "Success" nor a bare library text.
    void dialogTestSaysWhatHappened_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("listener"); // "silent": accepts and never answers; "none": nothing listens
        QTest::addColumn<QString>("said");
        QTest::newRow("digits only") << "18861" << "none" << "\"18861\" is not a broker's host";
        QTest::newRow("silent broker") << "127.0.0.1" << "silent" << "Not connected: the broker took the connection but did not answer the login within 1 s.";
        QTest::newRow("nothing listening") << "127.0.0.1" << "none" << "Not connected: ";
    }
    void dialogTestSaysWhatHappened()
    {
        QFETCH(QString, host);
        QFETCH(QString, listener);
        QFETCH(QString, said);
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QList<QTcpSocket*> held;
        connect(&silent, &QTcpServer::newConnection, &silent, [&] { held.append(silent.nextPendingConnection()); });
        const quint16 port = silent.serverPort();
        if (listener == QLatin1String("none"))
            silent.close();
        StationSettings s;
        s.host = host;
        s.port = port;
        StationDialog dialog(StationTextsFor(Language::English), s);
        dialog.setTestTimeout(1000);
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Test")), Qt::LeftButton);
        auto* result = dialog.findChild<QLabel*>(QStringLiteral("TestResult"));
        QTRY_VERIFY_WITH_TIMEOUT(result->text().startsWith(said), kWait);
        QVERIFY2(!result->text().contains(QLatin1String("Success")), qPrintable(result->text()));
        QVERIFY(!result->text().contains(QLatin1String("Unknown error")));
        QVERIFY(result->text().size() > said.size() || said.endsWith(QLatin1Char('.')));
        if (listener == QLatin1String("silent"))
            QVERIFY(!held.isEmpty());
        // OK with a host of digits keeps the dialog open and says why.
        if (host == QLatin1String("18861")) {
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
    }

    // Another contest's log opened on a networked position (as an EDI import of another contest does): the
    // other position's window never shows its contacts, nothing of this band is cleared, and the position
    // says it left the station.
    void otherContestsLogLeavesTheStation()
    {
        Mosquitto broker;
        QVERIFY(broker.start());
        MainWindowFixture a;
        a.writeLog({});
        writeStationIni(a, broker.port(), QStringLiteral("A"));
        MainWindowFixture b;
        b.writeLog({});
        b.replaceSetting(QStringLiteral("PBand=144 MHz"), QStringLiteral("PBand=432 MHz"));
        writeStationIni(b, broker.port(), QStringLiteral("B"));
        TForm1& wa = a.start();
        TForm1& wb = b.start();
        StationControl& sa = stationOf(wa);
        StationControl& sb = stationOf(wb);
        QTRY_VERIFY_WITH_TIMEOUT(sa.client().state() == StationClient::State::Connected, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(sb.client().state() == StationClient::State::Connected, kWait);
        logContact(wa, QStringLiteral("QX1AA"), QStringLiteral("1"), QStringLiteral("KN15AA"));
        logContact(wa, QStringLiteral("QX2BB"), QStringLiteral("2"), QStringLiteral("KN16AA"));
        QTRY_COMPARE_WITH_TIMEOUT(sb.client().contacts().contactsOf(QStringLiteral("A")).size(), 2, kWait);
        sb.showWindow();
        QTableView* view = wb.findChild<StationWindow*>(QStringLiteral("StationWindow"))->contactsView();
        QTRY_COMPARE_WITH_TIMEOUT(view->model()->rowCount(), 2, kWait);

        QStringList other = MainWindowFixture::contestSettings(a.path(QStringLiteral("other.log")));
        other.replaceInStrings(QStringLiteral("TName=TEST CONTEST"), QStringLiteral("TName=OTHER CONTEST"));
        other.replaceInStrings(QStringLiteral("TDateStart=20260606"), QStringLiteral("TDateStart=20260704"));
        a.writeFile(QStringLiteral("other.log"), other + QStringList{QStringLiteral("StartLog"),
                                                              QStringLiteral("1,260704,1400,QX7OT,SSB,59,001,59,001,KN15AA,120,120,,"),
                                                              QStringLiteral("EndLog")});
        a.platform.openAnswers = {a.path(QStringLiteral("other.log"))};
        wa.ui().IncarcaLOG1->trigger();
        QCOMPARE(wa.logFilePath(), a.path(QStringLiteral("other.log")));
        QTRY_COMPARE_WITH_TIMEOUT(sa.client().state(), StationClient::State::Left, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(wa.findChild<QMessageBox*>(QStringLiteral("StationProblem")), kWait);
        const QString said = wa.findChild<QMessageBox*>(QStringLiteral("StationProblem"))->text();
        QVERIFY2(said.contains(QLatin1String("another contest (OTHER CONTEST 20260704)")), qPrintable(said));
        auto* strip = wa.findChild<QLabel*>(QStringLiteral("StationState"));
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->toolTip(), QStringLiteral("Station: left, other contest"));
        logContact(wa, QStringLiteral("QX8OT"), QStringLiteral("3"), QStringLiteral("KN16AA"));
        QTest::qWait(500); // anything wrongly sent would reach B by then
        QCOMPARE(view->model()->rowCount(), 2);
        for (int r = 0; r < 2; ++r)
            QVERIFY(!view->model()->index(r, 3).data().toString().endsWith(QLatin1String("OT")));
    }

    // Two positions left at their default name (both "144_MHz"): the one joining with a log of its own is told
    // the name is taken and publishes nothing, the one there is told another log came, and neither wipes the
    // other's copies.
    void twoPositionsAtTheDefaultNameAreTold()
    {
        Mosquitto broker;
        QVERIFY(broker.start());
        MainWindowFixture a;
        a.writeLog({});
        writeStationIni(a, broker.port(), QString());
        TForm1& wa = a.start();
        StationControl& sa = stationOf(wa);
        QTRY_VERIFY_WITH_TIMEOUT(sa.client().state() == StationClient::State::Connected, kWait);
        QCOMPARE(sa.client().position(), QStringLiteral("144_MHz"));
        for (int i = 1; i <= 3; ++i)
            logContact(wa, QStringLiteral("QX%1AA").arg(i), QString::number(i), QStringLiteral("KN15AA"));
        QTRY_COMPARE_WITH_TIMEOUT(sa.client().contacts().contactsOf(QStringLiteral("144_MHz")).size(), 3, kWait);

        MainWindowFixture b;
        b.writeLog({QStringLiteral("1,260606,1400,QX9BB,SSB,59,001,59,001,KN15AA,120,120,,")});
        writeStationIni(b, broker.port(), QString());
        TForm1& wb = b.start();
        StationControl& sb = stationOf(wb);
        QTRY_COMPARE_WITH_TIMEOUT(sb.client().state(), StationClient::State::NameTaken, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(wb.findChild<QMessageBox*>(QStringLiteral("StationProblem")), kWait);
        QVERIFY(wb.findChild<QMessageBox*>(QStringLiteral("StationProblem"))->text().contains(
            QLatin1String("another log under the position name \"144_MHz\"")));
        QCOMPARE(wb.findChild<QLabel*>(QStringLiteral("StationState"))->toolTip(), QStringLiteral("Station: position name in use"));
        QTRY_VERIFY_WITH_TIMEOUT(wa.findChild<QMessageBox*>(QStringLiteral("StationProblem")), kWait);
        QVERIFY(wa.findChild<QMessageBox*>(QStringLiteral("StationProblem"))->text().contains(
            QLatin1String("Another log joined the station under this position's name \"144_MHz\"")));

        // B logs on; A's copies stay A's, and A goes on publishing.
        logContact(wb, QStringLiteral("QX8BB"), QStringLiteral("2"), QStringLiteral("KN16AA"));
        logContact(wa, QStringLiteral("QX4AA"), QStringLiteral("4"), QStringLiteral("KN15AA"));
        QTRY_COMPARE_WITH_TIMEOUT(sb.client().contacts().contactsOf(QStringLiteral("144_MHz")).size(), 4, kWait);
        QTest::qWait(300);
        QCOMPARE(sa.client().contacts().contactsOf(QStringLiteral("144_MHz")).size(), 4);
        for (const auto& c : sa.client().contacts().contactsOf(QStringLiteral("144_MHz")))
            QVERIFY(c.cells[LogRows::ColCall].endsWith(QLatin1String("AA")));
    }

    // A position's program started again on its own log knows its copies as its own: a contact deleted while it
    // was away is cleared at the broker, and it publishes on.
    void restartKnowsItsOwnCopies()
    {
        Mosquitto broker;
        QVERIFY(broker.start());
        MainWindowFixture b;
        b.writeLog({});
        b.replaceSetting(QStringLiteral("PBand=144 MHz"), QStringLiteral("PBand=432 MHz"));
        writeStationIni(b, broker.port(), QStringLiteral("B"));
        TForm1& wb = b.start();
        StationControl& sb = stationOf(wb);
        MainWindowFixture a;
        a.writeLog({});
        writeStationIni(a, broker.port(), QStringLiteral("A"));
        QStringList rows;
        {
            FakePlatform platform;
            auto wa = std::make_unique<TForm1>(a.folder(), platform);
            wa->show();
            QTRY_VERIFY_WITH_TIMEOUT(stationOf(*wa).client().state() == StationClient::State::Connected, kWait);
            for (int i = 1; i <= 3; ++i)
                logContact(*wa, QStringLiteral("QX%1AA").arg(i), QString::number(i), QStringLiteral("KN15AA"));
            QTRY_COMPARE_WITH_TIMEOUT(sb.client().contacts().contactsOf(QStringLiteral("A")).size(), 3, kWait);
            for (const QStringList& row : contactRows(*wa))
                rows.append(RowToCommaText(row));
            wa->close();
        }
        // Away, the log loses its first contact (by another copy of the program, say).
        QStringList settings = a.readLines(QStringLiteral("test.log"));
        settings = settings.mid(0, settings.indexOf(QStringLiteral("StartLog")));
        QString second = rows[1], third = rows[2];
        second.replace(0, 1, QStringLiteral("1"));
        third.replace(0, 1, QStringLiteral("2"));
        a.writeFile(QStringLiteral("test.log"), settings + QStringList{QStringLiteral("StartLog"), second, third,
                                                                       QStringLiteral("EndLog")});
        TForm1& again = a.start();
        StationControl& sa = stationOf(again);
        QTRY_COMPARE_WITH_TIMEOUT(sb.client().contacts().contactsOf(QStringLiteral("A")).size(), 2, kWait);
        QCOMPARE(sa.client().state(), StationClient::State::Connected);
        logContact(again, QStringLiteral("QX7AA"), QStringLiteral("7"), QStringLiteral("KN15AA"));
        QTRY_COMPARE_WITH_TIMEOUT(sb.client().contacts().contactsOf(QStringLiteral("A")).size(), 3, kWait);
        QVERIFY(!again.findChild<QMessageBox*>(QStringLiteral("StationProblem")));
    }

    // The window of a position follows a language change while open, and when it is closed and opened again.
    // A station.ini (with the broker's password) others can read is made owner-only at start, and said once.
    void readableStationSettingsAreMadeOwnerOnly()
    {
        MainWindowFixture f;
        f.writeLog({});
        StationSettings settings;
        settings.host = QStringLiteral("127.0.0.1");
        settings.password = QStringLiteral("secret");
        WriteStationSettings(f.path(QStringLiteral("station.ini")), settings);
        QVERIFY(QFile::setPermissions(f.path(QStringLiteral("station.ini")),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                          | QFileDevice::ReadOther));
        f.start();
        const QFileDevice::Permissions mode = QFile::permissions(f.path(QStringLiteral("station.ini")));
        QVERIFY(!(mode & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
        QVERIFY(mode & QFileDevice::ReadOwner);
        QCOMPARE(f.platform.boxes.size(), 1);
        QVERIFY(f.platform.boxes[0].text.contains(QStringLiteral("station.ini")));
    }

    void windowFollowsTheLanguage()
    {
        Mosquitto broker;
        QVERIFY(broker.start());
        MainWindowFixture f;
        f.writeLog({});
        writeStationIni(f, broker.port(), QStringLiteral("A"));
        TForm1& w = f.start();
        StationControl& station = stationOf(w);
        QTRY_VERIFY_WITH_TIMEOUT(station.client().state() == StationClient::State::Connected, kWait);
        station.showWindow();
        auto* window = w.findChild<StationWindow*>(QStringLiteral("StationWindow"));
        QVERIFY(window);
        const auto header = [window](int column) {
            return window->contactsView()->model()->headerData(column, Qt::Horizontal).toString();
        };
        auto* send = window->findChild<QPushButton*>(QStringLiteral("StationSend"));
        auto* state = window->findChild<QLabel*>(QStringLiteral("StationWindowState"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Station"));
        QCOMPARE(header(3), QStringLiteral("Callsign"));
        w.findChild<QAction*>(QStringLiteral("Romana1"))->trigger();
        QCOMPARE(window->windowTitle(), QStringLiteral("Statia"));
        QCOMPARE(header(3), QStringLiteral("Indicativ"));
        QCOMPARE(send->text(), QStringLiteral("Trimite"));
        QTRY_COMPARE_WITH_TIMEOUT(state->text(), QStringLiteral("Statia: 1 pozitie"), kWait);
        window->close();
        w.findChild<QAction*>(QStringLiteral("Ceha1"))->trigger();
        station.showWindow();
        QCOMPARE(w.findChild<StationWindow*>(QStringLiteral("StationWindow")), window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Stanice"));
        QCOMPARE(header(3), QStringLiteral("Značka"));
        QCOMPARE(window->findChild<QTableWidget*>(QStringLiteral("StationSummary"))->horizontalHeaderItem(1)->text(),
                 QStringLiteral("Spojení"));
    }

    // No chat line is lost: one that came before the window was ever opened is in it when it opens, the strip
    // marks what came unread, and one typed while the broker is away stays in the line with a word why.
    void chatNeverLost()
    {
        Mosquitto broker;
        QVERIFY(broker.start());
        MainWindowFixture a;
        a.writeLog({});
        writeStationIni(a, broker.port(), QStringLiteral("A"));
        MainWindowFixture b;
        b.writeLog({});
        b.replaceSetting(QStringLiteral("PBand=144 MHz"), QStringLiteral("PBand=432 MHz"));
        writeStationIni(b, broker.port(), QStringLiteral("B"));
        TForm1& wa = a.start();
        TForm1& wb = b.start();
        StationControl& sa = stationOf(wa);
        StationControl& sb = stationOf(wb);
        QTRY_VERIFY_WITH_TIMEOUT(sa.client().state() == StationClient::State::Connected, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(sb.client().state() == StationClient::State::Connected, kWait);
        auto* stripB = wb.findChild<QLabel*>(QStringLiteral("StationState"));
        QTRY_COMPARE_WITH_TIMEOUT(stripB->toolTip(), QStringLiteral("Station: 2 positions"), kWait);

        sa.showWindow();
        auto* windowA = wa.findChild<StationWindow*>(QStringLiteral("StationWindow"));
        auto* lineA = windowA->findChild<QLineEdit*>(QStringLiteral("StationChatLine"));
        typeInto(lineA, QStringLiteral("QX1AA asks for 432"));
        QTest::keyClick(lineA, Qt::Key_Return);
        QVERIFY(lineA->text().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(sb.unreadChat(), 1, kWait);
        QVERIFY(stripB->isVisible());
        QVERIFY2(stripB->text().startsWith(QLatin1String("Chat 1")), qPrintable(stripB->text()));
        QVERIFY(stripB->toolTip().startsWith(QLatin1String("1 unread chat lines")));
        QVERIFY(stripB->toolTip().endsWith(QLatin1String("Station: 2 positions")));

        // B opens its window for the first time: the line is there, the mark gone.
        sb.showWindow();
        auto* windowB = wb.findChild<StationWindow*>(QStringLiteral("StationWindow"));
        auto* chatB = windowB->findChild<QPlainTextEdit*>(QStringLiteral("StationChat"));
        QVERIFY2(chatB->toPlainText().contains(QLatin1String("A: QX1AA asks for 432")), qPrintable(chatB->toPlainText()));
        QCOMPARE(sb.unreadChat(), 0);
        QCOMPARE(stripB->toolTip(), QStringLiteral("Station: 2 positions"));

        // The broker goes away: a line typed then is not dropped silently.
        broker.stop();
        QTRY_VERIFY_WITH_TIMEOUT(sa.client().state() == StationClient::State::NoBroker, kWait);
        auto* chatA = windowA->findChild<QPlainTextEdit*>(QStringLiteral("StationChat"));
        typeInto(lineA, QStringLiteral("are you there"));
        QTest::keyClick(lineA, Qt::Key_Return);
        QCOMPARE(lineA->text(), QStringLiteral("are you there"));
        QVERIFY(chatA->toPlainText().contains(QLatin1String("Not sent: the station's broker is not connected.")));
        // Back, the same line goes with Enter.
        QVERIFY(broker.start());
        QTRY_VERIFY_WITH_TIMEOUT(sa.client().state() == StationClient::State::Connected, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(sb.client().state() == StationClient::State::Connected, kWait);
        QTest::keyClick(lineA, Qt::Key_Return);
        QVERIFY(lineA->text().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(chatB->toPlainText().contains(QLatin1String("A: are you there")), kWait);
    }

    // Thousands of another position's contacts while a callsign stands in the field: every one arrives, the
    // keys typed meanwhile land, the "worked on" line is worked out for a slice of them at a time (not once a
    // message), and it is right for the callsign at the end.
    void floodWhileCallsignTyped()
    {
        Mosquitto broker;
        QVERIFY(broker.start());
        MainWindowFixture f;
        f.writeLog({});
        writeStationIni(f, broker.port(), QStringLiteral("A"));
        TForm1& w = f.start();
        StationControl& station = stationOf(w);
        QTRY_VERIFY_WITH_TIMEOUT(station.client().state() == StationClient::State::Connected, kWait);
        auto* worked = w.findChild<QLabel*>(QStringLiteral("StationWorkedOn"));
        typeInto(w.ui().call, QStringLiteral("QX9"));
        RawPublisher raw(broker.port());
        QTRY_VERIFY_WITH_TIMEOUT(raw.ready, kWait);
        const QString contest = station.client().contest();
        QSignalSpy updates(&station.client(), &StationClient::stateChanged);
        constexpr int kContacts = 5000;
        for (int n = 1; n <= kContacts; ++n) {
            // The callsign being typed is among them, on 432 MHz, and on this position's own band.
            const bool wanted = n % 1000 == 0;
            const QString call = wanted ? QStringLiteral("QX9ZZ") : QStringLiteral("QX%1AA").arg(n);
            const QString band = wanted && n != kContacts ? QStringLiteral("432 MHz") : QStringLiteral("144 MHz");
            raw.contact(contest, QStringLiteral("B"), n, call, QStringLiteral("100"), band);
        }
        // Typed while they come.
        QTRY_VERIFY_WITH_TIMEOUT(station.client().contacts().count() > 0, kWait);
        typeInto(w.ui().call, QStringLiteral("ZZ"));
        QTRY_COMPARE_WITH_TIMEOUT(station.client().contacts().count(), kContacts, 60000);
        QCOMPARE(w.ui().call->text(), QStringLiteral("QX9ZZ"));
        QTRY_COMPARE_WITH_TIMEOUT(worked->toolTip(), QStringLiteral("Worked on 432 MHz"), kWait);
        QVERIFY(worked->isVisible());
        QVERIFY2(updates.count() < kContacts, qPrintable(QString::number(updates.count())));
        // Another callsign, and none: the line follows at once.
        w.ui().call->clear();
        QVERIFY(!worked->isVisible());
        typeInto(w.ui().call, QStringLiteral("QX17AA"));
        QVERIFY(!worked->isVisible()); // worked on this position's own band only
        QCOMPARE(station.client().contacts().bandsWorked(QStringLiteral("qx9zz "), QString()),
                 QStringList({QStringLiteral("144 MHz"), QStringLiteral("432 MHz")}));
    }

    // The window as an operator reads it: the newest contact in view, the summary as high as its rows with the
    // ODX on one line, the contacts taking the room, and the broker's loss said in the window.
    void windowLaidOutAsRead()
    {
        Mosquitto broker;
        QVERIFY(broker.start());
        MainWindowFixture f;
        f.writeLog({});
        writeStationIni(f, broker.port(), QStringLiteral("A"));
        TForm1& w = f.start();
        StationControl& station = stationOf(w);
        QTRY_VERIFY_WITH_TIMEOUT(station.client().state() == StationClient::State::Connected, kWait);
        station.showWindow();
        auto* window = w.findChild<StationWindow*>(QStringLiteral("StationWindow"));
        QTableView* view = window->contactsView();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        RawPublisher raw(broker.port());
        QTRY_VERIFY_WITH_TIMEOUT(raw.ready, kWait);
        const QString contest = station.client().contest();
        for (int n = 1; n <= 125; ++n)
            raw.contact(contest, QStringLiteral("X"), n, n == 125 ? QStringLiteral("DO7MRQ") : QStringLiteral("QX%1AA").arg(n),
                        n == 125 ? QStringLiteral("603") : QStringLiteral("100"));
        QTRY_COMPARE_WITH_TIMEOUT(view->model()->rowCount(), 125, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(rowInView(view, 124), kWait);
        QVERIFY(!rowInView(view, 0));
        // Room for many rows, not one and a half.
        QVERIFY2(view->viewport()->height() >= 8 * view->verticalHeader()->defaultSectionSize(),
                 qPrintable(QString::number(view->viewport()->height())));

        auto* summary = window->findChild<QTableWidget*>(QStringLiteral("StationSummary"));
        QTRY_COMPARE_WITH_TIMEOUT(summary->rowCount(), 1, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(summary->item(0, 3)->text(), QStringLiteral("DO7MRQ 603 km"), kWait);
        QVERIFY(rowInView(summary, 0));
        QVERIFY(summary->viewport()->height() >= summary->rowHeight(0));
        QVERIFY(summary->viewport()->height() < 2 * summary->rowHeight(0));
        const QRect odx = summary->visualRect(summary->model()->index(0, 3));
        QVERIFY2(odx.width() >= summary->fontMetrics().horizontalAdvance(QStringLiteral("DO7MRQ 603 km")),
                 qPrintable(QString::number(odx.width())));
        QVERIFY(odx.height() >= summary->fontMetrics().height());

        // Opened again later, the newest is in view at once.
        window->close();
        station.showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY_WITH_TIMEOUT(rowInView(view, 124), kWait);

        auto* state = window->findChild<QLabel*>(QStringLiteral("StationWindowState"));
        QTRY_COMPARE_WITH_TIMEOUT(state->text(), QStringLiteral("Station: 2 positions"), kWait);
        broker.stop();
        QTRY_COMPARE_WITH_TIMEOUT(state->text(), QStringLiteral("Station: no broker, retrying"), kWait);
        QVERIFY(state->isVisible());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestStationWindow)
#include "tst_stationwindow.moc"
