#pragma once

#include <QHeaderView>

// The title row of the spot list: white titles on blue, written like the spot cells.
class SpotHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit SpotHeader(QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
