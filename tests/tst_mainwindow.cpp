// The main window driven through its real widgets: start-up, languages, entry, logging, editing, deleting.
#include "EntryKeys.h"
#include "MainWindowFixture.h"

#include "log/LogRows.h"
#include "app/ui/LogGrid.h"
#include "app/ui/TForm1.h"
#include "app/ui/TextMemo.h"
#include "storage/IniStore.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

// Turns a grid row back into the comma line the log file stores, so one string comparison covers a
// whole contact, including its distance and score. Row 0 holds the headings, so contacts start at
// row 1.
QString rowLine(TForm1& w, int row)
{
    return RowToCommaText(w.logRows().row(row));
}

// Returns the raw bytes rather than decoded lines, so a before-and-after comparison also notices
// changed line ends or encoding. A file that cannot be opened gives an empty array, the same
// result as an empty file.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and every data row. The current directory
    // belongs to the whole process, so without the reset a test could inherit one left behind by
    // the test before it.
    void init() { QDir::setCurrent(QDir::tempPath()); }

    // --- start-up ---------------------------------------------------------------------------

    void programFolderInsideTempIsRefused_data()
    {
        QTest::addColumn<bool>("useParent");
        QTest::addColumn<bool>("upperCase");
        QTest::newRow("parent of the folder") << true << false;
        QTest::newRow("other letter case") << true << true;
    }
    // The program must refuse to run when its own folder lies below the TEMP folder, as happens
    // when it is started from inside an archive.
    void programFolderInsideTempIsRefused()
    {
        QFETCH(bool, useParent);
        QFETCH(bool, upperCase);
        MainWindowFixture f;
        // These three files are removed so that the folder check at the end can demand a
        // completely empty folder.
        QFile::remove(f.path(QStringLiteral("call.txt")));
        QFile::remove(f.path(QStringLiteral("EXCHQTH.txt")));
        QFile::remove(f.path(QStringLiteral("nodes.ini")));
        // canonicalFilePath resolves the "..", so TEMP receives the plain path of the parent and
        // not one with dots in it.
        QString temp = useParent ? QFileInfo(f.folder() + QStringLiteral("..")).canonicalFilePath() : f.folder();
        // Upper-casing only TEMP makes it differ from the program folder in letter case alone; the
        // refusal must still come.
        if (upperCase)
            temp = temp.toUpper();
        // TEMP has to be set before start(), since the check is part of the start-up.
        qputenv("TEMP", temp.toLocal8Bit());
        // A refused start still returns a window object; startupAborted() is what tells the two
        // outcomes apart.
        TForm1& w = f.start();
        QVERIFY(w.startupAborted());
        QCOMPARE(f.platform.boxes.size(), 1);
        QCOMPARE(f.platform.boxes[0].text,
                 QStringLiteral("Atentie!\r\nNu ati instalat corect programul! \r\n\r\nInstructiuni:\r\n"
                                "1. Dezarhivati arhiva intr-un director.\r\n2. Executati programul de acolo."));
        // A refused start may leave nothing behind: no settings, no log and no journal.
        QCOMPARE(QDir(f.folder()).entryList(QDir::Files), QStringList());
    }

    // An empty string is a prefix of every path, so a bare prefix comparison would refuse every
    // folder. An empty TEMP has to count as no match.
    void emptyTempNeverRefuses()
    {
        MainWindowFixture f;
        f.writeLog({});
        // On Windows, setting an empty value removes the variable, so there the window meets a
        // missing TEMP rather than an empty one.
        qputenv("TEMP", QByteArray());
        TForm1& w = f.start();
        QVERIFY(!w.startupAborted());
        QVERIFY(w.isVisible());
    }

    void startsInEnglishOnConfiguredLog()
    {
        MainWindowFixture f;
        f.writeLog({QStringLiteral("5,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,")});
        TForm1& w = f.start();
        QCOMPARE(w.windowTitle(), QStringLiteral("Vantrebisko   vers.09.04.2026 RO-ENG-CZ"));
        QCOMPARE(w.ui().GroupBox1->title(), QStringLiteral("Callsign"));
        QCOMPARE(w.ui().GroupBox5->title(), QStringLiteral("TEST CONTEST - ONLINE Log"));
        QCOMPARE(w.logRows().cell(0, 0), QStringLiteral("QSO #"));
        QCOMPARE(w.logRows().cell(1, 0), QStringLiteral("1")); // renumbered on load
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("002"));
        QCOMPARE(w.ui().Panel1->text(), QStringLiteral("QX0ABC - 59 002 - KN24EK"));
        QCOMPARE(w.ui().Panel2->text(), QStringLiteral("14:30:00  UTC"));
        QCOMPARE(w.ui().band->currentText(), QStringLiteral("144 MHz"));
        QVERIFY(w.ui().Memo1->text().startsWith(QStringLiteral("[REG1TEST;1]")));
        // the tab lays its text out when shown: exactly the lines of the text
        w.ui().TabCtrl->setCurrentIndex(2);
        QCOMPARE(w.ui().Memo1->toPlainText() + QStringLiteral("\n"),
                 QString(w.ui().Memo1->text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QVERIFY(w.ui().Timer1->isActive());
        const QStringList journal = f.readLines(QStringLiteral("backupall.txt"));
        QVERIFY(journal.size() > 3);
        QCOMPARE(journal[0], QString(81, QLatin1Char('+')));
        QVERIFY(journal[3].startsWith(QStringLiteral("Start program in data 06.06.2026 ora 14.30.00")));
    }

    void closeWritesStopLines()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        // The journal's stop lines are written as part of closing the window, so the test closes
        // it explicitly and reads the file while the fixture still exists.
        w.close();
        const QStringList journal = f.readLines(QStringLiteral("backupall.txt"));
        // Read from the end, the journal must hold the rule, the stop line and a blank line, with
        // nothing written after the rule.
        QCOMPARE(journal.last(), QString(81, QLatin1Char('+')));
        QCOMPARE(journal[journal.size() - 2], QStringLiteral("Stop program in data 06.06.2026 ora 14.30.00"));
        QCOMPARE(journal[journal.size() - 3], QString());
    }

    void damagedLogAtStartIsNeverWrittenOver()
    {
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,"),
                    QStringLiteral("2,260606,1415,QX2BB,SSB")});
        const QByteArray before = [&] {
            QFile file(f.path(QStringLiteral("test.log")));
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        // the new-log name dialog that follows the error is closed with Esc
        QTimer::singleShot(0, [] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
        });
        TForm1& w = f.start();
        QVERIFY(!w.startupAborted());
        QVERIFY(!f.platform.errors.isEmpty());
        QVERIFY(f.platform.errors.first().contains(QStringLiteral("test.log")));
        logContact(w, QStringLiteral("QX3CC"), QStringLiteral("5"), QStringLiteral("KN34AA"));
        QVERIFY(f.platform.errors.last().contains(QStringLiteral("No log file is open")));
        // not logged anywhere: the entry keeps the contact
        QVERIFY(w.logRows().cell(1, 3).isEmpty());
        QCOMPARE(w.ui().call->text(), QStringLiteral("QX3CC"));
        QFile file(f.path(QStringLiteral("test.log")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // --- languages ------------------------------------------------------------------------------

    void languageSwitchLeavesNoStaleText()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        w.ui().Ceha1->trigger();
        QCOMPARE(w.ui().GroupBox1->title(), QStringLiteral("Volací znak"));
        QCOMPARE(w.ui().logqso->text(), QStringLiteral("ULOŽIT"));
        QCOMPARE(w.messages()[MsgDupe], QStringLiteral("Dupe!"));
        w.ui().Romana1->trigger();
        QCOMPARE(w.ui().GroupBox1->title(), QStringLiteral("Indicativ"));
        QCOMPARE(w.ui().logqso->text(), QStringLiteral("LOG QSO"));
        QCOMPARE(w.ui().clear->text(), QStringLiteral("STERGE"));
        QCOMPARE(w.ui().TabCtrl->tabText(0), QStringLiteral("Log concurs"));
        QCOMPARE(w.ui().Editrow1->text(), QStringLiteral("Modifica rand            ALT+E"));
        QCOMPARE(w.ui().Label3->text(), QStringLiteral("ZZ    LL    AAAA"));
        QCOMPARE(w.logRows().cell(0, 0), QStringLiteral("Nr Crt"));
        QCOMPARE(w.messages()[MsgDupe], QStringLiteral("Legatura dubla!"));
        QCOMPARE(w.messages()[MsgWrongCallsign], QStringLiteral("Indicativ gresit"));
        IniStore ini(f.path(QStringLiteral("setup.ini")));
        QCOMPARE(ini.readString(QStringLiteral("Interfata"), QStringLiteral("Limba"), QString()), QStringLiteral("Romana"));
        // the log's settings copy follows
        QVERIFY(f.readLines(QStringLiteral("test.log")).contains(QStringLiteral("Limba=Romana")));
    }

    void unknownLanguageKeepsDesignedCaptions()
    {
        MainWindowFixture f;
        f.writeLog({});
        f.replaceSetting(QStringLiteral("Limba=Engleza"), QStringLiteral("Limba=engleza"));
        TForm1& w = f.start();
        QCOMPARE(w.windowTitle(), QStringLiteral("Vantrebisko   vers.14.11.2025 RO-ENG-CZ MOON (3)"));
        QCOMPARE(w.ui().GroupBox3->title(), QStringLiteral("RST Rx Loc QTH"));
        QCOMPARE(w.ui().Label3->text(), QStringLiteral("ZZ     LL   AAAA"));
        QCOMPARE(w.ui().Romana1->text(), QStringLiteral("Romana"));
        QCOMPARE(w.logRows().cell(0, 3), QString());
        for (const QString& text : w.messages().texts())
            QVERIFY(text.isEmpty());
    }

    // --- keyboard hook -----------------------------------------------------------------------------

    void enterWithEmptyEntryDoesNothing()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        typeInto(w.ui().QTH, QString()); // QTH alone filled is still "empty" for LOG QSO
        pressEnter(w.ui().call);
        QVERIFY(f.platform.sounds.isEmpty());
        QVERIFY(w.logRows().cell(1, 0).isEmpty());
    }

    void oneEnterLogsOneContact()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        logContact(w, QStringLiteral("QX1AA"), QStringLiteral("5"), QStringLiteral("KN34AA"));
        QCOMPARE(w.logRows().rowCount(), 2);
        QCOMPARE(rowLine(w, 1), QStringLiteral("1,260606,1430,QX1AA,SSB,59,001,59,005,KN34AA,141,141,,"));
        // a second press on the now empty entry does nothing
        pressEnter(w.ui().call);
        QCOMPARE(w.logRows().rowCount(), 2);
        QVERIFY(f.platform.sounds.isEmpty());
    }

    void altShortcuts()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        // ALT+M: SSB -> CW, CW/FM/DIGI -> SSB; RST fields keep their values
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("SSB"));
        QTest::keyClick(w.ui().call, Qt::Key_M, Qt::AltModifier);
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("CW"));
        QCOMPARE(w.ui().rstsend->text(), QStringLiteral("59"));
        w.ui().modes->setCurrentIndex(2);
        QTest::keyClick(w.ui().call, Qt::Key_M, Qt::AltModifier);
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("SSB"));
        // ALT+W clears the focused highlighted field, not QTH
        typeInto(w.ui().call, QStringLiteral("QX1"));
        QTest::keyClick(w.ui().call, Qt::Key_W, Qt::AltModifier);
        QCOMPARE(w.ui().call->text(), QString());
        // ALT+Down brings the focus to the grid
        QTest::keyClick(w.ui().call, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(w.ui().Log->hasFocus());
        QCOMPARE(w.ui().Log->topRow(), 1); // fewer rows than fit: the first data row stays on top
    }

    void emptyFieldsShowRedWithinOneTick()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        w.ui().call->setFocus();
        w.Timer2Timer();
        QCOMPARE(w.ui().call->palette().color(QPalette::Base), QColor(223, 235, 255)); // focused
        QCOMPARE(w.ui().nrrcvd->palette().color(QPalette::Base), QColor(255, 0, 0));   // empty
        QCOMPARE(w.ui().ZiuaUTC->palette().color(QPalette::Base), QColor(221, 255, 238)); // filled by the clock
        QVERIFY(!w.ui().ZiuaUTC->isEnabled());
        w.ui().ZiuaUTC->clear();
        w.Timer2Timer();
        QCOMPARE(w.ui().ZiuaUTC->palette().color(QPalette::Base), QColor(255, 0, 0)); // disabled fields too
        QVERIFY(w.ui().GroupBox1->font().bold());
        QVERIFY(!w.ui().GroupBox3->font().bold());
        QVERIFY(w.ui().Timer2->isActive());
        QCOMPARE(w.ui().Timer2->interval(), 100);
    }

    void backspaceModeStoredAndApplied()
    {
        MainWindowFixture f;
        f.writeLog({});
        f.writeFile(QStringLiteral("call.txt"), {QStringLiteral("QX9ZZ=JN45FL")});
        TForm1& w = f.start();
        w.ui().Stergetot1->trigger();
        QVERIFY(f.readLines(QStringLiteral("test.log")).contains(QStringLiteral("BackSpace=all")));
        typeInto(w.ui().call, QStringLiteral("QX9ZZ"));
        QCOMPARE(w.ui().LOC->text(), QStringLiteral("JN45FL"));
        QTest::keyClick(w.ui().call, Qt::Key_Backspace);
        QCOMPARE(w.ui().call->text(), QString());
        QCOMPARE(w.ui().LOC->text(), QString());
        // after a locator typed first, only the callsign goes
        typeInto(w.ui().LOC, QStringLiteral("JN45FL"));
        QCOMPARE(w.ui().call->text(), QStringLiteral("QX9ZZ"));
        QTest::keyClick(w.ui().call, Qt::Key_Backspace);
        QCOMPARE(w.ui().call->text(), QString());
        QCOMPARE(w.ui().LOC->text(), QStringLiteral("JN45FL"));
        // one character at a time again, restored from the log on the next start
        w.ui().Stergecaracter1->trigger();
        QVERIFY(f.readLines(QStringLiteral("setup.ini")).contains(QStringLiteral("BackSpace=chr")));
    }

    // --- entry fields ------------------------------------------------------------------------------

    void spaceCyclesThroughEnabledFields_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("moon");
        QTest::addColumn<QStringList>("cycle");
        QTest::newRow("online") << false << false
                                << QStringList{"modes", "call", "nrrcvd", "LOC", "modes"};
        QTest::newRow("offline") << true << false
                                 << QStringList{"ZiuaUTC", "lunautc", "anulutc", "orautc", "minutulutc", "modes",
                                                "call", "nrrcvd", "LOC", "ZiuaUTC"};
        QTest::newRow("online, moon") << false << true
                                      << QStringList{"modes", "call", "rstrcvd", "nrrcvd", "LOC", "QTH", "modes"};
    }
    void spaceCyclesThroughEnabledFields()
    {
        QFETCH(bool, offline);
        QFETCH(bool, moon);
        QFETCH(QStringList, cycle);
        MainWindowFixture f;
        f.writeLog({});
        if (moon)
            f.replaceSetting(QStringLiteral("MoonContest=0"), QStringLiteral("MoonContest=1"));
        TForm1& w = f.start();
        if (offline)
            w.ui().Offlinelog1->trigger();
        auto* first = w.findChild<QWidget*>(cycle[0]);
        first->setFocus();
        for (int i = 1; i < cycle.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QCOMPARE(QApplication::focusWidget()->objectName(), cycle[i]);
        }
    }

    void locatorMaskByCaret()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        typeInto(w.ui().LOC, QStringLiteral("SZKN2A4EYK"));
        QCOMPARE(w.ui().LOC->text(), QStringLiteral("KN24EK"));
        // the own locator shows no distance: the labels keep what the five characters left
        QCOMPARE(w.ui().Label1->text(), QString());
        w.ui().LOC->setText(QStringLiteral("KN34AA"));
        QCOMPARE(w.ui().Label1->text(), QStringLiteral("QRB = 141"));
        QCOMPARE(w.ui().Label2->text(), QStringLiteral("QTF = 109°"));
    }

    void rstPatternsByMode()
    {
        MainWindowFixture f;
        f.writeLog({});
        f.replaceSetting(QStringLiteral("MoonContest=0"), QStringLiteral("MoonContest=1"));
        TForm1& w = f.start();
        QVERIFY(w.ui().rstrcvd->isEnabled());
        w.ui().rstrcvd->clear();
        typeInto(w.ui().rstrcvd, QStringLiteral("599"));
        QCOMPARE(w.ui().rstrcvd->text(), QStringLiteral("59")); // SSB
        w.ui().rstrcvd->clear();
        typeInto(w.ui().rstrcvd, QStringLiteral("60"));
        QCOMPARE(w.ui().rstrcvd->text(), QString());
        w.ui().modes->setCurrentIndex(0);
        w.modesChange();
        QCOMPARE(w.ui().rstsend->text(), QStringLiteral("599"));
        w.ui().rstrcvd->clear();
        typeInto(w.ui().rstrcvd, QStringLiteral("599"));
        QCOMPARE(w.ui().rstrcvd->text(), QStringLiteral("599"));
    }

    void focusEnterCompletion()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        w.ui().Offlinelog1->trigger();
        for (QLineEdit* e : {w.ui().ZiuaUTC, w.ui().lunautc, w.ui().anulutc, w.ui().orautc, w.ui().minutulutc})
            e->clear();
        w.ui().call->setFocus();
        QCOMPARE(w.ui().ZiuaUTC->text(), QStringLiteral("01"));
        QCOMPARE(w.ui().orautc->text(), QStringLiteral("01"));
        QCOMPARE(w.ui().anulutc->text(), QString()); // entering call never fills the year
        w.ui().orautc->setText(QStringLiteral("5"));
        w.ui().nrrcvd->setFocus();
        QCOMPARE(w.ui().orautc->text(), QStringLiteral("05"));
        QCOMPARE(w.ui().anulutc->text(), QStringLiteral("2026"));
        // day 32 becomes 01 and the focus moves to the month
        w.ui().ZiuaUTC->setFocus();
        w.ui().ZiuaUTC->clear();
        QTest::keyClicks(w.ui().ZiuaUTC, QStringLiteral("32"));
        QCOMPARE(w.ui().ZiuaUTC->text(), QStringLiteral("01"));
        QCOMPARE(QApplication::focusWidget(), w.ui().lunautc);
    }

    void pastedNonNumberGivesConversionMessage()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        w.ui().Offlinelog1->trigger();
        w.ui().orautc->setText(QStringLiteral("1x"));
        QVERIFY(!f.platform.errors.isEmpty());
        QVERIFY(f.platform.errors.last().contains(QStringLiteral("'1x' is not a valid integer value")));
        QVERIFY(w.isVisible());
    }

    // --- logging ---------------------------------------------------------------------------------------

    void firstContactFillsRowOneAndWritesEverything()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        logContact(w, QStringLiteral("QX1AA"), QStringLiteral("5"), QStringLiteral("KN34AA"));
        QCOMPARE(w.logRows().rowCount(), 2);
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("002"));
        QCOMPARE(w.ui().call->text(), QString());
        QCOMPARE(QApplication::focusWidget(), w.ui().call);
        const QStringList log = f.readLines(QStringLiteral("test.log"));
        QCOMPARE(log.mid(log.indexOf(QStringLiteral("StartLog"))),
                 (QStringList{QStringLiteral("StartLog"),
                              QStringLiteral("1,260606,1430,QX1AA,SSB,59,001,59,005,KN34AA,141,141,,"),
                              QStringLiteral("EndLog")}));
        QVERIFY(log.contains(QStringLiteral("CQSOs=1;1")));
        QCOMPARE(f.readLines(QStringLiteral("call.txt")), QStringList{QStringLiteral("QX1AA=KN34AA")});
        QCOMPARE(f.readLines(QStringLiteral("EXCHQTH.txt")), QStringList{QStringLiteral("QX1AA=")});
        const QStringList journal = f.readLines(QStringLiteral("backupall.txt"));
        QCOMPARE(journal.filter(QStringLiteral("Backup creat ")).size(), 2); // tab refresh and the extra build
        QVERIFY(w.ui().Memo2->text().contains(QStringLiteral("<Call:5>QX1AA")));
    }

    void dupeInSameStage()
    {
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,"),
                    QStringLiteral("2,260606,1415,QX2BB,SSB,59,002,59,001,KN34AA,141,141,,")});
        TForm1& w = f.start();
        typeInto(w.ui().call, QStringLiteral("QX1AA"));
        QVERIFY(w.dupeShown());
        QCOMPARE(w.ui().GroupBox1->title(), QStringLiteral("Dupe!"));
        QCOMPARE(w.ui().GroupBox1->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(w.logRows().selectedRow(), 1);
        QCOMPARE(f.platform.sounds.size(), 1);
        // one more character ends the warning
        QTest::keyClick(w.ui().call, Qt::Key_B);
        QVERIFY(!w.dupeShown());
        QCOMPARE(w.ui().GroupBox1->title(), QStringLiteral("Callsign"));
        QCOMPARE(w.logRows().selectedRow(), 2);
        QTest::keyClick(w.ui().call, Qt::Key_Backspace);
        QVERIFY(w.dupeShown());
        typeInto(w.ui().nrrcvd, QStringLiteral("7"));
        typeInto(w.ui().LOC, QStringLiteral("KN34AA"));
        pressEnter(w.ui().LOC);
        QCOMPARE(rowLine(w, 3), QStringLiteral("3,260606,1430,QX1AA,SSB,59,003,59,007,KN34AA,141,0,D,"));
    }

    void noDupeAcrossStagesOrOutsideEveryStage()
    {
        MainWindowFixture f;
        // stage 1: 2026-06-06 14:00 to 15:00, stage 2: 15:00 to 16:00
        QStringList extra;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,")}, extra);
        f.replaceSetting(QStringLiteral("Etapa doua=False"), QStringLiteral("Etapa doua=True"));
        f.replaceSetting(QStringLiteral("Etapa 1-a stop=1780840800"), QStringLiteral("Etapa 1-a stop=1780758000"));
        f.replaceSetting(QStringLiteral("Etapa 2-a start=1780840800"), QStringLiteral("Etapa 2-a start=1780758000"));
        f.replaceSetting(QStringLiteral("Etapa 2-a stop=1780840800"), QStringLiteral("Etapa 2-a stop=1780761600"));
        f.platform.utc = QDateTime(QDate(2026, 6, 6), QTime(15, 30), Qt::UTC);
        TForm1& w = f.start();
        QCOMPARE(w.ui().Panel2->text(), QStringLiteral("Etapa 2-a  15:30:00  UTC"));
        typeInto(w.ui().call, QStringLiteral("QX1AA"));
        QVERIFY(!w.dupeShown());
        // outside every stage nothing is a dupe, not even within the last hour
        w.ui().call->clear();
        f.platform.utc = QDateTime(QDate(2026, 6, 6), QTime(17, 0), Qt::UTC);
        w.Timer1Timer();
        QCOMPARE(w.ui().Panel2->text(), QStringLiteral("Out of contest"));
        typeInto(w.ui().call, QStringLiteral("QX1AA"));
        QVERIFY(!w.dupeShown());
    }

    void moonModeComparesModes_data()
    {
        QTest::addColumn<int>("modeIndex");
        QTest::addColumn<bool>("dupe");
        QTest::newRow("CW") << 0 << false;
        QTest::newRow("SSB") << 1 << true;
        QTest::newRow("FM") << 2 << true;
        QTest::newRow("DIGI") << 3 << false;
    }
    void moonModeComparesModes()
    {
        QFETCH(int, modeIndex);
        QFETCH(bool, dupe);
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,BUCURESTI")});
        f.replaceSetting(QStringLiteral("MoonContest=0"), QStringLiteral("MoonContest=1"));
        TForm1& w = f.start();
        w.ui().modes->setCurrentIndex(modeIndex);
        typeInto(w.ui().call, QStringLiteral("QX1AA"));
        QCOMPARE(w.dupeShown(), dupe);
    }

    void refusalChecks()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        // 1: no callsign
        typeInto(w.ui().nrrcvd, QStringLiteral("1"));
        pressEnter(w.ui().nrrcvd);
        QCOMPARE(QApplication::focusWidget(), w.ui().call);
        QCOMPARE(f.platform.sounds.size(), 1);
        // 3: no locator
        typeInto(w.ui().call, QStringLiteral("QX1AA"));
        pressEnter(w.ui().call);
        QCOMPARE(QApplication::focusWidget(), w.ui().LOC);
        // 5: short locator
        typeInto(w.ui().LOC, QStringLiteral("KN34A"));
        pressEnter(w.ui().LOC);
        QCOMPARE(w.ui().LOC->text(), QString());
        QCOMPARE(QApplication::focusWidget(), w.ui().LOC);
        QCOMPARE(f.platform.boxes.last().text, QStringLiteral("Wrong locator!"));
        // 6: short callsign, the locator stays
        w.ui().call->setText(QStringLiteral("QX"));
        typeInto(w.ui().LOC, QStringLiteral("KN34AA"));
        pressEnter(w.ui().LOC);
        QCOMPARE(w.ui().call->text(), QString());
        QCOMPARE(w.ui().LOC->text(), QStringLiteral("KN34AA"));
        QCOMPARE(f.platform.boxes.last().text, QStringLiteral("Wrong callsign!"));
        QVERIFY(w.entryPanel().LocatorFirst);
        QVERIFY(w.logRows().cell(1, 0).isEmpty());
        const int sounds = f.platform.sounds.size();
        QCOMPARE(sounds, 4);
    }

    void offlineFocusAndPrefillAfterContact()
    {
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260607,1532,QX1AA,CW,599,001,599,001,KN34AA,141,141,,")});
        TForm1& w = f.start();
        w.ui().Offlinelog1->trigger();
        QCOMPARE(w.ui().ZiuaUTC->text(), QStringLiteral("07"));
        QCOMPARE(w.ui().lunautc->text(), QStringLiteral("06"));
        QCOMPARE(w.ui().anulutc->text(), QStringLiteral("2026"));
        QCOMPARE(w.ui().orautc->text(), QStringLiteral("15"));
        QCOMPARE(w.ui().minutulutc->text(), QStringLiteral("32"));
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("CW"));
        QCOMPARE(w.ui().Panel2->text(), QStringLiteral("Offline Log"));
        w.ui().minutulutc->setText(QStringLiteral("40"));
        logContact(w, QStringLiteral("QX2BB"), QStringLiteral("3"), QStringLiteral("JN45FL"));
        // the prefill selects the mode without the mode change, so the reports keep the loaded mode's
        QCOMPARE(rowLine(w, 2), QStringLiteral("2,260607,1540,QX2BB,CW,59,002,59,003,JN45FL,1260,1260,,"));
        QCOMPARE(QApplication::focusWidget(), w.ui().minutulutc);
        QCOMPARE(w.ui().orautc->text(), QStringLiteral("15"));
        QCOMPARE(w.ui().ZiuaUTC->text(), QStringLiteral("07"));
        QCOMPARE(w.ui().GroupBox5->title(), QStringLiteral("TEST CONTEST - OFFLINE Log"));
    }

    void knownStationsFillLocatorAndQth()
    {
        MainWindowFixture f;
        f.writeLog({});
        f.writeFile(QStringLiteral("call.txt"), {QStringLiteral("QX0ABC=KN24EK"), QStringLiteral("QX9ZZ=JN45FL")});
        TForm1& w = f.start();
        typeInto(w.ui().call, QStringLiteral("QX9ZZ"));
        QCOMPARE(w.ui().LOC->text(), QStringLiteral("JN45FL"));
        QCOMPARE(w.ui().Label1->text(), QStringLiteral("QRB = 1260"));
        QCOMPARE(w.ui().Label2->text(), QStringLiteral("QTF = 281°"));
        QTest::keyClick(w.ui().call, Qt::Key_A);
        QCOMPARE(w.ui().LOC->text(), QString());
        QCOMPARE(w.ui().Label1->text(), QString());
        // locator first fills the callsign
        w.clearClick();
        typeInto(w.ui().LOC, QStringLiteral("JN45FL"));
        QCOMPARE(w.ui().call->text(), QStringLiteral("QX9ZZ"));
    }

    // --- editing and deleting ---------------------------------------------------------------------------

    void editKeepsPositionAndNumber()
    {
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,"),
                    QStringLiteral("2,260606,1415,QX2BB,SSB,59,002,59,001,KN34AA,141,141,,"),
                    QStringLiteral("3,260606,1420,QX3CC,SSB,59,003,59,001,KN34AA,141,141,,")});
        TForm1& w = f.start();
        w.logRows().selectRow(2);
        QTest::keyClick(w.ui().call, Qt::Key_E, Qt::AltModifier);
        QVERIFY(w.editMode());
        QCOMPARE(w.ui().call->text(), QStringLiteral("QX2BB"));
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("002"));
        QVERIFY(!w.ui().Log1->menuAction()->isEnabled());
        QVERIFY(w.ui().orautc->isEnabled());
        w.ui().LOC->setText(QStringLiteral("JN45FL"));
        pressEnter(w.ui().LOC);
        QVERIFY(!w.editMode());
        QCOMPARE(w.logRows().rowCount(), 4);
        QCOMPARE(rowLine(w, 2), QStringLiteral("2,260606,1415,QX2BB,SSB,59,002,59,001,JN45FL,1260,1260,,"));
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("004"));
        QVERIFY(w.ui().Log1->menuAction()->isEnabled());
        QVERIFY(!w.ui().orautc->isEnabled());
    }

    void clearDuringEditLeavesRowUnchanged()
    {
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,")});
        TForm1& w = f.start();
        const QString before = rowLine(w, 1);
        w.ui().Editrow1->trigger();
        w.ui().call->setText(QStringLiteral("QX7XX"));
        w.ui().clear->click();
        QVERIFY(!w.editMode());
        QCOMPARE(rowLine(w, 1), before);
        QVERIFY(w.ui().Log1->menuAction()->isEnabled());
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("002"));
    }

    void deleteMiddleRowRenumbersAndRepairsDupe()
    {
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,"),
                    QStringLiteral("2,260606,1415,QX2BB,SSB,59,002,59,001,KN34AA,141,141,,"),
                    QStringLiteral("3,260606,1420,QX1AA,SSB,59,003,59,002,KN34AA,141,0,D,")});
        TForm1& w = f.start();
        w.logRows().selectRow(1);
        f.platform.answers = {Platform::Yes};
        QTest::keyClick(w.ui().call, Qt::Key_Delete, Qt::AltModifier);
        QCOMPARE(f.platform.boxes.last().text, QStringLiteral("Do you want to delete selected row?"));
        QCOMPARE(w.logRows().rowCount(), 3);
        // renumbered; the station's remaining contact lost its dupe mark and is rescored
        QCOMPARE(rowLine(w, 1), QStringLiteral("1,260606,1415,QX2BB,SSB,59,002,59,001,KN34AA,141,142,,"));
        QCOMPARE(rowLine(w, 2), QStringLiteral("2,260606,1420,QX1AA,SSB,59,003,59,002,KN34AA,141,142,,"));
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("004"));
        const QStringList log = f.readLines(QStringLiteral("test.log"));
        QCOMPARE(log.mid(log.indexOf(QStringLiteral("StartLog")) + 1, 2),
                 (QStringList{rowLine(w, 1), rowLine(w, 2)}));
    }

    void deleteCancelledChangesNothing()
    {
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,")});
        TForm1& w = f.start();
        f.platform.answers = {Platform::Cancel};
        w.ui().DeleterowALTDEL1->trigger();
        QCOMPARE(w.logRows().cell(1, 3), QStringLiteral("QX1AA"));
    }

    // The question's default is Cancel: an Enter typed in the rhythm of logging answers it and deletes
    // nothing. Qt's own box, keys typed into it; the title names the contact.
    void enterOnTheDeleteQuestionDeletesNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("Enter") << int(Qt::Key_Return) << false;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
        QTest::newRow("Y (Yes)") << int(Qt::Key_Y) << true;
    }
    void enterOnTheDeleteQuestionDeletesNothing()
    {
        QFETCH(int, key);
        QFETCH(bool, deleted);
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,"),
                    QStringLiteral("2,260606,1415,QX2BB,SSB,59,002,59,001,KN34AA,141,141,,")});
        TForm1& w = f.start();
        f.platform.realBoxes = true;
        const QByteArray before = readFile(f.path(QStringLiteral("test.log")));
        QString title, text, defaultText;
        QTimer::singleShot(0, this, [&] {
            QMessageBox* box = nullptr;
            if (!QTest::qWaitFor([&] { return (box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())); },
                                 5000))
                return;
            title = box->windowTitle();
            text = box->text();
            if (box->defaultButton())
                defaultText = box->defaultButton()->text();
            QTest::keyClick(box, Qt::Key(key));
            (void)QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 2000);
        });
        QTest::keyClick(w.ui().call, Qt::Key_Up, Qt::AltModifier); // the last row selected, as an operator does
        QTest::keyClick(w.ui().Log, Qt::Key_Delete, Qt::AltModifier);
        QCOMPARE(text, QStringLiteral("Do you want to delete selected row?"));
        QCOMPARE(title, QStringLiteral("2: QX2BB"));
        QCOMPARE(f.platform.boxes.last().defaultButton, int(Platform::Cancel));
        QVERIFY2(defaultText.contains(QStringLiteral("Cancel")), qPrintable(defaultText));
        if (deleted) {
            QCOMPARE(w.logRows().rowCount(), 2);
        } else {
            QCOMPARE(w.logRows().rowCount(), 3);
            QCOMPARE(w.logRows().cell(2, LogRows::ColCall), QStringLiteral("QX2BB"));
            QCOMPARE(readFile(f.path(QStringLiteral("test.log"))), before);
        }
    }

    void deletingTheOnlyContactLeavesEmptyLog()
    {
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,")});
        TForm1& w = f.start();
        f.platform.answers = {Platform::Yes};
        w.ui().DeleterowALTDEL1->trigger();
        QCOMPARE(w.logRows().rowCount(), 2);
        QVERIFY(w.logRows().cell(1, 0).isEmpty());
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("001"));
        const QStringList log = f.readLines(QStringLiteral("test.log"));
        QCOMPARE(log.mid(log.indexOf(QStringLiteral("StartLog"))),
                 (QStringList{QStringLiteral("StartLog"), QStringLiteral("EndLog")}));
        QVERIFY(log.contains(QStringLiteral("CQSOs=")));
    }

    // --- nothing lost ------------------------------------------------------------------------------------

    // A contact whose log write fails is not logged: the entry keeps it, and Enter again logs it once.
    void failedWriteKeepsEntryAndRetryLogsOnce()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        // the log's place is taken by a folder: the write fails
        QFile::remove(f.path(QStringLiteral("test.log")));
        QDir(f.folder()).mkpath(QStringLiteral("test.log/blocker"));
        logContact(w, QStringLiteral("QX1AA"), QStringLiteral("5"), QStringLiteral("KN34AA"));
        QCOMPARE(f.platform.errors.size(), 1);
        QVERIFY(f.platform.errors[0].contains(QStringLiteral("Unable to write to")));
        QVERIFY(w.logRows().cell(1, 3).isEmpty());
        QCOMPARE(w.ui().call->text(), QStringLiteral("QX1AA"));
        QDir(f.path(QStringLiteral("test.log"))).removeRecursively();
        pressEnter(w.ui().LOC);
        logContact(w, QStringLiteral("QX2BB"), QStringLiteral("6"), QStringLiteral("KN34AA"));
        const QStringList log = f.readLines(QStringLiteral("test.log"));
        QCOMPARE(log.filter(QStringLiteral(",KN34AA,")).size(), 2);
        QCOMPARE(log.filter(QStringLiteral(",QX1AA,")).size(), 1);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
