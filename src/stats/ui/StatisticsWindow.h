#pragma once

#include "i18n/Languages.h"
#include "stats/StatisticsTexts.h"

#include <QImage>
#include <QWidget>
#include <optional>

class BandBarChart;
class ContestStatistics;
class Platform;
class QComboBox;
class QLabel;
class QPushButton;
class RoseView;
class SquareGridView;

// The statistics window (not modal): the rate and the totals, contacts and points per hour over the stages,
// the direction rose with the antenna's heading, the distances per 100 km and the worked squares around the
// own square. It shows the figures it is handed and keeps its size and place in "stats.ini" beside the
// program. The charts are saved as PNG or SVG.
class StatisticsWindow : public QWidget
{
    Q_OBJECT
public:
    StatisticsWindow(const QString& programFolder, Platform& platform, QWidget* parent = nullptr);

    void applyLanguage(Language language);
    const StatisticsTexts& texts() const { return m_texts; }

    // Shows the figures of `stats` as they stand at `nowUtc` (UTC seconds); `stats` must outlive the window
    // or the next call, since the band and rose choices read it again.
    void showFigures(const ContestStatistics& stats, qint64 nowUtc);
    // The antenna's azimuth while a rotator is connected, none otherwise.
    void setAntenna(std::optional<double> azimuth);

    // Shows the window where it was last, or raises it when it is open.
    void showAndRaise();

    // The figures and charts as they are drawn now.
    QImage renderCharts();
    // Writes them to `path` as SVG when it ends in ".svg", as PNG otherwise; the file is whole or not there.
    bool exportCharts(const QString& path);
    // The buttons' handlers: ask for a file, write it, tell a failure.
    void ExportPngClick();
    void ExportSvgClick();

    BandBarChart& hoursChart() { return *m_hours; }
    BandBarChart& distanceChart() { return *m_distances; }
    RoseView& rose() { return *m_rose; }
    SquareGridView& squares() { return *m_squares; }
    QLabel& statusLine() { return *m_status; }
    QString settingsPath() const { return m_settingsPath; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void buildFigures(QWidget* parent);
    void showTexts();
    void refresh();
    void refreshFigures();
    void refreshHours();
    void refreshDistances();
    void refreshRoseAndSquares();
    void exportAs(const QString& suffix, const QString& filter);
    void hovered(const QString& text);
    void restorePlace();
    void savePlace() const;
    int chosenBand() const;

    Platform& m_platform;
    QString m_programFolder;
    QString m_settingsPath;
    StatisticsTexts m_texts;
    const ContestStatistics* m_stats = nullptr;
    qint64 m_now = 0;
    std::optional<double> m_antenna;
    bool m_placed = false;

    QWidget* m_charts = nullptr;
    BandBarChart* m_hours = nullptr;
    BandBarChart* m_distances = nullptr;
    RoseView* m_rose = nullptr;
    SquareGridView* m_squares = nullptr;
    QComboBox* m_band = nullptr;
    QComboBox* m_roseMode = nullptr;
    QLabel* m_rateTitle = nullptr;
    QLabel* m_last10 = nullptr;
    QLabel* m_last60 = nullptr;
    QLabel* m_best60 = nullptr;
    QLabel* m_totals = nullptr;
    QLabel* m_outside = nullptr;
    QLabel* m_odx = nullptr;
    QLabel* m_average = nullptr;
    QLabel* m_squaresFields = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_png = nullptr;
    QPushButton* m_svg = nullptr;
};

inline constexpr const char* kStatisticsSettingsFile = "stats.ini";
