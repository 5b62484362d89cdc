#include "station/ui/StationControl.h"

#include "storage/SecretFile.h"

#include "platform/Platform.h"
#include "platform/ui/StripPiece.h"
#include "platform/ui/ToolWindowShow.h"
#include "station/StationRestore.h"
#include "station/ui/StationDialog.h"
#include "station/ui/StationWindow.h"
#include "storage/OperationError.h"

#include <QAction>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>

StationControl::StationControl(Hooks hooks, QWidget* window, QMenu* logMenu, QAction* before, QWidget* stripParent,
                               const QRect& statePlace, const QRect& workedPlace, QLineEdit* callsign)
    : QObject(window), m_hooks(std::move(hooks)), m_owners(m_hooks.programFolder), m_window(window),
      m_callsign(callsign)
{
    setObjectName(QStringLiteral("StationControl"));
    if (m_hooks.logPath && !m_hooks.log.owner)
        m_hooks.log.owner = [this] { return m_owners.tokenFor(m_hooks.logPath()); };
    m_client.setLogSource(m_hooks.log);
    if (Platform* platform = m_hooks.platform)
        m_client.setClock([platform] { return platform->nowUtc(); });
    m_windowItem = new QAction(logMenu);
    m_windowItem->setObjectName(QStringLiteral("Station1"));
    m_settingsItem = new QAction(logMenu);
    m_settingsItem->setObjectName(QStringLiteral("StationNetwork1"));
    logMenu->insertAction(before, m_windowItem);
    logMenu->insertAction(before, m_settingsItem);
    connect(m_windowItem, &QAction::triggered, this, &StationControl::showWindow);
    connect(m_settingsItem, &QAction::triggered, this, &StationControl::showSettings);
    // The captions follow the language whenever the menu opens.
    connect(logMenu, &QMenu::aboutToShow, this, &StationControl::applyLanguage);

    m_state = new StripPiece(stripParent);
    m_state->setObjectName(QStringLiteral("StationState"));
    m_state->setGeometry(statePlace);
    m_state->setTextFormat(Qt::PlainText);
    m_worked = new StripPiece(stripParent);
    m_worked->setObjectName(QStringLiteral("StationWorkedOn"));
    m_worked->setGeometry(workedPlace);
    m_worked->setTextFormat(Qt::PlainText);
    for (StripPiece* label : {m_state, m_worked}) {
        QFont font = label->font();
        font.setPixelSize(statePlace.height() - 2);
        label->setFont(font);
        label->setSmallestPixels(font.pixelSize() - 2);
    }
    connect(&m_client, &StationClient::stateChanged, this, &StationControl::showState);
    connect(&m_client, &StationClient::stateChanged, this, &StationControl::showWorkedOn);
    connect(&m_client, &StationClient::problem, this, &StationControl::say);
    connect(&m_client, &StationClient::leftContest, this, [this](const QString& logContest) {
        say(m_texts.leftContest.arg(logContest, m_client.contest()));
    });
    connect(&m_client, &StationClient::nameTaken, this,
            [this](const QString& position) { say(m_texts.nameTaken.arg(position)); });
    connect(&m_client, &StationClient::otherPositionJoined, this,
            [this](const QString& position) { say(m_texts.otherPosition.arg(position)); });
    // Chat that comes while the window is not in view is marked in the strip until the window is shown.
    connect(&m_client, &StationClient::chatReceived, this, [this] {
        if (m_stationWindow && m_stationWindow->isVisible() && !m_stationWindow->isMinimized())
            return;
        ++m_unreadChat;
        showState();
    });
    if (m_callsign)
        connect(m_callsign, &QLineEdit::textChanged, this, &StationControl::showWorkedOn);
    applyLanguage(); // shows the state and the strip too
}

StationControl::~StationControl() = default;

void StationControl::say(const QString& text)
{
    // Said once, in a box that does not stand in the way of logging.
    auto* box = new QMessageBox(QMessageBox::Warning, m_texts.dialogTitle, text, QMessageBox::Ok, m_window);
    box->setObjectName(QStringLiteral("StationProblem"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void StationControl::setFitted(QLabel* label, const QString& text)
{
    // The strip is narrow: the piece cuts what does not fit with "…", the whole text in the tool tip.
    label->setText(text);
    label->setToolTip(text);
}

void StationControl::applyLanguage()
{
    // Without a language hook the captions are English.
    setLanguage(m_hooks.language ? m_hooks.language() : Language::English);
}

void StationControl::setLanguage(Language language)
{
    m_texts = StationTextsFor(language);
    m_windowItem->setText(m_texts.windowItem);
    m_settingsItem->setText(m_texts.settingsItem);
    if (m_stationWindow)
        m_stationWindow->setTexts(m_texts);
    showState();
    showWorkedOn();
}

void StationControl::startFromSettings()
{
    // The broker's password is in it: a copy others can read is made owner-only, and that is said once.
    if (RestrictToOwner(StationSettingsPath(m_hooks.programFolder)) && !m_permissionsSaid && m_hooks.platform) {
        m_permissionsSaid = true;
        m_hooks.platform->messageBox(m_window, m_texts.windowTitle, m_texts.permissionsFixed, Platform::Icon::Information,
                                     Platform::Ok);
    }
    const StationSettings settings = ReadStationSettings(StationSettingsPath(m_hooks.programFolder));
    if (settings.enabled)
        m_client.start(settings);
    else
        m_client.stop();
}

void StationControl::showState()
{
    const QString state = m_client.stateText(m_texts);
    if (m_unreadChat > 0) {
        // The mark comes first, so that eliding the line never hides it.
        m_state->setText(m_texts.chatUnread.arg(m_unreadChat) + QStringLiteral(" | ") + state);
        m_state->setToolTip(m_texts.chatUnreadTip.arg(m_unreadChat) + QLatin1Char('\n') + state);
    } else {
        setFitted(m_state, state);
    }
    const bool left = m_client.state() == StationClient::State::Left;
    m_state->setVisible(m_client.running() || left || m_unreadChat > 0);
    // With the network off, only the settings item is there.
    m_windowItem->setVisible(m_client.running());
}

void StationControl::showWorkedOn()
{
    // Without a callsign field or a running client the list is empty, which clears and hides the
    // label below.
    const QStringList bands = m_callsign && m_client.running()
                                  ? m_client.contacts().bandsWorked(m_callsign->text(), m_client.band())
                                  : QStringList();
    setFitted(m_worked, bands.isEmpty() ? QString() : m_texts.workedOn.arg(bands.join(QStringLiteral(", "))));
    m_worked->setVisible(!bands.isEmpty());
}

void StationControl::showWindow()
{
    applyLanguage();
    if (!m_stationWindow)
        m_stationWindow = new StationWindow(m_client, m_texts, m_window);
    ShowWithoutTakingFocus(*m_stationWindow);
    m_unreadChat = 0;
    showState();
}

void StationControl::showSettings()
{
    applyLanguage();
    const QString path = StationSettingsPath(m_hooks.programFolder);
    StationDialog dialog(m_texts, ReadStationSettings(path), m_window);
    // A restore runs while the settings dialog is still open and takes its data from the client,
    // not from what is typed in the dialog. Capturing the local dialog by reference holds because
    // the connection ends with it.
    connect(&dialog, &StationDialog::restoreAsked, this, [this, &dialog] { restore(&dialog); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        // The dialog is only hidden after exec, so its fields can still be read. If writing fails,
        // the client goes on as it was.
        WriteStationSettings(path, dialog.settings());
    } catch (const OperationError& e) {
        QMessageBox::critical(m_window, m_texts.dialogTitle, e.message());
        return;
    }
    startFromSettings();
}

void StationControl::restore(QWidget* dialogParent)
{
    // Every position heard of: one whose settings copy is missing or was refused is restored over the
    // settings in force.
    const QStringList positions = m_client.contacts().positions();
    if (positions.isEmpty()) {
        if (m_hooks.platform)
            m_hooks.platform->messageBox(dialogParent, m_texts.restore, m_texts.restoreNone, Platform::Icon::Information,
                                         Platform::Ok);
        return;
    }
    bool chosen = false;
    const QString position =
        QInputDialog::getItem(dialogParent, m_texts.restore, m_texts.restoreChoose, positions, 0, false, &chosen);
    if (!chosen || !m_hooks.platform)
        return;
    Platform::FileDialog save;
    save.title = m_texts.restore;
    save.directory = m_hooks.programFolder;
    save.fileName = position + QStringLiteral(".log");
    save.filter = QStringLiteral("LOG files (.log)|*.log|All files |*.*");
    save.defaultSuffix = QStringLiteral("log");
    const QString path = m_hooks.platform->getSaveFileName(dialogParent, save);
    if (path.isEmpty())
        return;
    QStringList refused;
    try {
        refused = WriteRestoredLog(path, m_client.contacts().settings().value(position),
                                   m_client.contacts().contactsOf(position),
                                   m_hooks.log.settingsLines ? m_hooks.log.settingsLines() : QStringList());
    } catch (const OperationError& e) {
        m_hooks.platform->showError(dialogParent, e.message());
        return;
    }
    if (!refused.isEmpty())
        m_hooks.platform->messageBox(dialogParent, m_texts.restore,
                                     m_texts.restoreRefused.arg(refused.join(QLatin1Char('\n'))),
                                     Platform::Icon::Warning, Platform::Ok);
    if (m_hooks.openLog)
        m_hooks.openLog(path);
}
