#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class LogRows;

// Table model over the row store: data rows 1..n of the store are model rows 0..n-1, and the
// store's row 0 (the column titles) is the horizontal header. Read-only; edits go through LogRows.
// Should the store go first (a window's member dies before the window's child widgets), the model
// turns empty instead of reading freed rows.
class LogGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit LogGridModel(LogRows& rows, QObject* parent = nullptr);

    LogRows* rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Store row <-> model row.
    static int toModelRow(int gridRow) { return gridRow - 1; }
    static int toGridRow(int modelRow) { return modelRow + 1; }

private:
    void onLayoutReset();
    void onCellChanged(int row, int col);
    void onRowsDestroyed();

    QPointer<LogRows> m_rows;
};
