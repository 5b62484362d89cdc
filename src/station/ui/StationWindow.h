#pragma once

#include "station/StationTexts.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QTableWidget;
class StationClient;

// The non-modal "Station" window: every position's contacts as they arrive, the per-band summary and the
// chat line.
class StationWindow : public QWidget
{
    Q_OBJECT
public:
    StationWindow(StationClient& client, const StationTexts& texts, QWidget* parent = nullptr);

    QTableView* contactsView() const { return m_contacts; }

private:
    void showSummary();
    void send();

    StationClient& m_client;
    const StationTexts m_texts;
    QTableView* m_contacts;
    QTableWidget* m_summary;
    QPlainTextEdit* m_chat;
    QLineEdit* m_line;
    bool m_summaryPending = false;
};
