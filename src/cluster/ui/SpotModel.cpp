#include "cluster/ui/SpotModel.h"

#include "cluster/SpotRows.h"

SpotModel::SpotModel(SpotRows& rows, QObject* parent) : QAbstractTableModel(parent), m_rows(rows) {}

int SpotModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.rowCount() - 1;
}

int SpotModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : SpotRows::ColumnCount;
}

QVariant SpotModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = toGridRow(index.row());
    if (role == Qt::DisplayRole)
        return m_rows.cell(row, index.column());
    // The cell keeps the blanks of the spot line around the callsign.
    const QString call = m_rows.cell(row, SpotRows::ColDxCall).trimmed();
    if (call.isEmpty())
        return {};
    if (role == WorkedRole)
        return m_worked && m_worked(call);
    if (role == Qt::ToolTipRole && m_tip) {
        const QString tip = m_tip(call, m_rows.cell(row, SpotRows::ColComment));
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    return {};
}

void SpotModel::setStationQueries(std::function<bool(const QString&)> worked, TipQuery tip)
{
    m_worked = std::move(worked);
    m_tip = std::move(tip);
    refreshWorkedMarks();
}

void SpotModel::refreshWorkedMarks()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, SpotRows::ColumnCount - 1), {WorkedRole});
}

QVariant SpotModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= SpotRows::ColumnCount)
        return {};
    return m_rows.cell(0, section);
}

Qt::ItemFlags SpotModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void SpotModel::appendSpotLines(const QStringList& lines)
{
    qsizetype next = 0;
    // The blank row of an empty list already counts as a model row, so the first spot is reported
    // as changed data, not as an insertion.
    if (next < lines.size() && m_rows.isEmpty()) {
        m_rows.AppendSpotRow(lines[next++]);
        emit dataChanged(index(0, 0), index(0, SpotRows::ColumnCount - 1));
    }
    if (next >= lines.size())
        return;
    const int first = toModelRow(m_rows.rowCount());
    // Views must hear the range before the rows grow. Example: with 3 spots rowCount() is 4, so 2
    // new lines are announced as model rows 3 to 4.
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(lines.size() - next) - 1);
    for (; next < lines.size(); ++next)
        m_rows.AppendSpotRow(lines[next]);
    endInsertRows();
}

void SpotModel::clearSpots()
{
    // A reset makes views drop their current index and selection, which is why SpotGrid selects
    // again after clearing.
    beginResetModel();
    m_rows.ClearSpot();
    endResetModel();
}

void SpotModel::setHeaderTexts(const QStringList& texts)
{
    m_rows.setHeaderTexts(texts);
    emit headerDataChanged(Qt::Horizontal, 0, SpotRows::ColumnCount - 1);
}
