#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class LogRows;

// The QSO-record lines of the EDI text, kept between builds: a build after one new contact formats that
// contact's line and takes the others as they were. A row whose cells changed (an edit, a deletion that
// moved the rows up, a renumbering) is formatted again with every row after it, so the text is always the
// one a whole build gives.
class EdiRecordCache
{
public:
    // The record lines of data rows 1..count of the grid, each ending with CR LF. moon: the QTH goes in
    // the exchange field.
    const QString& records(const LogRows& grid, int count, bool moon);
    // One record line of `cells` with the mode code `modeCode` appended to out.
    static void appendRecord(QString& out, const QStringList& cells, const QString& modeCode, bool moon);

private:
    QString m_text;
    QVector<QStringList> m_cells;    // the cells each kept line was made from
    QVector<qsizetype> m_ends;       // where each kept line ends in m_text
    QVector<QString> m_modeCodes;    // the mode code in force after each kept line
    bool m_moon = false;
};
