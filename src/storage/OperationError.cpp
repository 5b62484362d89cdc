/*
 * Turns decimal text, or hexadecimal after 0x or $, into integers and throws OperationError for
 * anything else, out-of-range values included.
 */
#include "storage/OperationError.h"

int StrToInt(const QString& text)
{
    bool ok = false;
    const QString t = text.trimmed();
    int value = 0;
    // "$1F" drops one character and "0x1F" two; both give 31.
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) || t.startsWith(QLatin1Char('$')))
        value = t.mid(t.startsWith(QLatin1Char('$')) ? 1 : 2).toInt(&ok, 16);
    else
        value = t.toInt(&ok, 10);
    // Surrounding spaces fail too: " 5" trims to "5", which differs from the text.
    if (!ok || t != text)
        throw OperationError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

qint64 StrToInt64(const QString& text)
{
    bool ok = false;
    const QString t = text.trimmed();
    qint64 value = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) || t.startsWith(QLatin1Char('$')))
        value = t.mid(t.startsWith(QLatin1Char('$')) ? 1 : 2).toLongLong(&ok, 16);
    else
        value = t.toLongLong(&ok, 10);
    if (!ok || t != text)
        throw OperationError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}
