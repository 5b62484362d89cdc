#include "chat/ChatSkedsModel.h"

#include <algorithm>

ChatSkedsModel::ChatSkedsModel(QObject* parent) : QAbstractTableModel(parent)
{
    m_headers = {QStringLiteral("Callsign"),  QStringLiteral("Locator"), QStringLiteral("Band"),
                 QStringLiteral("Frequency"), QStringLiteral("Time"),    QStringLiteral("Note"),
                 QStringLiteral("State")};
    m_states = {QStringLiteral("open"), QStringLiteral("done"), QStringLiteral("cancelled")};
}

int ChatSkedsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_skeds.size());
}

int ChatSkedsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ChatSkedsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_skeds.size() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const ChatSked& s = m_skeds[index.row()];
    switch (index.column()) {
    case ColCall:
        return s.call;
    case ColLocator:
        return s.locator;
    case ColBand:
        return s.band;
    case ColFrequency:
        return s.frequency;
    case ColTime:
        return s.time.isValid() ? s.time.toString(QStringLiteral("HH:mm")) : QString();
    case ColNote:
        return s.note;
    case ColStatus:
        return m_states.value(int(s.status));
    default:
        return {};
    }
}

QVariant ChatSkedsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headers.size())
        return m_headers[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ChatSkedsModel::setTexts(const QStringList& headers, const QStringList& states)
{
    if (headers.size() == ColumnCount)
        m_headers = headers;
    if (states.size() == 3)
        m_states = states;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (!m_skeds.isEmpty())
        emit dataChanged(index(0, ColStatus), index(int(m_skeds.size()) - 1, ColStatus));
}

int ChatSkedsModel::add(const ChatSked& sked)
{
    const int row = int(m_skeds.size());
    beginInsertRows({}, row, row);
    m_skeds.append(sked);
    endInsertRows();
    return row;
}

void ChatSkedsModel::setStatus(int row, ChatSked::Status status)
{
    if (row < 0 || row >= m_skeds.size())
        return;
    m_skeds[row].status = status;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

QList<int> ChatSkedsModel::checkReminders(const QDateTime& nowUtc)
{
    QList<int> due;
    for (int i = 0; i < m_skeds.size(); ++i) {
        ChatSked& s = m_skeds[i];
        if (s.status != ChatSked::Status::Open || s.reminded || !s.time.isValid())
            continue;
        const qint64 ahead = nowUtc.secsTo(s.time);
        // A minute before, or late by less than ten minutes (the program started after the minute).
        if (ahead <= 60 && ahead > -600) {
            s.reminded = true;
            due.append(i);
        }
    }
    for (int row : due)
        emit reminderDue(row);
    return due;
}

bool ChatSkedsModel::contains(const ChatSked& sked) const
{
    return std::any_of(m_skeds.cbegin(), m_skeds.cend(), [&sked](const ChatSked& s) {
        return s.call.compare(sked.call, Qt::CaseInsensitive) == 0 && s.frequency == sked.frequency &&
               s.time == sked.time;
    });
}
