#include "chat/ChatUsersFilter.h"

#include "chat/ChatMarks.h"
#include "chat/ChatUsersModel.h"

#include <cstdlib>

ChatUsersFilter::ChatUsersFilter(QObject* parent) : QSortFilterProxyModel(parent)
{
    setSortRole(ChatUsersModel::SortRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void ChatUsersFilter::setOnlyNotWorked(bool on)
{
    m_notWorked = on;
    invalidateFilter();
}

void ChatUsersFilter::setWithinKm(int km)
{
    m_withinKm = qMax(0, km);
    invalidateFilter();
}

void ChatUsersFilter::setBeam(int azimuth, int width)
{
    if (azimuth == m_azimuth && width == m_beamWidth)
        return;
    m_azimuth = ((azimuth % 360) + 360) % 360;
    m_beamWidth = qBound(0, width, 360);
    invalidateFilter();
}

bool ChatUsersFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const auto* users = qobject_cast<const ChatUsersModel*>(sourceModel());
    if (!users || sourceParent.isValid() || sourceRow >= users->rowCount())
        return true;
    const ChatUser& u = users->user(sourceRow);
    if (m_notWorked && (u.marks & ChatMarks::WorkedHere))
        return false;
    if (m_withinKm > 0 && (u.qrb < 0 || u.qrb > m_withinKm))
        return false;
    if (m_beamWidth > 0 && m_beamWidth < 360) {
        if (u.qtf < 0)
            return false;
        const int off = std::abs(((u.qtf - m_azimuth) % 360 + 540) % 360 - 180);
        if (2 * off > m_beamWidth)
            return false;
    }
    return true;
}
