#pragma once

#include <QPlainTextEdit>

#include <functional>

// A read-only text tab (the EDI and ADIF texts). Laying out a text of thousands of lines costs tens of
// milliseconds, so a memo that is not on screen keeps the text and lays it out when it is shown:
// logging a contact never waits for a tab nobody looks at.
class TextMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TextMemo(QWidget* parent = nullptr);

    // The memo's content: clear it and add the text as one item.
    void setText(const QString& text);
    // The memo's content made only when it is first needed (the memo shown, or its text asked for): a
    // long text on a tab nobody looks at is never built.
    void setTextSource(std::function<QString()> source);
    // The content as last set, shown or not.
    const QString& text() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void apply();
    mutable QString m_text;
    mutable std::function<QString()> m_source;
    bool m_pending = false;
};
