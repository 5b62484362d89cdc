#include "chat/ChatMarks.h"

#include "chat/ChatText.h"
#include "log/LogRows.h"

namespace {
void readCalls(const LogRows& rows, QSet<QString>& calls, QSet<QString>* squares)
{
    if (rows.isEmptyLog(LogRows::ColCall))
        return;
    for (int r = 1; r < rows.rowCount(); ++r) {
        const QString call = BaseChatCall(rows.cell(r, LogRows::ColCall));
        if (!call.isEmpty())
            calls.insert(call);
        if (squares) {
            const QString square = LocatorSquare(rows.cell(r, LogRows::ColLocator));
            if (!square.isEmpty())
                squares->insert(square);
        }
    }
}
} // namespace

QString LocatorSquare(const QString& locator)
{
    const QString t = locator.trimmed();
    return t.size() >= 4 ? t.left(4).toUpper() : QString();
}

void ChatMarks::rebuild(const LogRows* band, const QVector<const LogRows*>& otherBands)
{
    m_workedHere.clear();
    m_workedOther.clear();
    m_squares.clear();
    if (band)
        readCalls(*band, m_workedHere, &m_squares);
    for (const LogRows* other : otherBands)
        if (other)
            readCalls(*other, m_workedOther, nullptr);
}

int ChatMarks::marksFor(const QString& call, const QString& locator) const
{
    const QString base = BaseChatCall(call);
    int marks = None;
    if (m_workedHere.contains(base))
        marks |= WorkedHere;
    if (m_workedOther.contains(base))
        marks |= WorkedOtherBand;
    const QString square = LocatorSquare(locator);
    if (!square.isEmpty() && !m_squares.contains(square))
        marks |= NewSquare;
    return marks;
}
