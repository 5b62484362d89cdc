// The log check leads to the rows it names: a line double-clicked (or Enter on it) selects that row in the
// grid and brings it into view.
#include "MainWindowFixture.h"
#include "ModalAnswer.h"

#include "app/ui/LogGrid.h"
#include "app/ui/TForm1.h"
#include "export/LogCheck.h"
#include "log/LogRows.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QtTest>

namespace {

// 40 contacts; row 35's locator is short, a finding of the check.
QStringList contacts()
{
    QStringList rows;
    for (int i = 1; i <= 40; ++i)
        rows.append(QStringLiteral("%1,260606,%2,QX%1AA,SSB,59,%3,59,001,%4,141,141,,")
                        .arg(i)
                        .arg(1400 + i)
                        .arg(i, 3, 10, QLatin1Char('0'))
                        .arg(i == 35 ? QStringLiteral("KN34A") : QStringLiteral("KN34AA")));
    return rows;
}

} // namespace

class TestLogCheckRows : public QObject
{
    Q_OBJECT
private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    void aLineLeadsToItsRow_data()
    {
        QTest::addColumn<bool>("enter");
        QTest::newRow("double-click") << false;
        QTest::newRow("Enter") << true;
    }

    void aLineLeadsToItsRow()
    {
        QFETCH(bool, enter);
        MainWindowFixture f;
        f.writeLog(contacts());
        TForm1& w = f.start();
        w.logRows().selectRow(1);
        w.ui().Log->setTopRow(0);
        const QStringList lines = LogCheckLines(CheckLog(w.logRows(), *w.settings()), Language::English);
        int line = -1;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(QStringLiteral("row 35:")))
                line = i;
        QVERIFY2(line >= 0, qPrintable(lines.join(QLatin1Char('\n'))));

        bool answered = false;
        onNextModal([&](QWidget* modal) {
            auto* list = modal->findChild<QListWidget*>(QStringLiteral("Lines"));
            QVERIFY(list);
            QListWidgetItem* item = list->item(line);
            const QPoint at = list->visualItemRect(item).center();
            if (enter) {
                list->setCurrentRow(line);
                QTest::keyClick(list, Qt::Key_Return);
            } else {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            }
            answered = true;
            if (modal->isVisible()) // not gone: the test ends it
                QTest::keyClick(modal, Qt::Key_Escape);
        });
        w.ui().Verificalog1->trigger();
        QVERIFY(answered);
        QCOMPARE(w.logRows().selectedRow(), 35);
        const LogGrid& grid = *w.ui().Log;
        QVERIFY2(grid.topRow() <= 35 && 35 < grid.topRow() + grid.fullyVisibleRows(),
                 qPrintable(QString::number(grid.topRow())));
    }

    // The settings copy's lines have no row: nothing moves, the check stays open.
    void aSettingsLineStays()
    {
        MainWindowFixture f;
        f.writeLog(contacts());
        f.replaceSetting(QStringLiteral("PWWLo=KN24EK"), QStringLiteral("PWWLo=KN24E"));
        TForm1& w = f.start();
        w.logRows().selectRow(2);
        const QStringList lines = LogCheckLines(CheckLog(w.logRows(), *w.settings()), Language::English);
        QVERIFY2(!lines.isEmpty() && lines[0].startsWith(QStringLiteral("settings:")),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        bool stayed = false;
        onNextModal([&](QWidget* modal) {
            auto* list = modal->findChild<QListWidget*>(QStringLiteral("Lines"));
            const QPoint at = list->visualItemRect(list->item(0)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            stayed = modal->isVisible();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        w.ui().Verificalog1->trigger();
        QVERIFY(stayed);
        QCOMPARE(w.logRows().selectedRow(), 2);
    }
};

QTEST_MAIN(TestLogCheckRows)
#include "tst_logcheckrows.moc"
