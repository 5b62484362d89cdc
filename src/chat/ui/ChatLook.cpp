#include "chat/ui/ChatLook.h"

#include "chat/ChatMarks.h"
#include "chat/ChatMessagesModel.h"
#include "chat/ChatUsersModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>

QVariant ChatLook::data(const QModelIndex& index, int role) const
{
    if (role == Qt::FontRole || role == Qt::ForegroundRole || role == Qt::BackgroundRole) {
        const QVariant look = m_table == Table::Users ? usersData(index, role) : linesData(index, role);
        if (look.isValid())
            return look;
    }
    return QIdentityProxyModel::data(index, role);
}

QVariant ChatLook::usersData(const QModelIndex& index, int role) const
{
    const int marks = QIdentityProxyModel::data(index, ChatUsersModel::MarksRole).toInt();
    const bool away = QIdentityProxyModel::data(index, ChatUsersModel::AwayRole).toBool();
    if (role == Qt::FontRole && (marks & ChatMarks::WorkedHere)) {
        QFont font;
        font.setStrikeOut(true);
        return font;
    }
    if (role == Qt::ForegroundRole && (away || (marks & ChatMarks::WorkedHere)))
        return QBrush(QColor(away ? 0x80 : 0x60, away ? 0x80 : 0x60, away ? 0x80 : 0x60));
    if (role == Qt::BackgroundRole && !(marks & ChatMarks::WorkedHere)) {
        if (marks & ChatMarks::NewSquare)
            return QBrush(QColor(0xc8, 0xf0, 0xc8));
        if (marks & ChatMarks::WorkedOtherBand)
            return QBrush(QColor(0xff, 0xf0, 0xa8));
    }
    return {};
}

QVariant ChatLook::linesData(const QModelIndex& index, int role) const
{
    if (!QIdentityProxyModel::data(index, ChatMessagesModel::HighlightRole).toBool())
        return {};
    if (role == Qt::FontRole) {
        QFont font;
        font.setBold(true);
        return font;
    }
    if (role == Qt::BackgroundRole)
        return QBrush(QColor(0xff, 0xd0, 0xd0));
    return {};
}
