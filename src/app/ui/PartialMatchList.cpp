#include "app/ui/PartialMatchList.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>

PartialMatchList::PartialMatchList(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("PartialMatches"));
    // A tool-tip window is never activated: the callsign field keeps the focus and the keys.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFont(QFont(QStringLiteral("Courier New"), 9));
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit matchTaken(item->data(Qt::UserRole).toString()); });
}

void PartialMatchList::showMatches(const QList<PartialMatch>& matches, QWidget& field)
{
    if (matches == m_matches && isVisible() == !matches.isEmpty())
        return;
    m_matches = matches;
    if (matches.isEmpty()) {
        clear();
        hide();
        return;
    }
    // The rows are kept and their texts changed: a key changes a few rows, and the list is not laid out
    // again from nothing.
    while (count() > matches.size())
        delete takeItem(count() - 1);
    while (count() < matches.size())
        new QListWidgetItem(this);
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int i = 0; i < matches.size(); ++i) {
        const PartialMatch& m = matches[i];
        QString text = QStringLiteral("%1 %2 %3").arg(i + 1).arg(m.call, -12).arg(m.locator, -6);
        if (!m.locator.isEmpty() && m.qrb > 0)
            text += QStringLiteral(" %1 km %2\u00b0").arg(m.qrb, 5).arg(m.qtf, 3);
        widest = qMax(widest, metrics.horizontalAdvance(text));
        QListWidgetItem* row = item(i);
        row->setText(text);
        row->setData(Qt::UserRole, m.call);
        if (m.worked) {
            QFont struck = font();
            struck.setStrikeOut(true);
            row->setFont(struck);
            row->setForeground(Qt::gray);
        } else {
            row->setData(Qt::FontRole, QVariant());
            row->setData(Qt::ForegroundRole, QVariant());
        }
    }
    // A row's height and the room around its text are the style's, asked once per font: asking for them
    // lays out every row.
    if (m_rowHeight < 0) {
        m_rowHeight = sizeHintForRow(0) > 0 ? sizeHintForRow(0) : fontMetrics().height() + 2;
        m_textMargin = qMax(0, sizeHintForColumn(0) - widest);
    }
    resize(qMax(field.width(), widest + m_textMargin + 8), m_rowHeight * count() + 4);
    move(field.mapToGlobal(QPoint(0, field.height())));
    show();
}

void PartialMatchList::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_rowHeight = -1;
    QListWidget::changeEvent(event);
}
