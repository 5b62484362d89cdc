#pragma once

#include "cluster/SpotRows.h"

#include <QTableView>

class SpotModel;
class SpotDelegate;
class SpotHeader;

// The `Spot` grid of the "DxCluster" page: display only, whole-row selection, the newest spot
// selected and scrolled into view. Owns its rows. Its rows area is a whole number of rows high (the
// spare pixels a blank strip at the bottom): with a part of a row to spare, the view would align the
// newest spot to the bottom and show the top row half under the header.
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

private:
    void syncSelection();
    void fitWholeRows();

    SpotRows m_rows;
    SpotModel* m_model;
    SpotDelegate* m_delegate;
    SpotHeader* m_header;
};
