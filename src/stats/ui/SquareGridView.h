#pragma once

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <functional>

// The worked squares as a grid of squares around the own square (east to the right, north up), coloured by
// the number of contacts, the own square outlined. It reaches as far as the farthest worked square (at
// least 3, at most kMaxReach squares each way). Pointing at a square names it and its stations.
class SquareGridView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxReach = 12;

    explicit SquareGridView(QWidget* parent = nullptr);

    // The worked squares with their contacts; the stations are asked for only when a square is pointed at.
    void setSquares(const QString& ownSquare, const QHash<QString, int>& worked,
                    std::function<QStringList(const QString&)> stationsOf);
    // "%1: %2 contacts - %3" and "%1: not worked".
    void setTexts(const QString& title, const QString& squareWith, const QString& squareEmpty);

    int reach() const { return m_reach; }
    const QString& ownSquare() const { return m_own; }
    // The square under a point of the widget, "" outside the grid.
    QString squareAt(const QPoint& pos) const;
    // Where a square is drawn (empty when it is off the grid).
    QRect cellRect(const QString& square) const;
    // What pointing at `pos` tells.
    QString textAt(const QPoint& pos) const;

    QSize sizeHint() const override { return {300, 300}; }
    QSize minimumSizeHint() const override { return {180, 180}; }

signals:
    void hovered(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Geometry
    {
        QRect grid;
        int cell = 0;
    };
    Geometry geometry() const;
    void paintCell(QPainter& p, const QRect& r, const QString& square, int most) const;

    QString m_own;
    QHash<QString, int> m_worked;
    std::function<QStringList(const QString&)> m_stationsOf;
    int m_reach = 3;
    QString m_title, m_squareWith, m_squareEmpty;
};
