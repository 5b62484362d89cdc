/*
 * Checks the grid of logged contacts and the comma text it is stored as. Rows of cells go through
 * RowToCommaText and come back through CommaTextToFields, while GridToLines does the same for a
 * whole grid and must keep up with later changes to it. The rest covers deleting and clearing
 * rows, the selection after a deletion, and the fixed shape of the grid. Row 0 is not a contact,
 * so contacts start at row 1 and the row count is one more than their number.
 */
#include "log/LogRows.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The content of row 1 in an empty log. Null and empty strings compare equal, so it matches cells
// of either kind.
QStringList emptyCells()
{
    return QStringList(LogRows::ColumnCount, QString());
}

// The cells must stand in column order, as the grid and the line form go by position. The QTH is
// the last of the 14.
QStringList contact(const QString& nr, const QString& call, const QString& qth = QString())
{
    return {nr, "251114", "0930", call, "SSB", "59", "007", "59", "012", "KN24EK", "1", "1", "", qth};
}

// A grid holding the given calls as rows 1, 2, 3, ...
void fill(LogRows& grid, const QStringList& calls)
{
    // setDataRows takes contacts only, so the first entry here becomes row 1 of the grid.
    QVector<QStringList> rows;
    for (int i = 0; i < calls.size(); ++i)
        rows.append(contact(QString::number(i + 1), calls[i]));
    grid.setDataRows(rows);
}

// An empty log gives one empty call and not an empty list, because row 1 is always there.
QStringList callsOf(const LogRows& grid)
{
    QStringList calls;
    for (int r = 1; r < grid.rowCount(); ++r)
        calls.append(grid.cell(r, LogRows::ColCall));
    return calls;
}

} // namespace

class TestLogRows : public QObject
{
    Q_OBJECT
private slots:
    // Each pair is checked in both directions, so the cells must also come back unchanged from the
    // line. Cells with a comma, a blank, a tab or a quote are put in quotes; empty ones are not.
    void lineForm_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("line");
        QTest::newRow("14 empty cells, 13 commas") << emptyCells() << QString(13, QLatin1Char(','));
        QTest::newRow("example contact") << contact("7", "QX0ABC")
                                         << "7,251114,0930,QX0ABC,SSB,59,007,59,012,KN24EK,1,1,,";
        QTest::newRow("QTH with a comma") << contact("1", "QX0ABC", "ARAD,RO")
                                          << "1,251114,0930,QX0ABC,SSB,59,007,59,012,KN24EK,1,1,,\"ARAD,RO\"";
        QTest::newRow("QTH with a blank") << contact("1", "QX0ABC", "SAT MARE")
                                          << "1,251114,0930,QX0ABC,SSB,59,007,59,012,KN24EK,1,1,,\"SAT MARE\"";
        // Quotes inside the cell are doubled, so the line ends in three: two for the one after
        // HILL and one that closes the cell.
        QTest::newRow("QTH with a quote") << contact("1", "QX0ABC", "THE \"HILL\"")
                                          << "1,251114,0930,QX0ABC,SSB,59,007,59,012,KN24EK,1,1,,\"THE \"\"HILL\"\"\"";
        // One quote becomes four: the opening one, the doubled one and the closing one.
        QTest::newRow("QTH only a quote") << contact("1", "QX0ABC", "\"")
                                          << "1,251114,0930,QX0ABC,SSB,59,007,59,012,KN24EK,1,1,,\"\"\"\"";
        QTest::newRow("QTH with a tab") << contact("1", "QX0ABC", "A\tB")
                                        << "1,251114,0930,QX0ABC,SSB,59,007,59,012,KN24EK,1,1,,\"A\tB\"";
        QTest::newRow("dupe row") << QStringList{"2", "251114", "0931", "QX0ABC", "CW", "599", "008", "599", "013",
                                                 "KN24EK", "1", "0", "D", ""}
                                  << "2,251114,0931,QX0ABC,CW,599,008,599,013,KN24EK,1,0,D,";
    }
    void lineForm()
    {
        QFETCH(QStringList, cells);
        QFETCH(QString, line);
        QCOMPARE(RowToCommaText(cells), line);
        QCOMPARE(CommaTextToFields(line), cells);
    }

    // Reading accepts more than writing produces, so these lines are tested in one direction only.
    void readingLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        // An empty line has no fields at all, not one empty field.
        QTest::newRow("empty line") << "" << QStringList();
        QTest::newRow("only blanks") << "   " << QStringList();
        QTest::newRow("blanks before fields skipped") << "  a,  b" << QStringList{"a", "b"};
        // Outside quotes a blank separates fields just as a comma does. This is why a cell with a
        // blank has to be quoted when written.
        QTest::newRow("blank ends a field") << "a b,c" << QStringList{"a", "b", "c"};
        // A comma promises another field, so one at the end adds an empty field.
        QTest::newRow("comma at end") << "a," << QStringList{"a", ""};
        QTest::newRow("two empty fields") << ",," << QStringList{"", "", ""};
        QTest::newRow("quoted empty") << "\"\",x" << QStringList{"", "x"};
        QTest::newRow("doubled quote") << "\"a\"\"b\"" << QStringList{"a\"b"};
        QTest::newRow("unclosed quote runs to the end") << "\"a,b" << QStringList{"a,b"};
        QTest::newRow("text after closing quote is a field") << "\"ab\"cd,e" << QStringList{"ab", "cd", "e"};
        // The blank after the first comma is skipped, then the second comma ends a field that is
        // still empty.
        QTest::newRow("blank after comma") << "a, ,b" << QStringList{"a", "", "b"};
        QTest::newRow("tab is a blank") << "a\tb" << QStringList{"a", "b"};
        // The reader does not cut the line to the grid's 14 columns; the grid does that when a row
        // is set.
        QTest::newRow("fields beyond 14 kept") << "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"
                                               << QStringList{"1", "2",  "3",  "4",  "5",  "6",  "7", "8",
                                                              "9", "10", "11", "12", "13", "14", "15"};
    }
    void readingLines()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QCOMPARE(CommaTextToFields(line), fields);
    }

    void qthRoundTrip_data()
    {
        QTest::addColumn<QString>("qth");
        QTest::newRow("plain") << "ARAD";
        QTest::newRow("blank") << "SAT MARE";
        // Blanks before an unquoted field are skipped on reading, so this cell survives only
        // because it is quoted.
        QTest::newRow("leading blank") << " X";
        QTest::newRow("trailing blank") << "X ";
        QTest::newRow("comma") << "A,B";
        QTest::newRow("quotes") << "\"Q\" \"\"";
        QTest::newRow("letters") << QString::fromUtf8("PLZEŇ");
    }
    void qthRoundTrip()
    {
        QFETCH(QString, qth);
        const QStringList cells = contact("3", "QX0ABC", qth);
        QCOMPARE(CommaTextToFields(RowToCommaText(cells)), cells);
    }

    void gridToLines()
    {
        LogRows grid;
        // The old entry must be gone afterwards: the lines are replaced, not added to.
        QStringList lines{"old"};
        GridToLines(grid, lines);
        QCOMPARE(lines, QStringList{QString(13, QLatin1Char(','))}); // the empty log's one line
        fill(grid, {"QX0A", "QX0B"});
        GridToLines(grid, lines);
        QCOMPARE(lines, (QStringList{"1,251114,0930,QX0A,SSB,59,007,59,012,KN24EK,1,1,,",
                                     "2,251114,0930,QX0B,SSB,59,007,59,012,KN24EK,1,1,,"}));
    }

    // The line form kept per row follows every kind of change, and a copy keeps its own rows.
    void gridToLinesFollowsChanges()
    {
        LogRows grid;
        fill(grid, {"QX0A", "QX0B", "QX0C"});
        QStringList lines;
        GridToLines(grid, lines);
        // Builds the lines anew from the cells. A kept line that was not refreshed after a change
        // then differs from this result.
        auto expected = [&grid] {
            QStringList l;
            for (int r = 1; r < grid.rowCount(); ++r)
                l.append(RowToCommaText(grid.row(r)));
            return l;
        };
        LogRows copy;
        // Copied before the changes, so that the end of the test can show that none of them
        // reached the copy.
        copy.copyFrom(grid);
        const QStringList copied = lines;
        grid.setCell(2, LogRows::ColQth, "SAT MARE");
        GridToLines(grid, lines);
        QCOMPARE(lines[1], QStringLiteral("2,251114,0930,QX0B,SSB,59,007,59,012,KN24EK,1,1,,\"SAT MARE\""));
        grid.setRow(1, contact("1", "QX9Z"));
        // Three contacts make four rows, so this adds an empty row 4, which must appear as a line
        // of commas.
        grid.setRowCount(5);
        GridToLines(grid, lines);
        QCOMPARE(lines, expected());
        // Shortening leaves rows 1 and 2, and the deletion that follows leaves one.
        grid.setRowCount(3);
        DeleteGridRow(1, grid);
        GridToLines(grid, lines);
        QCOMPARE(lines, expected());
        QCOMPARE(lines.size(), 1);
        fill(grid, {"QX0D"});
        GridToLines(grid, lines);
        QCOMPARE(lines, QStringList{"1,251114,0930,QX0D,SSB,59,007,59,012,KN24EK,1,1,,"});
        GridToLines(copy, lines);
        QCOMPARE(lines, copied);
    }

    void deleteRow_data()
    {
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("rowCount");
        // The only row is emptied and not removed, so the count stays at 2 and the grid keeps its
        // one blank row.
        QTest::newRow("only contact") << QStringList{"QX0A"} << 1 << QStringList{""} << 2;
        QTest::newRow("last of several") << QStringList{"QX0A", "QX0B", "QX0C"} << 3 << QStringList{"QX0A", "QX0B"}
                                         << 3;
        QTest::newRow("middle") << QStringList{"QX0A", "QX0B", "QX0C"} << 2 << QStringList{"QX0A", "QX0C"} << 3;
        QTest::newRow("first") << QStringList{"QX0A", "QX0B", "QX0C"} << 1 << QStringList{"QX0B", "QX0C"} << 3;
        QTest::newRow("first of two") << QStringList{"QX0A", "QX0B"} << 1 << QStringList{"QX0B"} << 2;
    }
    void deleteRow()
    {
        QFETCH(QStringList, calls);
        QFETCH(int, row);
        QFETCH(QStringList, after);
        QFETCH(int, rowCount);
        LogRows grid;
        fill(grid, calls);
        // The last row is the selection that a deletion would leave past the end: with three
        // contacts row 3 is selected, but only rows 1 and 2 remain.
        grid.selectLastRow();
        DeleteGridRow(row, grid);
        QCOMPARE(grid.rowCount(), rowCount);
        QCOMPARE(callsOf(grid), after);
        QVERIFY(grid.selectedRow() >= 1 && grid.selectedRow() < grid.rowCount());
        // Moved rows keep their cells (the number cell too: renumbering is the caller's business).
        for (int r = 1; r < grid.rowCount(); ++r)
            QCOMPARE(grid.row(r).size(), int(LogRows::ColumnCount));
        if (calls.size() == 1)
            QCOMPARE(grid.row(1), emptyCells());
    }

    void deleteSelectsRow()
    {
        LogRows grid;
        fill(grid, {"QX0A", "QX0B", "QX0C"});
        grid.selectLastRow();
        // Created after the first selection, so only signals from the deletion are counted.
        QSignalSpy spy(&grid, &LogRows::selectionChanged);
        DeleteGridRow(2, grid);
        QCOMPARE(spy.count(), 1);
        // Row 2 now holds the contact that was row 3, so the selection moves to the row that took
        // the deleted one's place.
        QCOMPARE(grid.selectedRow(), 2);
    }

    void clearAndShape()
    {
        LogRows grid;
        fill(grid, {"QX0A", "QX0B"});
        QCOMPARE(grid.rowCount(), 3);
        ClearLogRows(grid);
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.row(1), emptyCells());
        // The count cannot fall below 2: row 0 and one contact row remain whatever is asked for.
        grid.setRowCount(0);
        QCOMPARE(grid.rowCount(), 2);
        // A short row is filled up to 14 cells, and the row of 20 below is cut to 14.
        grid.setRow(1, {"1", "2"});
        QCOMPARE(grid.row(1).size(), int(LogRows::ColumnCount));
        QStringList longRow(20, QStringLiteral("x"));
        grid.setRow(1, longRow);
        QCOMPARE(grid.row(1).size(), int(LogRows::ColumnCount));
    }
};

// No window is needed here, so the tests also run where there is no display.
QTEST_GUILESS_MAIN(TestLogRows)
#include "tst_logrows.moc"
