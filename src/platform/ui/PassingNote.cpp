#include "platform/ui/PassingNote.h"

PassingNote::PassingNote(QWidget* parent) : StripPiece(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { withdraw(text()); });
}

void PassingNote::say(const QString& message, int shownMs)
{
    setText(message);
    setToolTip(message);
    if (message.isEmpty()) {
        m_timer.stop();
        return;
    }
    m_timer.start(shownMs);
}

void PassingNote::withdraw(const QString& message)
{
    if (message.isEmpty() || text() != message)
        return;
    m_timer.stop();
    clear();
    setToolTip(QString());
}
