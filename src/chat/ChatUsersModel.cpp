#include "chat/ChatUsersModel.h"

#include "chat/ChatFrame.h"
#include "contest/Locator.h"

ChatUsersModel::ChatUsersModel(QObject* parent) : QAbstractTableModel(parent)
{
    m_headers = {QStringLiteral("Callsign"), QStringLiteral("Name"), QStringLiteral("Locator"),
                 QStringLiteral("QRB"),      QStringLiteral("QTF"),  QStringLiteral("Marks")};
    m_otherBand = QStringLiteral("other band");
    m_newSquare = QStringLiteral("new square");
    m_marks = &m_noMarks;
}

int ChatUsersModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_users.size());
}

int ChatUsersModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString ChatUsersModel::marksText(int marks) const
{
    QStringList parts;
    if (marks & ChatMarks::WorkedOtherBand)
        parts << m_otherBand;
    if ((marks & ChatMarks::NewSquare) && !(marks & ChatMarks::WorkedHere))
        parts << m_newSquare;
    return parts.join(QStringLiteral(", "));
}

QVariant ChatUsersModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_users.size())
        return {};
    const ChatUser& u = m_users[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColCall:
            return u.away ? QStringLiteral("(%1)").arg(u.call) : u.call;
        case ColName:
            return u.name;
        case ColLocator:
            return u.locator;
        case ColQrb:
            return u.qrb < 0 ? QString() : QString::number(u.qrb);
        case ColQtf:
            return u.qtf < 0 ? QString() : QString::number(u.qtf);
        case ColMarks:
            return marksText(u.marks);
        default:
            return {};
        }
    case SortRole:
        switch (index.column()) {
        case ColQrb:
            return u.qrb < 0 ? 1000000 : u.qrb;
        case ColQtf:
            return u.qtf < 0 ? 1000 : u.qtf;
        case ColMarks:
            return u.marks;
        case ColCall:
            return u.call;
        default:
            return data(index, Qt::DisplayRole);
        }
    case MarksRole:
        return u.marks;
    case AwayRole:
        return u.away;
    case CallRole:
        return u.call;
    case LocatorRole:
        return u.locator;
    case QrbRole:
        return u.qrb;
    case QtfRole:
        return u.qtf;
    case Qt::TextAlignmentRole:
        return index.column() == ColQrb || index.column() == ColQtf ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                    : QVariant();
    default:
        return {};
    }
}

QVariant ChatUsersModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headers.size())
        return m_headers[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ChatUsersModel::setTexts(const QStringList& headers, const QString& otherBand, const QString& newSquare)
{
    if (headers.size() == ColumnCount)
        m_headers = headers;
    m_otherBand = otherBand;
    m_newSquare = newSquare;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (!m_users.isEmpty())
        emit dataChanged(index(0, ColMarks), index(int(m_users.size()) - 1, ColMarks));
}

void ChatUsersModel::place(ChatUser& u) const
{
    const bool known = IsChatLocator(m_ownLocator.toUpper()) && IsChatLocator(u.locator);
    u.qrb = known ? ContactQrb(m_ownLocator, u.locator) : -1;
    u.qtf = known ? ContactQtf(m_ownLocator, u.locator) : -1;
    u.marks = m_marks->marksFor(u.call, u.locator);
}

void ChatUsersModel::setOwnLocator(const QString& locator)
{
    if (locator == m_ownLocator)
        return;
    m_ownLocator = locator;
    for (ChatUser& u : m_users)
        place(u);
    if (!m_users.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_users.size()) - 1, ColumnCount - 1));
}

void ChatUsersModel::refreshMarks(const ChatMarks& marks)
{
    m_marks = &marks;
    for (ChatUser& u : m_users)
        u.marks = marks.marksFor(u.call, u.locator);
    if (!m_users.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_users.size()) - 1, ColumnCount - 1));
}

void ChatUsersModel::reindex()
{
    m_rows.clear();
    m_rows.reserve(m_users.size());
    for (int i = 0; i < m_users.size(); ++i)
        m_rows.insert(m_users[i].call.toUpper(), i);
}

void ChatUsersModel::resetUsers(const QVector<ChatUser>& users)
{
    beginResetModel();
    m_users.clear();
    m_users.reserve(users.size());
    QHash<QString, int> seen;
    for (ChatUser u : users) {
        if (u.call.isEmpty())
            continue;
        place(u);
        // A call twice in one snapshot is one user: the later line wins.
        if (const auto found = seen.constFind(u.call.toUpper()); found != seen.constEnd()) {
            m_users[*found] = u;
            continue;
        }
        seen.insert(u.call.toUpper(), int(m_users.size()));
        m_users.append(u);
    }
    m_rows = seen;
    endResetModel();
}

void ChatUsersModel::putUser(const ChatUser& user)
{
    if (user.call.isEmpty())
        return;
    ChatUser u = user;
    place(u);
    if (const int row = indexOf(u.call); row >= 0) {
        m_users[row] = u;
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
        return;
    }
    const int row = int(m_users.size());
    beginInsertRows({}, row, row);
    m_users.append(u);
    m_rows.insert(u.call.toUpper(), row);
    endInsertRows();
}

void ChatUsersModel::removeUser(const QString& call)
{
    const int row = indexOf(call);
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    m_users.removeAt(row);
    reindex();
    endRemoveRows();
}

void ChatUsersModel::setAway(const QString& call, bool away)
{
    const int row = indexOf(call);
    if (row < 0 || m_users[row].away == away)
        return;
    m_users[row].away = away;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void ChatUsersModel::setLocator(const QString& call, const QString& locator)
{
    const int row = indexOf(call);
    if (row < 0 || locator.isEmpty())
        return;
    m_users[row].locator = locator;
    place(m_users[row]);
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

int ChatUsersModel::indexOf(const QString& call) const
{
    return m_rows.value(call.toUpper(), -1);
}
