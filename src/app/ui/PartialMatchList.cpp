#include "app/ui/PartialMatchList.h"

#include <QFont>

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
    clear();
    if (matches.isEmpty()) {
        hide();
        return;
    }
    int index = 0;
    for (const PartialMatch& m : matches) {
        QString text = QStringLiteral("%1 %2 %3").arg(++index).arg(m.call, -12).arg(m.locator, -6);
        if (!m.locator.isEmpty() && m.qrb > 0)
            text += QStringLiteral(" %1 km %2\u00b0").arg(m.qrb, 5).arg(m.qtf, 3);
        auto* item = new QListWidgetItem(text, this);
        item->setData(Qt::UserRole, m.call);
        if (m.worked) {
            QFont struck = font();
            struck.setStrikeOut(true);
            item->setFont(struck);
            item->setForeground(Qt::gray);
        }
    }
    const int rowHeight = sizeHintForRow(0) > 0 ? sizeHintForRow(0) : fontMetrics().height() + 2;
    resize(qMax(field.width(), sizeHintForColumn(0) + 8), rowHeight * count() + 4);
    move(field.mapToGlobal(QPoint(0, field.height())));
    show();
}
