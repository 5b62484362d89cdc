#pragma once

#include "station/StationTexts.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class StationClient;
class StationContactsModel;

// The non-modal "Station" window, read from the top: the connection state, every position's contacts as they
// arrive (the newest kept in view), the per-band summary at the height of its rows, and the chat with the
// line to send.
class StationWindow : public QWidget
{
    Q_OBJECT
public:
    StationWindow(StationClient& client, const StationTexts& texts, QWidget* parent = nullptr);

    QTableView* contactsView() const { return m_contacts; }
    // The interface language changed: every caption follows.
    void setTexts(const StationTexts& texts);

private:
    void buildTables();
    void showSummary();
    void showState();
    void fitSummary();
    void fitContactColumns();
    void appendChat(const QDateTime& utc, const QString& position, const QString& text);
    void send();

    StationClient& m_client;
    StationTexts m_texts;
    QLabel* m_state;
    QTableView* m_contacts;
    StationContactsModel* m_model;
    QTableWidget* m_summary;
    QPlainTextEdit* m_chat;
    QLineEdit* m_line;
    QPushButton* m_send;
    bool m_summaryPending = false;
    bool m_followNewest = true;
};
