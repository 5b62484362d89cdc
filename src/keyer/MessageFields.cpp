#include "keyer/MessageFields.h"

#include <QRegularExpression>
#include <QStringList>

QStringList MessageFieldNames()
{
    return {QStringLiteral("{MYCALL}"), QStringLiteral("{CALL}"),  QStringLiteral("{RST}"),
            QStringLiteral("{NR}"),     QStringLiteral("{MYLOC}"), QStringLiteral("{LOC}")};
}

QString FillMessage(const QString& text, const MessageFields& fields)
{
    static const QRegularExpression field(QStringLiteral("\\{([A-Za-z]+)\\}"));
    QString out;
    out.reserve(text.size() + 16);
    qsizetype from = 0;
    for (auto it = field.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(from, match.capturedStart() - from);
        const QString name = match.captured(1).toUpper();
        if (name == QLatin1String("MYCALL"))
            out += fields.myCall;
        else if (name == QLatin1String("CALL"))
            out += fields.call;
        else if (name == QLatin1String("RST"))
            out += fields.rst;
        else if (name == QLatin1String("NR"))
            out += fields.nr;
        else if (name == QLatin1String("MYLOC"))
            out += fields.myLocator;
        else if (name == QLatin1String("LOC"))
            out += fields.locator;
        else
            out += match.captured(0);
        from = match.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}
