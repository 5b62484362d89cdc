#pragma once

#include <QAbstractTableModel>
#include <functional>

class SpotRows;

// Table model over the spot rows: spot rows 1..n are model rows 0..n-1 and row 0 (the titles) is
// the horizontal header. All changes go through the model so views follow them.
class SpotModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // WorkedRole: the spotted station is already worked in the current stage (a bool).
    enum Role { WorkedRole = Qt::UserRole + 1 };

    explicit SpotModel(SpotRows& rows, QObject* parent = nullptr);

    // What the list asks of the log and the known stations about a spotted callsign: worked in the current
    // stage, and the tooltip text of a spot by its callsign and comment (empty: none).
    using TipQuery = std::function<QString(const QString& call, const QString& comment)>;
    void setStationQueries(std::function<bool(const QString&)> worked, TipQuery tip);
    // The log changed: the worked marks are asked again when drawn.
    void refreshWorkedMarks();

    SpotRows& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Appends spot lines as one change, so a burst costs one layout and one repaint.
    void appendSpotLines(const QStringList& lines);
    void clearSpots();
    void setHeaderTexts(const QStringList& texts);

    static int toModelRow(int gridRow) { return gridRow - 1; }
    static int toGridRow(int modelRow) { return modelRow + 1; }

private:
    SpotRows& m_rows;
    std::function<bool(const QString&)> m_worked;
    TipQuery m_tip;
};
