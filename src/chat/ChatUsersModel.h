#pragma once

#include "chat/ChatMarks.h"
#include "chat/ChatUser.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVector>

// The room's users as a table: callsign, name, locator, QRB and QTF from the own locator, and the marks of the
// contest (worked here, worked on another band, new square). Sorting reads SortRole (numbers for QRB and QTF).
class ChatUsersModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        ColCall,
        ColName,
        ColLocator,
        ColQrb,
        ColQtf,
        ColMarks,
        ColumnCount
    };
    enum Role
    {
        SortRole = Qt::UserRole,
        MarksRole,
        AwayRole,
        CallRole,
        LocatorRole,
        QrbRole,
        QtfRole
    };

    explicit ChatUsersModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Captions of the columns and of the three marks ("worked" is shown by the look, not in words).
    void setTexts(const QStringList& headers, const QString& otherBand, const QString& newSquare);
    // QRB and QTF follow the own locator.
    void setOwnLocator(const QString& locator);
    // The marks are read again from these (after the log changed).
    void refreshMarks(const ChatMarks& marks);

    // The list of a new snapshot, replacing the old one.
    void resetUsers(const QVector<ChatUser>& users);
    // A user joined or changed (name, locator, state): added or updated.
    void putUser(const ChatUser& user);
    void removeUser(const QString& call);
    void setAway(const QString& call, bool away);
    void setLocator(const QString& call, const QString& locator);
    void clear() { resetUsers({}); }

    int indexOf(const QString& call) const; // -1 when not in the room
    const ChatUser& user(int row) const { return m_users[row]; }
    const QVector<ChatUser>& users() const { return m_users; }

private:
    void place(ChatUser& user) const;
    void reindex();
    QString marksText(int marks) const;

    QVector<ChatUser> m_users;
    QHash<QString, int> m_rows; // upper-case call -> row
    QString m_ownLocator;
    const ChatMarks* m_marks = nullptr;
    ChatMarks m_noMarks;
    QStringList m_headers;
    QString m_otherBand;
    QString m_newSquare;
};
