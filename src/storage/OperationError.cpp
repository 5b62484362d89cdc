#include "storage/OperationError.h"

namespace {

// The common case of a cell of a long log (points, a distance): up to `most` plain digits, read without
// the copies and checks the general rule makes. False for anything else, which the general rule reads.
template <typename Int>
bool plainDigits(const QString& text, qsizetype most, Int* value)
{
    const qsizetype n = text.size();
    if (n == 0 || n > most)
        return false;
    Int v = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return false;
        v = v * 10 + Int(u - u'0');
    }
    *value = v;
    return true;
}

} // namespace

int StrToInt(const QString& text)
{
    if (int plain = 0; plainDigits(text, 9, &plain))
        return plain;
    bool ok = false;
    const QString t = text.trimmed();
    int value = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) || t.startsWith(QLatin1Char('$')))
        value = t.mid(t.startsWith(QLatin1Char('$')) ? 1 : 2).toInt(&ok, 16);
    else
        value = t.toInt(&ok, 10);
    if (!ok || t != text)
        throw OperationError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

qint64 StrToInt64(const QString& text)
{
    if (qint64 plain = 0; plainDigits(text, 18, &plain))
        return plain;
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
