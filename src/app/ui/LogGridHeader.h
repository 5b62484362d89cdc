#pragma once

#include <QColor>
#include <QHeaderView>

// The grid's header row: blue cells with the column titles in white, drawn like the data cells
// (text at +2,+2, clipped) with the grid line on their right and bottom edges.
class LogGridHeader : public QHeaderView
{
    Q_OBJECT
public:
    static inline const QColor Background{0, 128, 255};
    static inline const QColor TextColor{255, 255, 255};

    explicit LogGridHeader(QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
