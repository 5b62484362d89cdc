#include "app/ui/TextMemo.h"

TextMemo::TextMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
}

void TextMemo::setTextSource(std::function<QString()> source)
{
    m_source = std::move(source);
    m_text = QString();
    m_pending = true;
    if (isVisible())
        apply();
}

const QString& TextMemo::text() const
{
    if (m_source) {
        m_text = m_source();
        m_source = nullptr;
    }
    return m_text;
}

void TextMemo::setText(const QString& text)
{
    m_source = nullptr;
    // The same text again would only be laid out again.
    if (!m_pending && text == m_text && !m_text.isNull())
        return;
    m_text = text;
    m_pending = true;
    if (isVisible())
        apply();
}

void TextMemo::showEvent(QShowEvent* event)
{
    if (m_pending)
        apply();
    QPlainTextEdit::showEvent(event);
}

void TextMemo::apply()
{
    m_pending = false;
    // The text ends with CR LF; the memo shows its lines, the last break making no extra line.
    QString shown = text();
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    setPlainText(shown);
}
