#pragma once

#include <QPlainTextEdit>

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
    // The content as last set, shown or not.
    const QString& text() const { return m_text; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void apply();
    QString m_text;
    bool m_pending = false;
};
