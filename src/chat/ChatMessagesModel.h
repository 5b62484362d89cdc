#pragma once

#include "chat/ChatMessage.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

// The room's lines, oldest first: time, sender, text. Holds at most `limit` lines; older ones leave in
// batches, so a flood never grows the memory.
class ChatMessagesModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        ColTime,
        ColFrom,
        ColText,
        ColumnCount
    };
    enum Role
    {
        HighlightRole = Qt::UserRole,
        CallRole,
        MineRole
    };

    explicit ChatMessagesModel(int limit = 2000, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setHeaders(const QStringList& headers);
    void append(const ChatMessage& message);
    const ChatMessage& message(int row) const { return m_lines[row]; }
    int limit() const { return m_limit; }

private:
    QVector<ChatMessage> m_lines;
    int m_limit;
    QStringList m_headers;
};
