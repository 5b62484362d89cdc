// "Check partial" through the main window: the list under the callsign field and taking a match.
#include "EntryKeys.h"
#include "MainWindowFixture.h"

#include "app/ui/PartialMatchControls.h"
#include "app/ui/PartialMatchList.h"
#include "app/ui/TForm1.h"
#include "log/LogRows.h"
#include "storage/FileWriter.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

namespace {

const QStringList kKnown = {"DL/QX1AB=JN58AA", "QX1AB=KN34AA", "QX1ZZ=KN24EK", "QX2QX1=KN25AA", "QX7AA=JN76AA"};

QStringList shownCalls(PartialMatchList& list)
{
    QStringList out;
    if (!list.isVisible())
        return out;
    for (const PartialMatch& m : list.matches())
        out.append(m.call + (m.worked ? "*" : ""));
    return out;
}

PartialMatchControls& controlsOf(TForm1& w)
{
    auto* controls = w.ui().call->findChild<PartialMatchControls*>();
    Q_ASSERT(controls);
    return *controls;
}

const QString kWorkedQX1ZZ = QStringLiteral("1,260606,1410,QX1ZZ,SSB,59,001,59,001,KN24EK,1,1,,");

// The window on a log of these rows and the known stations, the list's index built.
TForm1& startIndexed(MainWindowFixture& f, const QStringList& rows)
{
    f.writeLog(rows);
    f.writeFile(QStringLiteral("call.txt"), kKnown);
    TForm1& w = f.start();
    controlsOf(w).waitForIndex();
    return w;
}

} // namespace

class TestPartialMatches : public QObject
{
    Q_OBJECT
private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    void typingShowsMatchesAndAltTakesOne()
    {
        MainWindowFixture f;
        TForm1& w =
            startIndexed(f, {kWorkedQX1ZZ, QStringLiteral("2,260606,1411,QX1NEW,SSB,59,002,59,002,KN11AA,300,300,,")});
        PartialMatchList& list = controlsOf(w).list();

        typeInto(w.ui().call, QStringLiteral("Q"));
        QVERIFY(!list.isVisible()); // from the second character
        QTest::keyClicks(w.ui().call, QStringLiteral("X1"));
        // The start recorded the logged QX1NEW into the list, in its sorted place.
        QCOMPARE(shownCalls(list), (QStringList{"QX1AB", "QX1NEW*", "QX1ZZ*", "DL/QX1AB", "QX2QX1"}));
        QCOMPARE(list.matches()[0].locator, QStringLiteral("KN34AA"));
        QVERIFY(list.matches()[0].qrb > 1);
        QCOMPARE(w.ui().call->text(), QStringLiteral("QX1")); // the list never changes the typing
        QCOMPARE(QApplication::focusWidget(), w.ui().call);

        // ALT+4 takes the fourth as if typed: the locator comes from the list.
        QTest::keyClick(w.ui().call, Qt::Key_4, Qt::AltModifier);
        QCOMPARE(w.ui().call->text(), QStringLiteral("DL/QX1AB"));
        QCOMPARE(w.ui().LOC->text(), QStringLiteral("JN58AA"));
        QCOMPARE(QApplication::focusWidget(), w.ui().call);
        QVERIFY(!list.isVisible() || !shownCalls(list).contains("QX1ZZ*"));
    }

    // The index holds callsigns only: a match's locator is the list's as it stands, changed since included.
    void locatorIsTheListsAsItStands()
    {
        MainWindowFixture f;
        TForm1& w = startIndexed(f, {kWorkedQX1ZZ});
        PartialMatchControls& controls = controlsOf(w);
        w.fileWriter().waitForIdle();
        QStringList changed = kKnown;
        changed[1] = QStringLiteral("QX1AB=KN44BB");
        f.writeFile(QStringLiteral("call.txt"), changed);
        typeInto(w.ui().call, QStringLiteral("QX1A"));
        QCOMPARE(shownCalls(controls.list()), (QStringList{"QX1AB", "DL/QX1AB"}));
        QCOMPARE(controls.list().matches()[0].locator, QStringLiteral("KN44BB"));
        QCOMPARE(controls.list().matches()[1].locator, QStringLiteral("JN58AA"));
    }

    void clickTakesAMatchLikeTyping()
    {
        MainWindowFixture f;
        TForm1& w = startIndexed(f, {kWorkedQX1ZZ});
        PartialMatchControls& controls = controlsOf(w);
        typeInto(w.ui().call, QStringLiteral("X1Z"));
        QCOMPARE(shownCalls(controls.list()), QStringList{"QX1ZZ*"});
        QListWidgetItem* item = controls.list().item(0);
        QTest::mouseClick(controls.list().viewport(), Qt::LeftButton, {},
                          controls.list().visualItemRect(item).center());
        QCOMPARE(w.ui().call->text(), QStringLiteral("QX1ZZ"));
        QVERIFY(w.dupeShown()); // the dupe check ran as on typing
    }

    // The rows are kept from one key to the next: each shows its own match (struck through only when
    // worked), and the list is as wide and tall as the style measures its rows, whatever came before.
    void rowsFollowEachKey()
    {
        QWidget window;
        QLineEdit field(&window);
        field.setFixedWidth(60);
        window.show();
        PartialMatchList list(&window);
        const auto match = [](const QString& call, bool worked, const QString& locator = QString()) {
            PartialMatch m;
            m.call = call;
            m.locator = locator;
            m.qrb = locator.isEmpty() ? 0 : 1234;
            m.qtf = locator.isEmpty() ? 0 : 271;
            m.worked = worked;
            return m;
        };
        const QList<QList<PartialMatch>> keys = {
            {match("QX1AB", true), match("QX1ZZ", false)},
            {match("QX1ABCDEFGH/P", false, "KN34AA"), match("QX1ZZ", true), match("DL/QX1AB", false, "JN58AA")},
            {match("QX1A", false)},
            {},
            {match("QX7AA", true, "JN76AA")},
        };
        for (const QList<PartialMatch>& matches : keys) {
            list.showMatches(matches, field);
            QCOMPARE(list.isVisible(), !matches.isEmpty());
            if (matches.isEmpty())
                continue;
            QCOMPARE(list.count(), matches.size());
            for (int i = 0; i < matches.size(); ++i) {
                QListWidgetItem* row = list.item(i);
                QVERIFY(row->text().startsWith(QString::number(i + 1) + QLatin1Char(' ') + matches[i].call));
                QCOMPARE(row->data(Qt::UserRole).toString(), matches[i].call);
                QCOMPARE(row->font().strikeOut(), matches[i].worked);
            }
            QVERIFY2(list.width() >= list.sizeHintForColumn(0) + 8, qPrintable(matches[0].call));
            QCOMPARE(list.height(), list.sizeHintForRow(0) * list.count() + 4);
        }
    }

    void switchedOffAndKeptBesideTheProgram()
    {
        MainWindowFixture f;
        f.writeLog({});
        f.writeFile(QStringLiteral("call.txt"), kKnown);
        {
            TForm1& w = f.start();
            PartialMatchControls& controls = controlsOf(w);
            QVERIFY(controls.switchItem().isChecked());
            controls.waitForIndex();
            controls.switchItem().trigger();
            typeInto(w.ui().call, QStringLiteral("QX1"));
            QVERIFY(!controls.list().isVisible());
        }
        QCOMPARE(f.readLines(QStringLiteral("partialcheck.txt")), QStringList{"0"});
    }
};

QTEST_MAIN(TestPartialMatches)
#include "tst_partialmatches.moc"
