#include "stats/ui/BandBarChart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QLegend>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

const QList<QColor> kBandColours = {QColor(70, 130, 210), QColor(230, 140, 40), QColor(80, 170, 80),
                                    QColor(170, 80, 170), QColor(200, 70, 70), QColor(90, 170, 190)};

// An axis top a little above the largest value, on a round number.
double axisTop(double largest)
{
    if (largest <= 5)
        return 5;
    double step = 1;
    while (largest / step > 10)
        step *= 10;
    return std::ceil(largest / step + 0.001) * step;
}

} // namespace

BandBarChart::BandBarChart(const QString& objectName, bool withLine, QWidget* parent)
    : QChartView(parent), m_withLine(withLine)
{
    setObjectName(objectName);
    setRenderHint(QPainter::Antialiasing);
    auto* c = new QChart;
    c->setAnimationOptions(QChart::NoAnimation);
    c->setMargins(QMargins(2, 2, 2, 2));
    c->legend()->setAlignment(Qt::AlignBottom);
    QFont small = c->font();
    small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1));
    c->legend()->setFont(small);
    setChart(c);
    m_axisX = new QBarCategoryAxis(c);
    m_axisX->setLabelsFont(small);
    m_axisY = new QValueAxis(c);
    m_axisY->setLabelFormat(QStringLiteral("%d"));
    m_axisY->setLabelsFont(small);
    c->addAxis(m_axisX, Qt::AlignBottom);
    c->addAxis(m_axisY, Qt::AlignLeft);
    if (m_withLine) {
        m_axisLine = new QValueAxis(c);
        m_axisLine->setLabelFormat(QStringLiteral("%d"));
        m_axisLine->setLabelsFont(small);
        c->addAxis(m_axisLine, Qt::AlignRight);
    }
    rebuild();
}

void BandBarChart::setTexts(const QString& title, const QString& barsName, const QString& lineName)
{
    chart()->setTitle(title);
    m_barsName = barsName;
    m_lineName = lineName;
    if (m_sets.size() == 1)
        m_sets[0]->setLabel(m_barsName);
    if (m_lineSeries)
        m_lineSeries->setName(m_lineName);
}

void BandBarChart::setBars(const Bars& bars)
{
    const bool sameShape = bars.categories == m_bars.categories && bars.bands == m_bars.bands;
    m_bars = bars;
    if (sameShape && m_series)
        refreshValues();
    else
        rebuild();
}

QStringList BandBarChart::axisCategories() const
{
    return m_axisX->categories();
}

void BandBarChart::rebuild()
{
    QChart* c = chart();
    if (m_series)
        c->removeSeries(m_series);
    delete m_series;
    if (m_lineSeries)
        c->removeSeries(m_lineSeries);
    delete m_lineSeries;
    m_lineSeries = nullptr;
    m_sets.clear();

    m_series = new QStackedBarSeries;
    m_series->setBarWidth(0.8);
    for (int b = 0; b < std::max<qsizetype>(1, m_bars.bands.size()); ++b) {
        auto* set = new QBarSet(m_bars.bands.size() > 1 ? m_bars.bands[b] : m_barsName);
        set->setColor(kBandColours[b % kBandColours.size()]);
        set->setSelectedColor(QColor(220, 30, 30));
        for (int i = 0; i < m_bars.categories.size(); ++i)
            set->append(0);
        m_sets.append(set);
        m_series->append(set);
    }
    c->addSeries(m_series);
    m_axisX->setCategories(m_bars.categories);
    m_series->attachAxis(m_axisX);
    m_series->attachAxis(m_axisY);
    if (m_withLine) {
        m_lineSeries = new QLineSeries;
        m_lineSeries->setName(m_lineName);
        m_lineSeries->setColor(QColor(30, 120, 30));
        m_lineSeries->setPointsVisible(true);
        c->addSeries(m_lineSeries);
        m_lineSeries->attachAxis(m_axisX);
        m_lineSeries->attachAxis(m_axisLine);
    }
    // Many hours: the labels stand upright so they do not run into each other.
    m_axisX->setLabelsAngle(m_bars.categories.size() > 12 ? -90 : 0);
    refreshValues();
}

void BandBarChart::refreshValues()
{
    for (int b = 0; b < m_sets.size(); ++b) {
        QBarSet* set = m_sets[b];
        for (int i = 0; i < m_bars.categories.size(); ++i) {
            const int v = b < m_bars.values.size() ? m_bars.values[b].value(i) : 0;
            if (set->at(i) != v)
                set->replace(i, v);
            const bool marked = i == m_bars.marked;
            if (set->isBarSelected(i) != marked)
                set->setBarSelected(i, marked);
        }
    }
    if (m_lineSeries) {
        QList<QPointF> points;
        for (int i = 0; i < m_bars.categories.size() && i < m_bars.line.size(); ++i)
            points.append(QPointF(i, double(m_bars.line[i])));
        if (points != m_lineSeries->points())
            m_lineSeries->replace(points);
    }
    refreshAxes();
}

void BandBarChart::refreshAxes()
{
    int most = 0;
    for (int i = 0; i < m_bars.categories.size(); ++i) {
        int sum = 0;
        for (const QVector<int>& band : std::as_const(m_bars.values))
            sum += band.value(i);
        most = std::max(most, sum);
    }
    // Round ticks (0, 10, 20 …), not a fifth of whatever the largest bar is; an axis is laid out again only
    // when its top changes.
    auto setTop = [](QValueAxis* axis, double top) {
        if (axis->min() == 0 && axis->max() >= top && axis->max() <= 2 * top + 10)
            return;
        axis->setRange(0, top);
        axis->applyNiceNumbers();
    };
    setTop(m_axisY, axisTop(most));
    if (m_axisLine) {
        qint64 top = 0;
        for (qint64 v : std::as_const(m_bars.line))
            top = std::max(top, v);
        setTop(m_axisLine, axisTop(double(top)));
    }
    const bool legend = m_withLine || m_bars.bands.size() > 1;
    if (chart()->legend()->isVisible() != legend)
        chart()->legend()->setVisible(legend);
}
