// What the operator types after the program moved the focus, and values that outgrow the usual widths:
// the text in a field the focus lands in is replaced by what is typed next, serials past 9999 and large
// point totals are kept whole, and no entry can break an EDI record.
#include "EntryKeys.h"
#include "MainWindowFixture.h"

#include "app/ui/TForm1.h"
#include "log/LogRows.h"
#include "storage/IniStore.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QtTest>

namespace {

// Types into whatever has the focus, as an operator who does not look at the screen.
void typeBlind(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

QString rowLine(TForm1& w, int row)
{
    return RowToCommaText(w.logRows().row(row));
}

const QString kRow1 = QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,");

} // namespace

class TestEntryTyping : public QObject
{
    Q_OBJECT
private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    // --- the focus moved by the program: what is typed next replaces the field's text -------------

    void offlineSwitchThenTypeHour()
    {
        MainWindowFixture f;
        f.writeLog({kRow1});
        TForm1& w = f.start();
        w.ui().Offlinelog1->trigger();
        QCOMPARE(QApplication::focusWidget(), w.ui().orautc);
        QCOMPARE(w.ui().orautc->text(), QStringLiteral("14"));
        typeBlind(QStringLiteral("15"));
        QCOMPARE(w.ui().orautc->text(), QStringLiteral("15"));
        // Space on to the minute field: its text goes the same way
        QTest::keyClick(w.ui().orautc, Qt::Key_Space);
        QCOMPARE(QApplication::focusWidget(), w.ui().minutulutc);
        typeBlind(QStringLiteral("45"));
        QCOMPARE(w.ui().minutulutc->text(), QStringLiteral("45"));
    }

    void offlineContactThenTypeMinute()
    {
        MainWindowFixture f;
        f.writeLog({kRow1});
        f.replaceSetting(QStringLiteral("Log=ONLINE Log"), QStringLiteral("Log=OFFLINE Log"));
        TForm1& w = f.start();
        QVERIFY(w.ui().Offlinelog1->isChecked());
        logContact(w, QStringLiteral("QX2BB"), QStringLiteral("2"), QStringLiteral("JN45FL"));
        QCOMPARE(rowLine(w, 2).section(QLatin1Char(','), 2, 3), QStringLiteral("1410,QX2BB"));
        QCOMPARE(QApplication::focusWidget(), w.ui().minutulutc);
        // the next contact, two minutes later: the minute is typed without clearing it first
        typeBlind(QStringLiteral("12"));
        QCOMPARE(w.ui().minutulutc->text(), QStringLiteral("12"));
        logContact(w, QStringLiteral("QX3CC"), QStringLiteral("3"), QStringLiteral("JN45FL"));
        QCOMPARE(rowLine(w, 3).section(QLatin1Char(','), 2, 3), QStringLiteral("1412,QX3CC"));
    }

    void rangeRefusalThenTypeAgain_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("wrong");
        QTest::addColumn<QString>("landsIn");
        QTest::addColumn<QString>("retyped");
        QTest::newRow("minute 75") << "minutulutc" << "75" << "minutulutc" << "45";
        QTest::newRow("hour 25") << "orautc" << "25" << "orautc" << "22";
        QTest::newRow("month 13") << "lunautc" << "13" << "anulutc" << "2027";
    }
    void rangeRefusalThenTypeAgain()
    {
        QFETCH(QString, field);
        QFETCH(QString, wrong);
        QFETCH(QString, landsIn);
        QFETCH(QString, retyped);
        MainWindowFixture f;
        f.writeLog({kRow1});
        TForm1& w = f.start();
        w.ui().Offlinelog1->trigger();
        auto* typed = w.findChild<QLineEdit*>(field);
        auto* target = w.findChild<QLineEdit*>(landsIn);
        typeInto(typed, QString());
        typed->selectAll();
        typeBlind(wrong);
        QCOMPARE(QApplication::focusWidget(), target);
        typeBlind(retyped);
        QCOMPARE(target->text(), retyped);
    }

    void refusedContactThenRetype()
    {
        MainWindowFixture f;
        f.writeLog({kRow1});
        TForm1& w = f.start();
        // a five-character locator is refused and the focus goes back to it
        logContact(w, QStringLiteral("QX2BB"), QStringLiteral("2"), QStringLiteral("KN34A"));
        QCOMPARE(QApplication::focusWidget(), w.ui().LOC);
        typeBlind(QStringLiteral("KN34AA"));
        QCOMPARE(w.ui().LOC->text(), QStringLiteral("KN34AA"));
        // Space moves on and selects; a retyped serial replaces the old one
        QTest::keyClick(w.ui().LOC, Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), w.ui().nrrcvd);
        typeBlind(QStringLiteral("7"));
        QCOMPARE(w.ui().nrrcvd->text(), QStringLiteral("7"));
    }

    void mouseClickPlacesTheCaret()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        w.ui().call->setText(QStringLiteral("QX1A"));
        w.ui().LOC->setFocus();
        QTest::mouseClick(w.ui().call, Qt::LeftButton, {}, QPoint(w.ui().call->width() - 4, w.ui().call->height() / 2));
        QCOMPARE(QApplication::focusWidget(), w.ui().call);
        typeBlind(QStringLiteral("B"));
        QCOMPARE(w.ui().call->text(), QStringLiteral("QX1AB"));
    }

    // --- lengths limit typing, never the program's texts -------------------------------------------

    void serialPast9999()
    {
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,9999,59,001,KN34AA,141,141,,")});
        TForm1& w = f.start();
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("10000"));
        logContact(w, QStringLiteral("QX2BB"), QStringLiteral("2"), QStringLiteral("JN45FL"));
        QCOMPARE(w.logRows().cell(2, LogRows::ColNrSent), QStringLiteral("10000"));
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("10001"));
        // editing that row shows the whole serial, and logging the edit keeps it
        w.logRows().selectRow(2);
        w.ui().Editrow1->trigger();
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("10000"));
        QTest::keyClick(w.ui().LOC, Qt::Key_Return);
        QCOMPARE(w.logRows().cell(2, LogRows::ColNrSent), QStringLiteral("10000"));
    }

    void typingStopsAtTheFieldLength_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("serial sent") << "nrsend" << "123456" << "1234";
        QTest::newRow("serial received") << "nrrcvd" << "98765" << "9876";
        QTest::newRow("callsign") << "call" << "QX1ABCDEFGHIJKL" << "QX1ABCDEFGHIJ";
        QTest::newRow("locator") << "LOC" << "KN34AAB" << "KN34AA";
        QTest::newRow("minute") << "minutulutc" << "123" << "12";
    }
    void typingStopsAtTheFieldLength()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        w.ui().Offlinelog1->trigger();
        auto* edit = w.findChild<QLineEdit*>(field);
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), kept);
        // a pasted text is held to the same length
        edit->clear();
        QApplication::clipboard()->setText(typed);
        edit->paste();
        QVERIFY(edit->text().size() <= kept.size());
    }

    // --- points in 64 bits --------------------------------------------------------------------------

    void largeMultiplierPoints()
    {
        MainWindowFixture f;
        f.writeLog({});
        f.replaceSetting(QStringLiteral("Multiplicator=1"), QStringLiteral("Multiplicator=2000000"));
        TForm1& w = f.start();
        logContact(w, QStringLiteral("QX1AA"), QStringLiteral("1"), QStringLiteral("JN45FL"));
        QVERIFY(f.platform.errors.isEmpty());
        const QString qrb = w.logRows().cell(1, LogRows::ColQrb);
        const qint64 expected = qrb.toLongLong() * 2000000;
        QVERIFY(expected > INT_MAX);
        QCOMPARE(w.logRows().cell(1, LogRows::ColPoints), QString::number(expected));
        IniStore ini(f.path(QStringLiteral("setup.ini")));
        QCOMPARE(ini.readString(QStringLiteral("EDI"), QStringLiteral("CQSOP"), QString()), QString::number(expected));
        // a reload recomputes (QRB + 1) × m, also past 32 bits, and the totals read it
        TForm1& again = f.start();
        QVERIFY(f.platform.errors.isEmpty());
        const qint64 recomputed = (qrb.toLongLong() + 1) * 2000000;
        QCOMPARE(again.logRows().cell(1, LogRows::ColPoints), QString::number(recomputed));
        IniStore reread(f.path(QStringLiteral("setup.ini")));
        QCOMPARE(reread.readString(QStringLiteral("EDI"), QStringLiteral("CToSc"), QString()),
                 QString::number(recomputed));
    }

    // --- nothing typed breaks an EDI record ---------------------------------------------------------

    void semicolonRefusedInQth()
    {
        MainWindowFixture f;
        f.writeLog({});
        f.replaceSetting(QStringLiteral("MoonContest=0"), QStringLiteral("MoonContest=1"));
        TForm1& w = f.start();
        typeInto(w.ui().QTH, QStringLiteral("A;B"));
        QCOMPARE(w.ui().QTH->text(), QStringLiteral("AB"));
        w.ui().QTH->clear();
        QApplication::clipboard()->setText(QStringLiteral("X;Y"));
        w.ui().QTH->paste();
        QVERIFY(!w.ui().QTH->text().contains(QLatin1Char(';')));
        typeInto(w.ui().call, QStringLiteral("QX1;A"));
        QCOMPARE(w.ui().call->text(), QStringLiteral("QX1A"));
    }

    // --- the dupe warning survives a language change ------------------------------------------------

    void dupeStaysDupeAcrossLanguageChange()
    {
        MainWindowFixture f;
        f.writeLog({kRow1});
        TForm1& w = f.start();
        typeInto(w.ui().call, QStringLiteral("QX1AA"));
        QVERIFY(w.dupeShown());
        QCOMPARE(w.ui().GroupBox1->title(), QStringLiteral("Dupe!"));
        w.ui().Romana1->trigger();
        QVERIFY(w.dupeShown());
        QCOMPARE(w.ui().GroupBox1->title(), QStringLiteral("Legatura dubla!"));
        typeInto(w.ui().nrrcvd, QStringLiteral("2"));
        typeInto(w.ui().LOC, QStringLiteral("KN34AA"));
        QTest::keyClick(w.ui().LOC, Qt::Key_Return);
        QCOMPARE(w.logRows().cell(2, LogRows::ColDupe), QStringLiteral("D"));
        QCOMPARE(w.logRows().cell(2, LogRows::ColPoints), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestEntryTyping)
#include "tst_entrytyping.moc"
