/*
 * Ties the cluster session to the widgets of the main window: session signals come in as state
 * changes, message boxes and spot lines, and user commands go out as connect, disconnect and
 * announce calls. showState() is the single place that switches the items, and toggle() reads its
 * result back from the connect item. Received spot lines go straight to the grid without passing
 * through this class.
 */
#include "cluster/ui/ClusterControls.h"

#include "cluster/ClusterSession.h"
#include "cluster/ui/SpotGrid.h"
#include "cluster/ui/TForm3.h"
#include "log/LogRows.h"
#include "i18n/Languages.h"
#include "platform/Platform.h"
#include "platform/ui/LampGlyph.h"

#include <QAction>
#include <QWidget>

ClusterControls::ClusterControls(ClusterSession& session, Platform& platform, const MessageTable& messages,
                                 Controls controls, QWidget* window)
    : QObject(window), m_session(session), m_platform(platform), m_messages(messages),
      m_controls(std::move(controls)), m_window(window)
{
    connect(&m_session, &ClusterSession::stateShown, this, &ClusterControls::showState);
    connect(&m_session, &ClusterSession::connectionLost, this, [this] {
        m_platform.messageBox(m_window, m_window->windowTitle(), m_messages[MsgClusterDisconnected],
                              Platform::Icon::Warning, Platform::Ok);
    });
    connect(&m_session, &ClusterSession::connectFailed, this, [this](const QString& text) {
        m_platform.messageBox(m_window, m_window->windowTitle(), text, Platform::Icon::Error, Platform::Ok);
    });
    // The grid itself is the receiver here, so the batch arrives whole and costs one model change.
    connect(&m_session, &ClusterSession::spotLinesReceived, m_controls.spots, &SpotGrid::appendSpotRows);
}

void ClusterControls::showState(bool connected)
{
    m_controls.connectItem->setEnabled(!connected);
    m_controls.disconnectItem->setEnabled(connected);
    for (QAction* node : m_controls.nodeItems)
        node->setEnabled(!connected);
    m_controls.announceItem->setEnabled(connected);
    m_controls.spotButton->setEnabled(connected);
    SetLampGlyph(m_controls.lamp, connected);
}

void ClusterControls::connectToNode()
{
    switch (m_session.checkConnect()) {
    case ClusterSession::ConnectCheck::Busy:
        return;
    case ClusterSession::ConnectCheck::NoInternet:
        m_platform.messageBox(m_window, m_window->windowTitle(), m_messages[MsgNoInternet], Platform::Icon::Warning,
                              Platform::Ok);
        return;
    case ClusterSession::ConnectCheck::Ready:
        break;
    }
    // Clearing waits until the check has returned Ready, so a refused attempt leaves the earlier
    // spots on screen.
    m_controls.spots->ClearSpot();
    m_session.connectToNode();
}

void ClusterControls::disconnectFromNode()
{
    m_session.disconnectFromNode();
}

void ClusterControls::toggle()
{
    // The connect item's enabled state serves as the connection flag, so code that enables or
    // disables it elsewhere would change what this button does.
    if (m_controls.connectItem->isEnabled())
        connectToNode();
    else
        disconnectFromNode();
}

bool ClusterControls::announceLastContact(const LogRows& rows, IniStore& settings, qint64 frequencyKhz,
                                          const std::function<bool()>& alreadySent)
{
    if (rows.rowCount() == 2 && rows.isEmptyLog(LogRows::ColNr))
        return false;
    if (!m_session.isConnected()) {
        m_platform.messageBox(m_window, m_window->windowTitle(), m_messages[MsgSpotNotConnected],
                              Platform::Icon::Warning, Platform::Ok);
        return false;
    }
    // Row numbers start at 0 with the last row at rowCount() - 1, so a log of 5 rows is read at
    // row 4.
    const int last = rows.rowCount() - 1;
    TForm3 dialog(settings, m_platform, m_messages, *m_session.client(), alreadySent,
                  rows.cell(last, LogRows::ColCall), rows.cell(last, LogRows::ColLocator), m_window);
    // Zero counts as a known frequency and is shown as "0"; for a negative value the field stays
    // empty, as the constructor left it.
    if (frequencyKhz >= 0)
        dialog.setFrequencyText(QString::number(frequencyKhz));
    dialog.exec();
    return dialog.sent();
}
