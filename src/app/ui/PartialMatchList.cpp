#include "app/ui/PartialMatchList.h"

#include "app/ui/PartialMatchRowPainter.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>

PartialMatchList::PartialMatchList(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("PartialMatches"));
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFont(QFont(QStringLiteral("Courier New"), 9));
    // The list lies over the log grid, the tabs and the group boxes: filled, it is repainted on a key without
    // them (its one-pixel frame covers what it fills).
    setAutoFillBackground(true);
    // One line a row, all of one height: the rows are not measured one by one on every key.
    setUniformItemSizes(true);
    // The list is made as wide as its widest row: no text is ever cut, and none is measured for it.
    setTextElideMode(Qt::ElideNone);
    setItemDelegate(new PartialMatchRowPainter(this));
    hide();
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const QString call = item->data(Qt::UserRole).toString();
        if (!call.isEmpty())
            emit matchTaken(call);
    });
}

void PartialMatchList::showMatches(const QList<PartialMatch>& matches, QWidget& field, const QString& countLine)
{
    const int rows = int(matches.size()) + (matches.isEmpty() || countLine.isEmpty() ? 0 : 1);
    if (matches == m_matches && isVisible() == !matches.isEmpty() && count() == rows &&
        (countLine.isEmpty() || item(rows - 1)->text() == countLine))
        return;
    if (matches != m_matches)
        m_highlighted = -1;
    m_matches = matches;
    if (matches.isEmpty()) {
        clear();
        hide();
        return;
    }
    // The rows are kept and their texts changed: a key changes a few rows, and the list is not laid out
    // again from nothing.
    while (count() > rows)
        delete takeItem(count() - 1);
    while (count() < rows)
        new QListWidgetItem(this);
    int widest = 0;
    fillRows(countLine, widest);
    // A row's height and the room around its text are the style's, asked once per font: asking for them
    // lays out every row.
    if (m_rowHeight < 0) {
        m_rowHeight = sizeHintForRow(0) > 0 ? sizeHintForRow(0) : fontMetrics().height() + 2;
        m_textMargin = qMax(0, sizeHintForColumn(0) - widest);
    }
    place(field, qMax(field.width(), widest + m_textMargin + 8), m_rowHeight * count() + 4);
    showHighlight();
    show();
    raise();
}

void PartialMatchList::fillRows(const QString& countLine, int& widest)
{
    const QFontMetrics metrics(font());
    for (int i = 0; i < m_matches.size(); ++i) {
        const PartialMatch& m = m_matches[i];
        QString text = QStringLiteral("%1 %2 %3").arg(i + 1).arg(m.call, -12).arg(m.locator, -6);
        if (!m.locator.isEmpty() && m.qrb > 0)
            text += QStringLiteral(" %1 km %2\u00b0").arg(m.qrb, 5).arg(m.qtf, 3);
        widest = qMax(widest, metrics.horizontalAdvance(text));
        QListWidgetItem* row = item(i);
        row->setText(text);
        row->setData(Qt::UserRole, m.call);
        // Setting the flags repaints the row even when they stay the same.
        if (row->flags() != (Qt::ItemIsEnabled | Qt::ItemIsSelectable))
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        row->setData(Qt::TextAlignmentRole, QVariant());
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
    if (count() > m_matches.size()) {
        QListWidgetItem* last = item(count() - 1);
        last->setText(countLine);
        last->setData(Qt::UserRole, QVariant());
        last->setData(Qt::FontRole, QVariant());
        last->setForeground(Qt::darkGray);
        last->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (last->flags() != Qt::NoItemFlags)
            last->setFlags(Qt::NoItemFlags); // a remark, not a match: never highlighted or taken
        widest = qMax(widest, metrics.horizontalAdvance(countLine));
    }
}

// Under the field, then lower while it would lie over a widget it must keep clear of, within the window.
void PartialMatchList::place(QWidget& field, int width, int height)
{
    QWidget* host = parentWidget();
    QRect wanted(host ? field.mapTo(host, QPoint(0, field.height())) : field.mapToGlobal(QPoint(0, field.height())),
                 QSize(width, height));
    const QList<QWidget*> obstacles = m_keepClear && host ? m_keepClear() : QList<QWidget*>();
    for (bool moved = true; moved;) {
        moved = false;
        for (QWidget* w : obstacles) {
            if (!w || !w->isVisible() || w == this)
                continue;
            const QRect r(w->mapTo(host, QPoint(0, 0)), w->size());
            if (r.intersects(wanted)) {
                wanted.moveTop(r.bottom() + 1);
                moved = true;
            }
        }
    }
    if (host && wanted.right() > host->width() - 1)
        wanted.moveRight(host->width() - 1);
    setGeometry(wanted);
}

void PartialMatchList::moveHighlight(int step)
{
    if (m_matches.isEmpty())
        return;
    m_highlighted = m_highlighted < 0 && step < 0 ? -1 : qBound(-1, m_highlighted + step, int(m_matches.size()) - 1);
    showHighlight();
}

void PartialMatchList::showHighlight()
{
    if (m_highlighted < 0 || m_highlighted >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(m_highlighted);
    scrollToItem(item(m_highlighted));
}

// A row's text changing lays every row out again in a list view, a timer later; here the rows are one line of
// one font each (uniform sizes, no wrapping), so a changed text changes no row's place and only the row is
// repainted. Rows added or taken away are laid out as before.
void PartialMatchList::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

void PartialMatchList::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_rowHeight = -1;
    QListWidget::changeEvent(event);
}
