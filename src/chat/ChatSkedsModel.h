#pragma once

#include "chat/ChatSked.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

// The sked list: callsign, locator, band, frequency, time, note and state; reminds of an open sked a minute
// before its time.
class ChatSkedsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        ColCall,
        ColLocator,
        ColBand,
        ColFrequency,
        ColTime,
        ColNote,
        ColStatus,
        ColumnCount
    };

    explicit ChatSkedsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Headers (ColumnCount) and the three states' words.
    void setTexts(const QStringList& headers, const QStringList& states);
    int add(const ChatSked& sked); // the new row
    void setStatus(int row, ChatSked::Status status);
    const ChatSked& sked(int row) const { return m_skeds[row]; }
    // Whether the list holds a sked with this station on this frequency at this time (one shared twice).
    bool contains(const ChatSked& sked) const;
    // Open skeds whose time is a minute away or less (and not yet reminded of): marked reminded, their rows
    // returned and announced.
    QList<int> checkReminders(const QDateTime& nowUtc);

signals:
    void reminderDue(int row);

private:
    QVector<ChatSked> m_skeds;
    QStringList m_headers;
    QStringList m_states;
};
