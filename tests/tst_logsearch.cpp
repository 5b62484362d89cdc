/*
 * Checks the search through a log grid: which row is found for a text, given the row to start
 * after. Callsign, locator and QTH are searched; the answer is a row number, or -1 when nothing
 * fits.
 */
#include "log/LogRows.h"
#include "log/LogSearch.h"

#include <QtTest>

namespace {

// Rows of callsign, locator and QTH; the other cells are fixed.
void fill(LogRows& grid, const QList<QStringList>& contacts)
{
    QVector<QStringList> rows;
    for (int i = 0; i < contacts.size(); ++i) {
        const QStringList& c = contacts[i];
        // Contacts given without a QTH have only two entries, and value(2) then yields an empty
        // cell.
        rows.append({QString::number(i + 1), "260606", "1400", c[0], "SSB", "59", "001", "59", "001", c[1], "100",
                     "100", "", c.value(2)});
    }
    grid.setDataRows(rows);
}

} // namespace

class TestLogSearch : public QObject
{
    Q_OBJECT
private slots:
    void findsNextRow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("afterRow");
        QTest::addColumn<int>("expected");
        QTest::newRow("callsign from the top") << "QX1" << 0 << 1;
        QTest::newRow("next after the selected row") << "QX1" << 1 << 3;
        // The search starts after row 3, runs past the last row 4 and goes on at row 1.
        QTest::newRow("wraps past the last row") << "QX1" << 3 << 1;
        QTest::newRow("middle of a callsign") << "ABC" << 0 << 1;
        QTest::newRow("case-blind") << "qx9zz" << 0 << 2;
        QTest::newRow("slash in a callsign") << "/P" << 0 << 3;
        QTest::newRow("locator") << "jn76" << 0 << 2;
        QTest::newRow("QTH") << "brasov" << 1 << 4;
        // The start row is looked at last, so it is found again if no other row fits.
        QTest::newRow("only the selected row holds it") << "QX9ZZ" << 2 << 2;
        QTest::newRow("blanks around the text ignored") << " KN24 " << 0 << 1;
        QTest::newRow("not found") << "ZZZ" << 0 << -1;
        QTest::newRow("empty text") << "" << 0 << -1;
        // Every row has SSB as its mode, yet none is found.
        QTest::newRow("other columns not searched") << "SSB" << 0 << -1;
        QTest::newRow("start past the end") << "QX1" << 99 << 1;
    }
    void findsNextRow()
    {
        QFETCH(QString, text);
        QFETCH(int, afterRow);
        QFETCH(int, expected);
        LogRows grid;
        fill(grid, {{"QX1ABC", "KN24EK"}, {"QX9ZZ", "JN76AA"}, {"QX1DEF/P", "KN33AA"}, {"QX2XY", "KN25AA", "Brasov"}});
        QCOMPARE(FindLogRow(grid, text, afterRow), expected);
    }

    void emptyLogFindsNothing()
    {
        LogRows grid;
        // The blank row 1 of an empty log must not match.
        QCOMPARE(FindLogRow(grid, QStringLiteral("A"), 0), -1);
    }
};

QTEST_GUILESS_MAIN(TestLogSearch)
#include "tst_logsearch.moc"
