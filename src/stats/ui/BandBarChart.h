#pragma once

#include <QChartView>
#include <QStringList>
#include <QVector>

class QBarCategoryAxis;
class QBarSet;
class QLineSeries;
class QStackedBarSeries;
class QValueAxis;

// A bar chart of one figure per category, stacked by band, with an optional line of a second figure on its
// own axis (the points beside the contacts), and one category marked (the current hour). Values that change
// are replaced in place, so a new contact does not build the chart anew.
class BandBarChart : public QChartView
{
    Q_OBJECT
public:
    BandBarChart(const QString& objectName, bool withLine, QWidget* parent = nullptr);

    struct Bars
    {
        QStringList categories;
        QStringList bands;              // one set of bars per band
        QVector<QVector<int>> values;   // [band][category]
        QVector<qint64> line;           // [category], as far as it goes; ignored without a line
        int marked = -1;                // the category drawn marked, -1 none
    };
    void setBars(const Bars& bars);
    // The chart's title, the bars' name (one band) and the line's name.
    void setTexts(const QString& title, const QString& barsName, const QString& lineName);

    const Bars& bars() const { return m_bars; }
    QStringList axisCategories() const;

    QSize sizeHint() const override { return {420, 260}; }

private:
    void rebuild();
    void refreshValues();
    void refreshAxes();

    bool m_withLine;
    Bars m_bars;
    QString m_barsName, m_lineName;
    QStackedBarSeries* m_series = nullptr;
    QVector<QBarSet*> m_sets;
    QLineSeries* m_lineSeries = nullptr;
    QBarCategoryAxis* m_axisX = nullptr;
    QValueAxis* m_axisY = nullptr;
    QValueAxis* m_axisLine = nullptr;
};
