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
    // Read through the roles: the source may be the users model or a proxy over it.
    const QModelIndex i = sourceModel()->index(sourceRow, 0, sourceParent);
    const int marks = i.data(ChatUsersModel::MarksRole).toInt();
    const int qrb = i.data(ChatUsersModel::QrbRole).toInt();
    const int qtf = i.data(ChatUsersModel::QtfRole).toInt();
    if (m_notWorked && (marks & ChatMarks::WorkedHere))
        return false;
    if (m_withinKm > 0 && (qrb < 0 || qrb > m_withinKm))
        return false;
    if (m_beamWidth > 0 && m_beamWidth < 360) {
        if (qtf < 0)
            return false;
        const int off = std::abs(((qtf - m_azimuth) % 360 + 540) % 360 - 180);
        if (2 * off > m_beamWidth)
            return false;
    }
    return true;
}
