// "Check partial" through the main window: the list under the callsign field and taking a match.
#include "EntryKeys.h"
#include "MainWindowFixture.h"

#include "app/ui/PartialMatchControls.h"
#include "app/ui/PartialMatchList.h"
#include "app/ui/TForm1.h"
#include "log/LogRows.h"
#include "storage/FileWriter.h"

#include "cluster/ui/SpotGrid.h"
#include "cluster/ui/SpotModel.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTabWidget>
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

// The window's labels outside the tabs (the entry's QRB/QTF, the strips), in screen coordinates.
QList<QPair<QString, QRect>> labelsOverTheLog(TForm1& w)
{
    QList<QPair<QString, QRect>> out;
    for (QLabel* label : w.ui().GroupBox5->findChildren<QLabel*>())
        if (label->isVisible() && !w.ui().TabCtrl->isAncestorOf(label))
            out.append({label->objectName() + QLatin1Char(' ') + label->text(),
                        QRect(label->mapToGlobal(QPoint(0, 0)), label->size())});
    return out;
}

QRect onScreen(QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// The accessible name of a menu's item, as a screen reader hears it.
QString accessibleName(QMenu* menu, QAction* action)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(menu);
    for (int i = 0; iface && i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (child && child->object() == action)
            return child->text(QAccessible::Name);
    }
    return QStringLiteral("<no item>");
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

    // A key changing the rows' texts but not their number (the usual key in a long list): each row is shown
    // whole where it was, a longer one widening the list, and none is painted over another.
    void rowsOfAnotherWidthKeepTheirPlaces()
    {
        QWidget window;
        QLineEdit field(&window);
        field.setFixedWidth(60);
        window.resize(600, 300);
        window.show();
        PartialMatchList list(&window);
        const auto matches = [](const QStringList& calls, const QString& locator) {
            QList<PartialMatch> out;
            for (const QString& call : calls) {
                PartialMatch m;
                m.call = call;
                m.locator = locator;
                m.qrb = locator.isEmpty() ? 0 : 14927;
                m.qtf = locator.isEmpty() ? 0 : 180;
                out.append(m);
            }
            return out;
        };
        const QList<QList<PartialMatch>> keys = {
            matches({"QX1A", "QX1B", "QX1C"}, QString()),
            matches({"QX1ABCDEFGH/P", "QX1BB", "QX1CC/MM"}, QStringLiteral("KN34AA")),
            matches({"QX1D", "QX1E", "QX1F"}, QString()),
        };
        for (const QList<PartialMatch>& shown : keys) {
            list.showMatches(shown, field, QStringLiteral("3 of 40"));
            QTRY_VERIFY(list.isVisible());
            QCOMPARE(list.count(), 4);
            const QFontMetrics metrics(list.font());
            for (int i = 0; i < list.count(); ++i) {
                const QRect row = list.visualItemRect(list.item(i));
                QVERIFY2(row.width() >= metrics.horizontalAdvance(list.item(i)->text()),
                         qPrintable(list.item(i)->text()));
                QVERIFY(list.viewport()->rect().contains(row));
                QCOMPARE(row.top(), i * list.sizeHintForRow(0));
            }
        }
    }

    // The rows look as the style paints a list's rows: a worked one grey and struck through, the count line
    // grey at the right, the highlighted one in the highlight's colours.
    void rowsPaintedAsTheStylePaintsThem_data()
    {
        QTest::addColumn<bool>("worked");
        QTest::addColumn<int>("highlight");
        QTest::newRow("none highlighted") << false << -1;
        QTest::newRow("second highlighted") << false << 2;
        QTest::newRow("a worked one") << true << -1;
        QTest::newRow("a worked one highlighted") << true << 2;
    }
    void rowsPaintedAsTheStylePaintsThem()
    {
        QFETCH(bool, worked);
        QFETCH(int, highlight);
        QWidget window;
        QLineEdit field(&window);
        field.setFixedWidth(60);
        window.resize(600, 300);
        window.show();
        PartialMatchList list(&window);
        QList<PartialMatch> shown;
        for (const char* call : {"QX1AB", "QX1ZZ", "DL/QX1AB"}) {
            PartialMatch m;
            m.call = QString::fromLatin1(call);
            m.locator = QStringLiteral("KN34AA");
            m.qrb = 1234;
            m.qtf = 271;
            m.worked = worked && m.call == QLatin1String("QX1ZZ");
            shown.append(m);
        }
        list.showMatches(shown, field, QStringLiteral("3 of 12"));
        list.moveHighlight(highlight);
        QTRY_VERIFY(list.isVisible());
        const QImage ours = list.grab().toImage();
        list.setItemDelegate(new QStyledItemDelegate(&list));
        const QImage styles = list.grab().toImage();
        QCOMPARE(ours.size(), styles.size());
        // The strike-through's line may end a pixel sooner (it ends with the last letter, not the line's box).
        int differing = 0;
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < ours.width(); ++x)
                differing += ours.pixel(x, y) != styles.pixel(x, y);
        QVERIFY2(differing <= (worked ? 1 : 0), qPrintable(QString::number(differing)));
    }

    // The list is part of the main window: it moves with the field, lies over no other window, and keeps
    // clear of the entry's QRB/QTF line and the strips.
    void listBelongsToTheCallsignField()
    {
        MainWindowFixture f;
        TForm1& w = startIndexed(f, {kWorkedQX1ZZ});
        PartialMatchList& list = controlsOf(w).list();
        w.move(40, 30);
        // Every strip speaking at once (the rig, the rotator, the station network under the callsign).
        int strips = 0;
        for (QLabel* label : w.ui().GroupBox5->findChildren<QLabel*>()) {
            if (w.ui().TabCtrl->isAncestorOf(label) || !label->text().isEmpty())
                continue;
            label->setText(QStringLiteral("Strip text"));
            label->show();
            ++strips;
        }
        QVERIFY(strips >= 3);
        typeInto(w.ui().LOC, QStringLiteral("KN34AA")); // QRB and QTF shown
        typeInto(w.ui().call, QStringLiteral("QX1"));
        QVERIFY(list.isVisible());
        QVERIFY(!list.isWindow());
        QCOMPARE(list.window(), &w);
        const QPoint offset = list.mapToGlobal(QPoint(0, 0)) - w.ui().call->mapToGlobal(QPoint(0, 0));
        QVERIFY(offset.y() >= w.ui().call->height());
        w.move(260, 180);
        QTRY_COMPARE(w.ui().call->mapToGlobal(QPoint(0, 0)), QPoint(w.geometry().topLeft()) +
                                                                  w.ui().call->mapTo(&w, QPoint(0, 0)));
        QCOMPARE(list.mapToGlobal(QPoint(0, 0)) - w.ui().call->mapToGlobal(QPoint(0, 0)), offset);
        QVERIFY(list.isVisible());
        QVERIFY(!w.ui().Label1->text().trimmed().endsWith(QLatin1Char('=')));
        for (const auto& [name, place] : labelsOverTheLog(w))
            QVERIFY2(!place.intersects(onScreen(list)), qPrintable(name));
        QVERIFY(onScreen(*w.ui().GroupBox5).contains(onScreen(list)));
    }

    // Away from the field the list goes: a spot taken with a double-click, a dialog coming up.
    void hiddenWhenTheFieldIsLeft()
    {
        MainWindowFixture f;
        TForm1& w = startIndexed(f, {kWorkedQX1ZZ});
        PartialMatchList& list = controlsOf(w).list();
        w.AppendSpotRow(QStringLiteral("DX de OK1A:     144300.0  QX1AB        tnx                            1200Z"));
        typeInto(w.ui().call, QStringLiteral("QX"));
        QVERIFY(list.isVisible());
        w.ui().TabCtrl->setCurrentIndex(1); // the DxCluster page
        SpotGrid* spots = w.ui().Spot;
        const QRect cell = spots->visualRect(spots->model()->index(0, SpotRows::ColDxCall));
        QTest::mouseClick(spots->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(spots->viewport(), Qt::LeftButton, {}, cell.center());
        QTRY_COMPARE(w.ui().call->text(), QStringLiteral("QX1AB"));
        QTRY_COMPARE(QApplication::focusWidget(), w.ui().nrrcvd);
        QVERIFY(!list.isVisible());

        w.ui().call->clear();
        typeInto(w.ui().call, QStringLiteral("QX1"));
        QVERIFY(list.isVisible());
        QDialog dialog(&w);
        dialog.show();
        dialog.activateWindow();
        QTRY_VERIFY(!list.isVisible());
    }

    // Down and Up move through the list; Enter takes the highlighted row, and logs the contact when none is.
    void downUpAndEnterTakeARow()
    {
        MainWindowFixture f;
        TForm1& w = startIndexed(f, {kWorkedQX1ZZ});
        PartialMatchList& list = controlsOf(w).list();
        const int rows = w.logRows().rowCount();
        typeInto(w.ui().call, QStringLiteral("QX1"));
        QCOMPARE(shownCalls(list), (QStringList{"QX1AB", "QX1ZZ*", "DL/QX1AB", "QX2QX1"}));
        QCOMPARE(list.highlighted(), -1);
        QTest::keyClick(w.ui().call, Qt::Key_Down);
        QTest::keyClick(w.ui().call, Qt::Key_Down);
        QTest::keyClick(w.ui().call, Qt::Key_Down);
        QTest::keyClick(w.ui().call, Qt::Key_Up);
        QCOMPARE(list.highlighted(), 1);
        QCOMPARE(list.currentRow(), 1);
        QVERIFY(list.item(1)->isSelected());
        QCOMPARE(w.ui().call->text(), QStringLiteral("QX1")); // moving changes no typing
        pressEnter(w.ui().call);
        QCOMPARE(w.ui().call->text(), QStringLiteral("QX1ZZ"));
        QVERIFY(w.dupeShown());
        QCOMPARE(w.logRows().rowCount(), rows); // nothing logged
        QCOMPARE(QApplication::focusWidget(), w.ui().call);

        // Up from the first row leaves the list: Enter is LOG QSO again.
        w.ui().call->clear();
        typeInto(w.ui().call, QStringLiteral("QX1A"));
        QVERIFY(list.isVisible());
        QTest::keyClick(w.ui().call, Qt::Key_Down);
        QTest::keyClick(w.ui().call, Qt::Key_Up);
        QCOMPARE(list.highlighted(), -1);
        typeInto(w.ui().nrrcvd, QStringLiteral("002"));
        typeInto(w.ui().LOC, QStringLiteral("KN34AA"));
        w.ui().call->clear();
        typeInto(w.ui().call, QStringLiteral("QX1AB"));
        QCOMPARE(shownCalls(list), (QStringList{"QX1AB", "DL/QX1AB"}));
        pressEnter(w.ui().call);
        QCOMPARE(w.logRows().rowCount(), rows + 1);
        QCOMPARE(w.logRows().cell(rows, LogRows::ColCall), QStringLiteral("QX1AB"));
    }

    // With more matches than rows the list says how many there are, in the window's language.
    void saysHowManyOfHowMany_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("countLine");
        QTest::newRow("English") << "en" << "8 of 76";
        QTest::newRow("Romanian") << "ro" << "8 din 76";
        QTest::newRow("Czech") << "cz" << "8 z 76";
    }

    void saysHowManyOfHowMany()
    {
        QFETCH(QString, language);
        QFETCH(QString, countLine);
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AX,SSB,59,001,59,001,KN24EK,1,1,,")});
        QStringList known;
        for (int i = 0; i < 74; ++i)
            known.append(QStringLiteral("QX%1A=KN%2AA").arg(i).arg(10 + i % 50));
        known.append(QStringLiteral("QX1=KN01AA")); // holds "X1" only once, at the start
        f.writeFile(QStringLiteral("call.txt"), known);
        TForm1& w = f.start();
        controlsOf(w).waitForIndex();
        if (language == "ro")
            w.Romana1Click();
        else if (language == "cz")
            w.Ceha1Click();
        PartialMatchList& list = controlsOf(w).list();
        typeInto(w.ui().call, QStringLiteral("QX"));
        QCOMPARE(list.matches().size(), 8);
        QCOMPARE(list.count(), 9);
        QCOMPARE(list.item(8)->text(), countLine);
        QVERIFY(!(list.item(8)->flags() & Qt::ItemIsSelectable));
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(w.ui().call, Qt::Key_Down);
        QCOMPARE(list.highlighted(), 7); // the count is no row to take
        // All shown: no count. The logged QX1AX is counted once, beside the list's QX1A… and QX1.
        typeInto(w.ui().call, QStringLiteral("1A"));
        QCOMPARE(shownCalls(list), (QStringList{"QX1A", "QX1AX*"}));
        QCOMPARE(list.count(), 2);
        w.ui().call->clear();
        typeInto(w.ui().call, QStringLiteral("X1"));
        QCOMPARE(list.item(list.count() - 1)->text(),
                 countLine.section(QLatin1Char(' '), 0, -2) + QStringLiteral(" 13"));
    }

    // The item's accessible name is its caption in the language chosen, at once (not at the menu's opening).
    void switchItemSpeaksTheLanguageAtOnce()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        QAction& item = controlsOf(w).switchItem();
        QCOMPARE(accessibleName(w.ui().Edit1, &item), QStringLiteral("Check partial"));
        w.Romana1Click();
        QCOMPARE(accessibleName(w.ui().Edit1, &item), QStringLiteral("Verificare partiala"));
        w.Ceha1Click();
        QCOMPARE(accessibleName(w.ui().Edit1, &item), QString::fromUtf8("Kontrola části značky"));
        w.Engleza1Click();
        QCOMPARE(accessibleName(w.ui().Edit1, &item), QStringLiteral("Check partial"));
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
