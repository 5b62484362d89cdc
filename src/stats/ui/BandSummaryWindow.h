#pragma once

#include "i18n/Languages.h"
#include "stats/BandSummary.h"

#include <QWidget>

class QTableWidget;

// The contest's summary as a window of its own (not modal, it stays open beside the log): a line per band
// (contacts, points, ODX) and the total under them. It shows the figures it is given.
class BandSummaryWindow : public QWidget
{
    Q_OBJECT
public:
    explicit BandSummaryWindow(QWidget* parent = nullptr);

    void applyLanguage(Language language);
    void showSummary(const BandSummary& summary);
    QTableWidget& table() { return *m_table; }
    // As tall as its lines, before it is first shown.
    void fitToLines();

private:
    void setLine(int row, const BandSummaryLine& line, const QString& band, bool bold);

    Language m_language = Language::None;
    QTableWidget* m_table = nullptr;
    BandSummary m_shown{QVector<BandLog>()};
};
