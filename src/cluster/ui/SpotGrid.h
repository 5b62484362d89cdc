#pragma once

#include "cluster/SpotRows.h"

#include <QTableView>

class SpotModel;
class SpotDelegate;
class SpotHeader;

// The `Spot` grid of the "DxCluster" page: display only, whole-row selection, the newest spot
// selected and scrolled into view, whole rows only under the header. Owns its rows.
class SpotGrid : public QTableView
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 21;

    explicit SpotGrid(QWidget* parent = nullptr);

    const SpotRows& rows() const { return m_rows; }
    SpotModel* spotModel() const { return m_model; }

    // Appends one spot line, or a batch of them with one repaint.
    void AppendSpotRow(const QString& line);
    void appendSpotRows(const QStringList& lines);
    void ClearSpot();
    void setHeaderTexts(const QStringList& texts);
    void setColumnWidths(const QList<int>& widths);

    void keyboardSearch(const QString& search) override;

protected:
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void syncSelection();
    void alignTopRow();

    SpotRows m_rows;
    SpotModel* m_model;
    SpotDelegate* m_delegate;
    SpotHeader* m_header;
};
