#include "chat/ChatMessagesModel.h"

ChatMessagesModel::ChatMessagesModel(int limit, QObject* parent) : QAbstractTableModel(parent), m_limit(qMax(10, limit))
{
    m_headers = {QStringLiteral("Time"), QStringLiteral("From"), QStringLiteral("Text")};
}

int ChatMessagesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int ChatMessagesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ChatMessagesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const ChatMessage& m = m_lines[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColTime:
            return m.time.isValid() ? m.time.toString(QStringLiteral("HH:mm")) : QString();
        case ColFrom:
            return m.name.isEmpty() ? m.call : QStringLiteral("%1 %2").arg(m.call, m.name);
        case ColText:
            return m.addressee.isEmpty() ? m.text : QStringLiteral("(%1) %2").arg(m.addressee, m.text);
        default:
            return {};
        }
    case Qt::ToolTipRole:
        return index.column() == ColText ? data(index, Qt::DisplayRole) : QVariant();
    case HighlightRole:
        return (m.toMe || m.mentionsMe) && !m.mine;
    case CallRole:
        return m.call;
    case MineRole:
        return m.mine;
    default:
        return {};
    }
}

QVariant ChatMessagesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headers.size())
        return m_headers[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ChatMessagesModel::setHeaders(const QStringList& headers)
{
    if (headers.size() != ColumnCount)
        return;
    m_headers = headers;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void ChatMessagesModel::append(const ChatMessage& message)
{
    if (m_lines.size() >= m_limit) {
        // A tenth leaves at once: one removal per many lines instead of one per line.
        const int drop = qMax(1, m_limit / 10);
        beginRemoveRows({}, 0, drop - 1);
        m_lines.remove(0, drop);
        endRemoveRows();
    }
    const int row = int(m_lines.size());
    beginInsertRows({}, row, row);
    m_lines.append(message);
    endInsertRows();
}
