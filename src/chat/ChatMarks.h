#pragma once

#include <QSet>
#include <QString>
#include <QVector>

class LogRows;

// Which chat users the contest already holds: worked on the open log's band, worked on another band of the
// contest (the other bands' logs, when the contest has them), and whose square the band's log lacks.
class ChatMarks
{
public:
    enum Mark
    {
        None = 0,
        WorkedHere = 1,
        WorkedOtherBand = 2,
        NewSquare = 4
    };

    // Reads the calls and squares of the band's log and of the other bands' logs (none today: the list is
    // the place where a contest of several bands will hand its other logs).
    void rebuild(const LogRows* band, const QVector<const LogRows*>& otherBands);
    // The marks of a user (call as the chat shows it, "-N" suffix ignored; locator of six characters or empty).
    int marksFor(const QString& call, const QString& locator) const;

private:
    QSet<QString> m_workedHere;
    QSet<QString> m_workedOther;
    QSet<QString> m_squares;
};

// The square of a locator: its first four characters, upper case.
QString LocatorSquare(const QString& locator);
