#pragma once

#include <QObject>
#include <QStringList>
#include <QVector>

// The contacts of the open log: a grid of 14 text cells a row. Row 0 is the header; rows 1 and up
// are QSO rows. There are never fewer than two rows: an empty log is the header plus one row of
// empty cells. The selected row is the grid's current row (whole-row selection).
class LogRows : public QObject
{
    Q_OBJECT
public:
    enum Column {
        ColNr = 0, ColDate, ColTime, ColCall, ColMode, ColRstSent, ColNrSent,
        ColRstRcvd, ColNrRcvd, ColLocator, ColQrb, ColPoints, ColDupe, ColQth,
        ColumnCount
    };

    explicit LogRows(QObject* parent = nullptr);

    int rowCount() const { return m_rows.size(); }
    // Grows with empty rows or shrinks from the end; never below 2.
    void setRowCount(int count);

    const QString& cell(int row, int col) const { return m_rows[row][col]; }
    void setCell(int row, int col, const QString& text);
    const QStringList& row(int row) const { return m_rows[row]; }
    void setRow(int row, const QStringList& cells); // cells beyond the 14th are ignored, missing ones empty

    // Replaces every data row at once (one reset instead of a change per cell). An empty list gives the empty log.
    // lineForms (optional): per row, its line form when already known (null where not), kept as rowLine.
    void setDataRows(const QVector<QStringList>& rows, const QStringList& lineForms = {});
    // Takes the rows of another store as they stand (shared until either changes, so nothing is copied
    // now): a text made later from this moment's contacts.
    void copyFrom(const LogRows& other);
    // The rows of a log kept beside the shown one (another band of the contest): taken out and given back
    // whole with their line forms and selection, moved and never copied.
    struct Stash
    {
        QVector<QStringList> rows; // row 0 is the header of when it was taken
        QVector<QString> lines;
        int selected = 1;
    };
    // The rows leave the store, which keeps its header and one empty row.
    Stash takeRows();
    // Rows taken before come back under the store's header of now.
    void giveRows(Stash&& stash);

    // The line form of a row (RowToCommaText), kept until the row changes: saving a long log after one
    // new contact makes one line, not thousands.
    const QString& rowLine(int row) const;

    // The empty log: header plus one row of empty cells, told by the first data row's cell in the column
    // each rule probes (they agree on every log the program writes).
    bool isEmptyLog(Column probe = ColNr) const { return m_rows[1][probe].isEmpty(); }

    int selectedRow() const { return m_selected; }
    void selectRow(int row);
    void selectLastRow() { selectRow(rowCount() - 1); }

signals:
    void layoutReset();            // row count or many cells changed
    void cellChanged(int row, int col);
    void selectionChanged(int row);

private:
    QVector<QStringList> m_rows;
    mutable QVector<QString> m_lines; // rowLine per row; a null string is not made yet
    int m_selected = 1;
};

// The line form of a row: cells joined by ","; a cell holding a double quote, a comma or a space is
// written in double quotes with inner quotes doubled.
QString RowToCommaText(const QStringList& cells);
// Splits a line by the comma-text rule (blanks before a field skipped; a quoted field runs to its
// closing quote, a doubled quote standing for one; another field ends at a comma or a blank).
QStringList CommaTextToFields(const QString& line);
// Empties lines, then appends the line form of each data row.
void GridToLines(const LogRows& grid, QStringList& lines);
// Removes data row `row`: selects it; on a two-row grid only empties row 1.
void DeleteGridRow(int row, LogRows& grid);
// Empties every data row and leaves the empty log (the caller resets the serial to send).
void ClearLogRows(LogRows& grid);
