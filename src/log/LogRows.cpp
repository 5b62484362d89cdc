#include "log/LogRows.h"

#include <algorithm>

namespace {
QStringList emptyRow()
{
    QStringList r;
    r.reserve(LogRows::ColumnCount);
    for (int i = 0; i < LogRows::ColumnCount; ++i)
        r.append(QString());
    return r;
}
} // namespace

LogRows::LogRows(QObject* parent) : QObject(parent)
{
    m_rows = {emptyRow(), emptyRow()};
    m_lines.resize(m_rows.size());
}

// The line forms are copied too, so no row has to be converted again. Only layoutReset tells
// listeners that the selection may differ.
void LogRows::copyFrom(const LogRows& other)
{
    m_rows = other.m_rows;
    m_lines = other.m_lines;
    m_selected = other.m_selected;
    emit layoutReset();
}

// A null line means "not built yet". The reference points into the stored lines, so it should not
// be kept across a change to the grid.
const QString& LogRows::rowLine(int row) const
{
    QString& line = m_lines[row];
    if (line.isNull())
        line = RowToCommaText(m_rows[row]); // 14 cells always give 13 commas, never a null string
    return line;
}

void LogRows::setRowCount(int count)
{
    count = qMax(2, count);
    if (count == m_rows.size())
        return;
    // Grows with full blank rows first, since resize() alone would add rows without cells. When
    // shrinking, the loop does nothing and resize() cuts the end.
    while (m_rows.size() < count)
        m_rows.append(emptyRow());
    m_rows.resize(count);
    m_lines.resize(count);
    // Moves the selection without selectionChanged; listeners learn of it through layoutReset.
    if (m_selected >= count)
        m_selected = count - 1;
    emit layoutReset();
}

void LogRows::setCell(int row, int col, const QString& text)
{
    if (m_rows[row][col] == text)
        return;
    m_rows[row][col] = text;
    m_lines[row] = QString();
    emit cellChanged(row, col);
}

void LogRows::setRow(int row, const QStringList& cells)
{
    // Cuts or pads to ColumnCount, so an empty list blanks the row.
    QStringList r = cells.mid(0, ColumnCount);
    while (r.size() < ColumnCount)
        r.append(QString());
    m_rows[row] = r;
    m_lines[row] = QString();
    emit layoutReset();
}

// Replaces everything below the header. lineForms[i] must be the line of rows[i]; it is stored
// unchecked and returned by rowLine() as it is. The list may be shorter, and rows without a line
// are converted on demand.
void LogRows::setDataRows(const QVector<QStringList>& rows, const QStringList& lineForms)
{
    QVector<QStringList> all;
    all.reserve(rows.size() + 2);
    all.append(m_rows[0]);
    for (const QStringList& cells : rows) {
        QStringList r = cells.mid(0, ColumnCount);
        while (r.size() < ColumnCount)
            r.append(QString());
        all.append(r);
    }
    if (all.size() < 2)
        all.append(emptyRow());
    m_rows = std::move(all);
    m_lines = QVector<QString>(m_rows.size());
    for (qsizetype i = 0; i < lineForms.size() && i < rows.size(); ++i)
        m_lines[i + 1] = lineForms[i];
    if (m_selected >= m_rows.size())
        m_selected = m_rows.size() - 1;
    emit layoutReset();
}

LogRows::Stash LogRows::takeRows()
{
    Stash stash{std::move(m_rows), std::move(m_lines), m_selected};
    m_rows = {stash.rows.value(0, emptyRow()), emptyRow()};
    m_lines = QVector<QString>(2);
    m_selected = 1;
    emit layoutReset();
    return stash;
}

void LogRows::giveRows(Stash&& stash)
{
    if (stash.rows.size() < 2) {
        stash.rows = {m_rows[0], emptyRow()};
        stash.lines = QVector<QString>(2);
    }
    stash.rows[0] = m_rows[0];
    m_rows = std::move(stash.rows);
    m_lines = std::move(stash.lines);
    m_lines.resize(m_rows.size());
    m_selected = qBound(1, stash.selected, int(m_rows.size()) - 1);
    emit layoutReset();
}

void LogRows::selectRow(int row)
{
    // The lower bound of 1 keeps the header from being selected.
    row = qBound(1, row, rowCount() - 1);
    if (row == m_selected)
        return;
    m_selected = row;
    emit selectionChanged(row);
}

// The cells a, b c, an empty one and x"y become a,"b c",,"x""y".
QString RowToCommaText(const QStringList& cells)
{
    QString out;
    for (int i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        const QString& c = cells[i];
        // Quoted when the reader would otherwise split it: a quote, a comma or any blank (control characters too).
        const bool quote = std::any_of(c.cbegin(), c.cend(), [](QChar ch) {
            return ch.unicode() <= 32 || ch == QLatin1Char('"') || ch == QLatin1Char(',');
        });
        if (quote) {
            QString q = c;
            q.replace(QLatin1String("\""), QLatin1String("\"\""));
            out += QLatin1Char('"') + q + QLatin1Char('"');
        } else {
            out += c;
        }
    }
    out.squeeze(); // kept per row for the next save: only its own length
    return out;
}

// Reads what RowToCommaText writes, but also accepts blanks alone as separators: a "b c",,"x""y"
// gives a, b c, an empty field and x"y. A line of blanks gives no fields, and a quote left open
// runs to the end of the line.
QStringList CommaTextToFields(const QString& line)
{
    // Blanks are any character up to and including the space (control characters too).
    auto isBlank = [](QChar ch) { return ch.unicode() <= 32; };
    QStringList fields;
    fields.reserve(LogRows::ColumnCount + 1); // a contact line: grown once, not field by field
    const int n = line.size();
    int i = 0;
    while (i < n && isBlank(line[i]))
        ++i;
    if (i >= n)
        return fields;
    while (true) {
        QString field;
        if (i < n && line[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (line[i] == QLatin1Char('"')) {
                    if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
        } else {
            const int start = i;
            while (i < n && !isBlank(line[i]) && line[i] != QLatin1Char(','))
                ++i;
            field = line.mid(start, i - start);
        }
        fields.append(std::move(field));
        while (i < n && isBlank(line[i]))
            ++i;
        if (i >= n)
            break;
        if (line[i] == QLatin1Char(',')) {
            if (i + 1 == n) {
                fields.append(QString()); // a comma that ends the line leaves one empty field
                break;
            }
            ++i;
            while (i < n && isBlank(line[i]))
                ++i;
            // Only blanks followed the comma, so no field is added: "a, " gives one field where
            // "a," gives two.
            if (i >= n)
                break;
        }
    }
    return fields;
}

void GridToLines(const LogRows& grid, QStringList& lines)
{
    lines.clear();
    lines.reserve(grid.rowCount() - 1);
    for (int r = 1; r < grid.rowCount(); ++r)
        lines.append(grid.rowLine(r));
}

// The row must be a data row, 1 or higher. The selection stays at that position, now showing the
// next contact, or moves up when the last row was deleted.
void DeleteGridRow(int row, LogRows& grid)
{
    grid.selectRow(row);
    if (grid.rowCount() == 2) {
        grid.setRow(1, QStringList());
        return;
    }
    const int last = grid.rowCount() - 1;
    // Goes upwards so that each row is read before it is overwritten. Deleting row 2 of 5 copies 3
    // to 2 and 4 to 3, then blanks 4 and cuts it off.
    for (int r = row; r < last; ++r)
        grid.setRow(r, grid.row(r + 1));
    grid.setRow(last, QStringList());
    grid.setRowCount(grid.rowCount() - 1);
}

void ClearLogRows(LogRows& grid)
{
    // With no rows given, the header stays and one blank row is put below it.
    grid.setDataRows({});
}
