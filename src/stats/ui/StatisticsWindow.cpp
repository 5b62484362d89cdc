#include "stats/ui/StatisticsWindow.h"

#include "platform/Platform.h"
#include "stats/ContestStatistics.h"
#include "stats/ui/BandBarChart.h"
#include "stats/ui/RoseView.h"
#include "stats/ui/SquareGridView.h"
#include "storage/IniStore.h"

#include <QBuffer>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSet>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("Statistics");

QString hourText(qint64 utcSeconds, const char* format)
{
    return QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC).toString(QString::fromLatin1(format));
}

// The bars' labels: the UTC hour ("14"), with the stage in front when there are two ("S2 14h"); a label met
// before (a stage longer than a day) takes the day too, since the chart's categories must differ.
QStringList hourLabels(const QVector<HourSlot>& bars, const StatisticsTexts& t)
{
    const bool stages = !bars.isEmpty() && std::any_of(bars.cbegin(), bars.cend(), [](const HourSlot& s) {
        return s.stage > 0;
    });
    QStringList out;
    QSet<QString> seen;
    for (int i = 0; i < bars.size(); ++i) {
        const QString hour = hourText(bars[i].start, "HH");
        QString label = stages ? t.stageHour.arg(bars[i].stage + 1).arg(hour) : hour;
        if (seen.contains(label))
            label = hourText(bars[i].start, "dd.") + label;
        if (seen.contains(label))
            label += QStringLiteral(" #%1").arg(i + 1);
        seen.insert(label);
        out.append(label);
    }
    return out;
}

QLabel* figureLabel(QWidget* parent, const QString& name, QVBoxLayout* layout)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    layout->addWidget(label);
    return label;
}

} // namespace

StatisticsWindow::StatisticsWindow(const QString& programFolder, Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_platform(platform),
      m_programFolder(programFolder),
      m_settingsPath(QDir(programFolder).filePath(QString::fromLatin1(kStatisticsSettingsFile))),
      m_texts(StatisticsTextsFor(Language::None))
{
    setObjectName(QStringLiteral("Statistics"));
    m_charts = new QWidget(this);
    m_charts->setObjectName(QStringLiteral("StatisticsCharts"));
    m_charts->setAutoFillBackground(true);
    m_charts->setBackgroundRole(QPalette::Base);
    auto* grid = new QGridLayout(m_charts);
    grid->setContentsMargins(4, 4, 4, 4);
    auto* figures = new QWidget(m_charts);
    buildFigures(figures);
    m_hours = new BandBarChart(QStringLiteral("StatisticsHours"), true, m_charts);
    m_rose = new RoseView(m_charts);
    m_distances = new BandBarChart(QStringLiteral("StatisticsDistances"), false, m_charts);
    m_squares = new SquareGridView(m_charts);
    grid->addWidget(figures, 0, 0);
    grid->addWidget(m_hours, 0, 1, 1, 2);
    grid->addWidget(m_rose, 1, 0);
    grid->addWidget(m_distances, 1, 1);
    grid->addWidget(m_squares, 1, 2);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 3);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatisticsStatus"));
    m_png = new QPushButton(this);
    m_png->setObjectName(QStringLiteral("ExportPng"));
    m_svg = new QPushButton(this);
    m_svg->setObjectName(QStringLiteral("ExportSvg"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(m_png);
    bottom->addWidget(m_svg);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 4);
    layout->addWidget(m_charts, 1);
    layout->addLayout(bottom);

    connect(m_squares, &SquareGridView::hovered, this, &StatisticsWindow::hovered);
    connect(m_band, &QComboBox::currentIndexChanged, this, &StatisticsWindow::refreshRoseAndSquares);
    connect(m_roseMode, &QComboBox::currentIndexChanged, this, &StatisticsWindow::refreshRoseAndSquares);
    connect(m_png, &QPushButton::clicked, this, &StatisticsWindow::ExportPngClick);
    connect(m_svg, &QPushButton::clicked, this, &StatisticsWindow::ExportSvgClick);
    applyLanguage(Language::None);
    resize(1000, 680);
}

void StatisticsWindow::buildFigures(QWidget* parent)
{
    auto* column = new QVBoxLayout(parent);
    column->setContentsMargins(4, 4, 4, 4);
    m_rateTitle = figureLabel(parent, QStringLiteral("RateTitle"), column);
    QFont bold = m_rateTitle->font();
    bold.setBold(true);
    m_rateTitle->setFont(bold);
    m_last10 = figureLabel(parent, QStringLiteral("RateLast10"), column);
    m_last60 = figureLabel(parent, QStringLiteral("RateLast60"), column);
    m_best60 = figureLabel(parent, QStringLiteral("RateBest60"), column);
    column->addSpacing(6);
    m_totals = figureLabel(parent, QStringLiteral("Totals"), column);
    m_outside = figureLabel(parent, QStringLiteral("OutsideStages"), column);
    m_odx = figureLabel(parent, QStringLiteral("Odx"), column);
    m_average = figureLabel(parent, QStringLiteral("AverageKm"), column);
    m_squaresFields = figureLabel(parent, QStringLiteral("SquaresFields"), column);
    column->addSpacing(6);
    m_band = new QComboBox(parent);
    m_band->setObjectName(QStringLiteral("StatisticsBand"));
    m_band->setVisible(false);
    column->addWidget(m_band);
    m_roseMode = new QComboBox(parent);
    m_roseMode->setObjectName(QStringLiteral("RoseMode"));
    m_roseMode->addItems({QString(), QString()});
    column->addWidget(m_roseMode);
    column->addStretch(1);
    for (QLabel* l : parent->findChildren<QLabel*>())
        l->setWordWrap(true);
}

void StatisticsWindow::applyLanguage(Language language)
{
    m_texts = StatisticsTextsFor(language);
    showTexts();
    if (m_stats)
        refresh();
}

void StatisticsWindow::showTexts()
{
    setWindowTitle(m_texts.title);
    m_rateTitle->setText(m_texts.rateTitle);
    m_roseMode->setItemText(0, m_texts.roseByContacts);
    m_roseMode->setItemText(1, m_texts.roseByPoints);
    m_hours->setTexts(m_texts.hoursTitle, m_texts.contactsSeries, m_texts.pointsSeries);
    m_distances->setTexts(m_texts.distancesTitle, m_texts.contactsSeries, QString());
    m_rose->setTexts(m_texts.roseTitle, m_texts.compass.split(QLatin1Char(',')));
    m_squares->setTexts(m_texts.squaresTitle, m_texts.squareWith, m_texts.squareEmpty);
    m_png->setText(m_texts.exportPng);
    m_svg->setText(m_texts.exportSvg);
    m_status->setText(m_texts.squareHint);
}

void StatisticsWindow::showFigures(const ContestStatistics& stats, qint64 nowUtc)
{
    m_stats = &stats;
    m_now = nowUtc;
    refresh();
}

void StatisticsWindow::setAntenna(std::optional<double> azimuth)
{
    m_antenna = azimuth;
    m_rose->setAntenna(azimuth, azimuth ? m_texts.antenna.arg(qRound(*azimuth)) : QString());
}

void StatisticsWindow::refresh()
{
    // The band box lists the bands when there are several (the squares and the rose show one at a time).
    QStringList bands;
    for (int b = 0; b < m_stats->bandCount(); ++b)
        bands << m_stats->bandLabel(b);
    QStringList listed;
    for (int i = 0; i < m_band->count(); ++i)
        listed << m_band->itemText(i);
    if (listed != bands) {
        const QSignalBlocker block(m_band);
        m_band->clear();
        m_band->addItems(bands);
    }
    m_band->setVisible(bands.size() > 1);
    refreshFigures();
    refreshHours();
    refreshDistances();
    refreshRoseAndSquares();
    setAntenna(m_antenna);
}

void StatisticsWindow::refreshFigures()
{
    const ContestStatistics& s = *m_stats;
    const RateFigures rate = s.rate(m_now);
    m_last10->setText(m_texts.last10.arg(rate.last10).arg(rate.perHour10()));
    m_last60->setText(m_texts.last60.arg(rate.last60));
    m_best60->setText(m_texts.best60.arg(rate.best60).arg(rate.best60 > 0 ? hourText(rate.best60Start, "HH:mm")
                                                                          : QStringLiteral("-")));
    m_totals->setText(m_texts.contacts.arg(s.contacts()).arg(s.points()));
    m_outside->setText(m_texts.outside.arg(s.outsideStages()));
    m_outside->setVisible(!s.setup().stages.isEmpty());
    const auto odx = s.odx();
    m_odx->setText(odx ? m_texts.odx.arg(odx->call, odx->locator).arg(odx->km) : m_texts.noOdx);
    m_average->setText(m_texts.averageKm.arg(qRound(s.averageKm())));
    m_squaresFields->setText(m_texts.squaresFields.arg(s.squareCount()).arg(s.fieldCount()));
}

void StatisticsWindow::refreshHours()
{
    const ContestStatistics& s = *m_stats;
    const QVector<HourSlot> bars = s.hourSlots();
    BandBarChart::Bars b;
    b.categories = hourLabels(bars, m_texts);
    for (int band = 0; band < s.bandCount(); ++band) {
        b.bands << s.bandLabel(band);
        QVector<int> counts;
        for (const HourFigure& h : s.hours(band))
            counts << h.contacts;
        b.values << counts;
    }
    // The points' line runs as far as the hours begun (or worked, for a log typed in later): the hours to
    // come have no points yet, not none.
    const QVector<HourFigure> all = s.hours();
    int shown = 0;
    for (int i = 0; i < bars.size(); ++i)
        if (bars[i].start <= m_now || all[i].contacts > 0)
            shown = i + 1;
    for (int i = 0; i < shown; ++i)
        b.line << all[i].points;
    b.marked = s.slotAt(m_now);
    m_hours->setBars(b);
}

void StatisticsWindow::refreshDistances()
{
    const ContestStatistics& s = *m_stats;
    BandBarChart::Bars b;
    const int n = s.distanceBins().size();
    for (int i = 0; i < n; ++i)
        b.categories << QString::number(i * 100);
    for (int band = 0; band < s.bandCount(); ++band) {
        b.bands << s.bandLabel(band);
        b.values << s.distanceBins(band);
    }
    m_distances->setBars(b);
}

int StatisticsWindow::chosenBand() const
{
    return m_stats && m_stats->bandCount() > 1 ? std::max(0, m_band->currentIndex()) : -1;
}

void StatisticsWindow::refreshRoseAndSquares()
{
    if (!m_stats)
        return;
    const int band = chosenBand();
    m_rose->setRose(m_stats->rose(band), m_roseMode->currentIndex() == 1);
    const ContestStatistics* stats = m_stats;
    m_squares->setSquares(stats->setup().ownLocator, stats->squareCounts(band),
                          [stats, band](const QString& square) { return stats->squareStations(band, square); });
}

void StatisticsWindow::hovered(const QString& text)
{
    m_status->setText(text.isEmpty() ? m_texts.squareHint : text);
}

QImage StatisticsWindow::renderCharts()
{
    QImage image(m_charts->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    m_charts->render(&p);
    return image;
}

bool StatisticsWindow::exportCharts(const QString& path)
{
    QByteArray bytes;
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QBuffer buffer(&bytes);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(m_charts->size());
        svg.setViewBox(QRect(QPoint(0, 0), m_charts->size()));
        svg.setTitle(m_texts.title);
        QPainter p(&svg);
        m_charts->render(&p);
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!renderCharts().save(&buffer, "PNG"))
            return false;
    }
    // Written whole or not at all: a failed write leaves no half file behind.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void StatisticsWindow::exportAs(const QString& suffix, const QString& filter)
{
    Platform::FileDialog dialog;
    dialog.title = m_texts.exportTitle;
    dialog.directory = m_programFolder;
    dialog.fileName = QStringLiteral("statistics.") + suffix;
    dialog.filter = filter;
    dialog.defaultSuffix = suffix;
    const QString path = m_platform.getSaveFileName(this, dialog);
    if (path.isEmpty())
        return;
    if (!exportCharts(path))
        m_platform.showError(this, m_texts.exportFailed.arg(QDir::toNativeSeparators(path)));
}

void StatisticsWindow::ExportPngClick()
{
    exportAs(QStringLiteral("png"), QStringLiteral("PNG images (.png)|*.png|All files |*.*"));
}

void StatisticsWindow::ExportSvgClick()
{
    exportAs(QStringLiteral("svg"), QStringLiteral("SVG drawings (.svg)|*.svg|All files |*.*"));
}

void StatisticsWindow::showAndRaise()
{
    if (!m_placed) {
        restorePlace();
        m_placed = true;
    }
    show();
    raise();
    activateWindow();
}

void StatisticsWindow::restorePlace()
{
    const IniStore ini(m_settingsPath);
    const int width = ini.readInteger(kSection, QStringLiteral("Width"), 0);
    const int height = ini.readInteger(kSection, QStringLiteral("Height"), 0);
    // No place kept yet, or one too small to show the charts: the default size stays.
    if (width < minimumSizeHint().width() || height < minimumSizeHint().height())
        return;
    const QPoint place(ini.readInteger(kSection, QStringLiteral("Left"), 0),
                       ini.readInteger(kSection, QStringLiteral("Top"), 0));
    resize(width, height);
    // A place on a screen that is no longer there is left to the window system.
    if (QGuiApplication::screenAt(place + QPoint(20, 20)))
        move(place);
}

void StatisticsWindow::savePlace() const
{
    try {
        IniStore ini(m_settingsPath);
        IniStore::Batch batch(ini);
        ini.writeInteger(kSection, QStringLiteral("Left"), x());
        ini.writeInteger(kSection, QStringLiteral("Top"), y());
        ini.writeInteger(kSection, QStringLiteral("Width"), width());
        ini.writeInteger(kSection, QStringLiteral("Height"), height());
        batch.commit();
    } catch (...) {
        // A folder that cannot be written costs the window its place, nothing more.
    }
}

void StatisticsWindow::hideEvent(QHideEvent* event)
{
    savePlace();
    QWidget::hideEvent(event);
}
