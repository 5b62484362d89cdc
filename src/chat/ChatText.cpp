#include "chat/ChatText.h"

#include <QStringDecoder>

QString DecodeChatLine(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    text = UnescapeHtmlEntities(text);
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != QLatin1Char('\t'); });
    return text;
}

namespace {
// The character an entity's name (between "&" and ";") stands for; a null QString when it is not one.
QString entityText(QStringView name)
{
    if (name == u"amp")
        return QStringLiteral("&");
    if (name == u"lt")
        return QStringLiteral("<");
    if (name == u"gt")
        return QStringLiteral(">");
    if (name == u"quot")
        return QStringLiteral("\"");
    if (name == u"apos")
        return QStringLiteral("'");
    if (name.size() < 2 || name.size() > 8 || name[0] != QLatin1Char('#'))
        return QString();
    bool ok = false;
    const bool hex = name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X');
    const uint code = hex ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
    // NUL, surrogates and what lies beyond Unicode stay as typed.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return QString();
    const char32_t c = code;
    return QString::fromUcs4(&c, 1);
}
} // namespace

QString UnescapeHtmlEntities(const QString& text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype amp = text.indexOf(QLatin1Char('&'), i);
        if (amp < 0) {
            out += QStringView(text).mid(i);
            break;
        }
        out += QStringView(text).mid(i, amp - i);
        const qsizetype semi = text.indexOf(QLatin1Char(';'), amp + 1);
        const QString replacement =
            semi > amp && semi - amp <= 10 ? entityText(QStringView(text).mid(amp + 1, semi - amp - 1)) : QString();
        if (replacement.isNull()) {
            out += QLatin1Char('&');
            i = amp + 1;
        } else {
            out += replacement;
            i = semi + 1;
        }
    }
    return out;
}

QString CleanChatCall(const QString& call)
{
    QString out;
    for (QChar c : call) {
        if (c == QChar(0x00D8) || c == QChar(0x00F8))
            c = QLatin1Char('0');
        if (c.isSpace() || c.unicode() < 0x20 || c == QLatin1Char('|'))
            continue;
        out += c.toUpper();
        if (out.size() == 20)
            break;
    }
    return out;
}

QString BaseChatCall(const QString& call)
{
    QString base = CleanChatCall(call);
    const qsizetype dash = base.lastIndexOf(QLatin1Char('-'));
    if (dash > 0 && dash + 1 < base.size()) {
        bool digits = true;
        for (qsizetype i = dash + 1; i < base.size(); ++i)
            digits = digits && base[i].isDigit();
        if (digits)
            base.truncate(dash);
    }
    return base;
}

QString PipeField(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('|'), QLatin1Char('/'));
    out.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}
