#pragma once

#include <QList>
#include <QObject>

#include <functional>

class ClusterSession;
class IniStore;
class LogRows;
class MessageTable;
class Platform;
class QAction;
class QPushButton;
class QWidget;
class SpotGrid;

// The main window's DX-cluster controls bound to the session (ConectareDXCClick, DeconectareDXCClick,
// DXCClick): the menu items, the node items and the lamp follow the connection; the boxes of a refused or
// lost connection are shown over the window.
class ClusterControls : public QObject
{
public:
    struct Controls
    {
        QAction* connectItem = nullptr;    // ConectareDXC
        QAction* disconnectItem = nullptr; // DeconectareDXC
        QList<QAction*> nodeItems;         // Nod1 … Nod6
        QAction* announceItem = nullptr;   // TrimiteSpot
        QPushButton* lamp = nullptr;       // DXC
        QPushButton* spotButton = nullptr; // SendSpot
        SpotGrid* spots = nullptr;         // Spot
    };

    ClusterControls(ClusterSession& session, Platform& platform, const MessageTable& messages, Controls controls,
                    QWidget* window);

    void connectToNode();
    void disconnectFromNode();
    // The DXC button: connects when not connected, disconnects otherwise.
    void toggle();
    // The spot announcement of the log's last contact (TrimiteSpotClick), the radio's frequency prefilled
    // when known (kHz, -1 when not); true when the spot was sent.
    bool announceLastContact(const LogRows& rows, IniStore& settings, qint64 frequencyKhz,
                             const std::function<bool()>& alreadySent);

private:
    void showState(bool connected);

    ClusterSession& m_session;
    Platform& m_platform;
    const MessageTable& m_messages;
    Controls m_controls;
    QWidget* m_window;
};
