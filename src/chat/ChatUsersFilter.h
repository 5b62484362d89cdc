#pragma once

#include <QSortFilterProxyModel>

// The users list as the operator narrows it: only those not worked on this band, only those within a distance,
// only those in the antenna's beam. Sorts by the model's SortRole (numbers for QRB and QTF).
class ChatUsersFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit ChatUsersFilter(QObject* parent = nullptr);

    void setOnlyNotWorked(bool on);
    // 0: any distance.
    void setWithinKm(int km);
    // The beam: users whose QTF lies within half the width either side of the azimuth. Width 0: no filter.
    void setBeam(int azimuth, int width);
    bool onlyNotWorked() const { return m_notWorked; }
    int withinKm() const { return m_withinKm; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool m_notWorked = false;
    int m_withinKm = 0;
    int m_azimuth = 0;
    int m_beamWidth = 0;
};
