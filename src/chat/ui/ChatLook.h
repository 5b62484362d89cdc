#pragma once

#include <QIdentityProxyModel>

// How the chat's tables look: in the users list a station worked on this band struck through, away users grey,
// one worked on another band on a yellow ground, a new square on a green one; in the room's lines those
// addressed to us (or naming us) bold on a red ground.
class ChatLook : public QIdentityProxyModel
{
    Q_OBJECT
public:
    enum class Table
    {
        Users,
        Lines
    };
    explicit ChatLook(Table table, QObject* parent = nullptr) : QIdentityProxyModel(parent), m_table(table) {}

    QVariant data(const QModelIndex& index, int role) const override;

private:
    QVariant usersData(const QModelIndex& index, int role) const;
    QVariant linesData(const QModelIndex& index, int role) const;

    Table m_table;
};
