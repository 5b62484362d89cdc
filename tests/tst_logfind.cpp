// Find in the log through the main window: CTRL+F asks for a text, F3 goes on, wrapping; nothing found says so.
#include "MainWindowFixture.h"
#include "ModalAnswer.h"

#include "app/ui/TForm1.h"
#include "log/LogRows.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// Answers the next find box with `text` typed and Enter (or Escape when `cancel`).
void answerFindBox(const QString& text, bool cancel = false)
{
    onNextModal([text, cancel](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("findText"));
        QVERIFY(edit);
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, cancel ? Qt::Key_Escape : Qt::Key_Return);
    });
}

// The window's keys go to its focused control once it is active again after a box.
QWidget* keyTarget(TForm1& w)
{
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        qWarning("main window not active");
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : &w;
}

} // namespace

class TestLogFind : public QObject
{
    Q_OBJECT
private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    void itemsVisibleWithTheirCaptions()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        QVERIFY(w.ui().FindCTRLF1->isVisible());
        QVERIFY(w.ui().FindnextF31->isVisible());
        QVERIFY(w.ui().FindCTRLF1->shortcut().isEmpty());
        QCOMPARE(w.ui().FindCTRLF1->text(), QStringLiteral("Find                          CTRL+F"));
        QCOMPARE(w.ui().FindnextF31->text(), QStringLiteral("Find Next        F3"));
    }

    void ctrlFThenF3WrapsAndTellsNotFound()
    {
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,"),
                    QStringLiteral("2,260606,1411,QX2BB,SSB,59,002,59,002,JN76AA,300,300,,"),
                    QStringLiteral("3,260606,1412,QX1CC/P,SSB,59,003,59,003,KN24EK,0,0,,"),
                    QStringLiteral("4,260606,1413,QX3DD,SSB,59,004,59,004,KN25AA,50,50,,")});
        TForm1& w = f.start();
        LogRows& rows = w.logRows();
        rows.selectRow(4);

        answerFindBox(QStringLiteral("qx1"));
        QTest::keyClick(keyTarget(w), Qt::Key_F, Qt::ControlModifier);
        QTRY_COMPARE(rows.selectedRow(), 1);

        QTest::keyClick(keyTarget(w), Qt::Key_F3);
        QCOMPARE(rows.selectedRow(), 3);
        QTest::keyClick(keyTarget(w), Qt::Key_F3);
        QCOMPARE(rows.selectedRow(), 1); // wrapped past the last row
        QVERIFY(f.platform.boxes.isEmpty());

        // By locator, through the menu item.
        answerFindBox(QStringLiteral("jn76"));
        w.ui().FindCTRLF1->trigger();
        QTRY_COMPARE(rows.selectedRow(), 2);

        // A cancelled box changes nothing.
        answerFindBox(QStringLiteral("QX3"), true);
        QTest::keyClick(keyTarget(w), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(rows.selectedRow(), 2);

        answerFindBox(QStringLiteral("ZZ9"));
        QTest::keyClick(keyTarget(w), Qt::Key_F, Qt::ControlModifier);
        QTRY_COMPARE(f.platform.boxes.size(), 1);
        QCOMPARE(f.platform.boxes[0].text, QStringLiteral("\"ZZ9\" is not in the log."));
        QCOMPARE(rows.selectedRow(), 2);
        // F3 repeats the last search: one box each time, nothing else.
        w.ui().FindnextF31->trigger();
        QCOMPARE(f.platform.boxes.size(), 2);
        QCOMPARE(rows.selectedRow(), 2);
    }

    // F3 past the last match says in the strip that it went on from the first row, in the window's language;
    // the note goes at the next search that does not wrap, or after a few seconds.
    void f3PastTheLastMatchSaysSo_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("note");
        QTest::newRow("English") << "en" << "Find: from the first row again";
        QTest::newRow("Romanian") << "ro" << "Cautare: din nou de la primul rand";
        QTest::newRow("Czech") << "cz" << QString::fromUtf8("Hledání: znovu od prvního řádku");
    }

    void f3PastTheLastMatchSaysSo()
    {
        QFETCH(QString, language);
        QFETCH(QString, note);
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,"),
                    QStringLiteral("2,260606,1411,QX2BB,SSB,59,002,59,002,JN76AA,300,300,,"),
                    QStringLiteral("3,260606,1412,QX1CC/P,SSB,59,003,59,003,KN24EK,0,0,,")});
        TForm1& w = f.start();
        if (language == "ro")
            w.Romana1Click();
        else if (language == "cz")
            w.Ceha1Click();
        auto* shown = w.findChild<QLabel*>(QStringLiteral("StripNote"));
        QVERIFY(shown);
        QVERIFY(w.ui().GroupBox5->findChild<QWidget*>(QStringLiteral("RigStrip"))->isAncestorOf(shown));
        LogRows& rows = w.logRows();
        rows.selectRow(1);
        answerFindBox(QStringLiteral("QX1"));
        QTest::keyClick(keyTarget(w), Qt::Key_F, Qt::ControlModifier);
        QTRY_COMPARE(rows.selectedRow(), 3);
        QVERIFY(shown->text().isEmpty());
        QTest::keyClick(keyTarget(w), Qt::Key_F3);
        QCOMPARE(rows.selectedRow(), 1);
        QCOMPARE(shown->text(), note);
        QVERIFY(shown->isVisible());
        QTRY_VERIFY2(shown->width() >= shown->sizeHint().width(), // the whole note fits
                     qPrintable(QStringLiteral("%1 < %2").arg(shown->width()).arg(shown->sizeHint().width())));
        QTest::keyClick(keyTarget(w), Qt::Key_F3);
        QCOMPARE(rows.selectedRow(), 3);
        QVERIFY(shown->text().isEmpty());
        QTest::keyClick(keyTarget(w), Qt::Key_F3);
        QCOMPARE(shown->text(), note);
        QTRY_VERIFY_WITH_TIMEOUT(shown->text().isEmpty(), 10000);
        QVERIFY(f.platform.boxes.isEmpty());
    }

    void f3BeforeAnySearchAsks()
    {
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,"),
                    QStringLiteral("2,260606,1411,QX2BB,SSB,59,002,59,002,JN76AA,300,300,,")});
        TForm1& w = f.start();
        w.logRows().selectRow(1);
        answerFindBox(QStringLiteral("QX2BB"));
        QTest::keyClick(keyTarget(w), Qt::Key_F3);
        QTRY_COMPARE(w.logRows().selectedRow(), 2);
    }
};

QTEST_MAIN(TestLogFind)
#include "tst_logfind.moc"
