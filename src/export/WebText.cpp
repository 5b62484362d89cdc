/*
 * Escapes text for HTML and for JavaScript strings. Both escapers go through the input once and
 * copy unlisted characters as they are, so nothing they insert is escaped again.
 */
#include "export/WebText.h"

// Adds to what out already holds. "a&lt;" becomes "a&amp;lt;", so escape a value just once.
void AppendHtmlEscaped(QString& out, QStringView text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += c;
        }
    }
}

QString HtmlEscaped(const QString& text)
{
    QString out;
    // A lower bound, since escaping only lengthens text.
    out.reserve(text.size());
    AppendHtmlEscaped(out, text);
    return out;
}

QString JsStringEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\'':
            out += QLatin1String("\\'");
            break;
        case u'"':
            out += QLatin1String("\\\"");
            break;
        // A hex escape keeps "</script>" out of the page source, while the script still reads "<".
        case u'<':
            out += QLatin1String("\\x3C");
            break;
        case u'>':
            out += QLatin1String("\\x3E");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        // Line and paragraph separators, which older JavaScript engines treat as line ends inside
        // a string.
        case 0x2028:
            out += QLatin1String("\\u2028");
            break;
        case 0x2029:
            out += QLatin1String("\\u2029");
            break;
        default:
            out += c;
        }
    }
    return out;
}
