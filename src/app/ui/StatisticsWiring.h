#pragma once

#include "i18n/Languages.h"
#include "stats/StatisticsTexts.h"
#include "stats/ui/StatisticsWindow.h"

#include <QObject>
#include <QPointer>
#include <memory>

class ContestStatistics;
class QAction;
class QLabel;
class QTimer;
class TForm1;

// The statistics in the main window: the figures kept up to date with the log (every road a contact takes
// changes the rows, so the rows' signals are heard, and the work is done once before the next frame), the
// rate line and the "new square" hint in the corner of the tabs, the Log menu's item opening the statistics
// window, and the antenna's heading for its rose.
class StatisticsWiring : public QObject
{
    Q_OBJECT
public:
    explicit StatisticsWiring(TForm1& window);
    ~StatisticsWiring() override;

    void setLanguage(Language language);

    const ContestStatistics& statistics() const { return *m_stats; }
    // The window once it has been opened (null before).
    StatisticsWindow* window() const { return m_window; }
    QAction* menuItem() const { return m_item; }
    // The Export menu's check item: the statistics after the HTML log's table (kept in stats.ini).
    QAction* htmlItem() const { return m_htmlItem; }
    // The lines the HTML log carries after its table: the statistics when the item is checked, none otherwise.
    QStringList htmlAppendix();
    QLabel* rateLine() const { return m_rateLine; }
    QLabel* newSquare() const { return m_newSquare; }

    // The menu item's handler.
    void Statistics1Click();
    // Works out what changed now instead of before the next frame (a caller that reads the figures at once).
    void refreshNow();

private:
    void buildControls();
    void logChanged();
    void refreshTyped();
    void refreshAntenna();
    void showRate();
    void storeHtmlChoice(bool on);
    QString settingsPath() const;

    TForm1& w;
    std::unique_ptr<ContestStatistics> m_stats;
    QPointer<StatisticsWindow> m_window;
    StatisticsTexts m_texts;
    Language m_language = Language::None;
    bool m_queued = false;
    QTimer* m_clock = nullptr; // the rate moves on with the time, with or without contacts
    QAction* m_item = nullptr;
    QAction* m_htmlItem = nullptr;
    QLabel* m_rateLine = nullptr;
    QLabel* m_newSquare = nullptr;
};

// Builds the statistics into the main window once the log is open.
StatisticsWiring* AttachStatistics(TForm1& window);
// The statistics lines for the HTML log (none when the option is off or the statistics are not built yet).
QStringList HtmlStatisticsAppendix(TForm1& window);
