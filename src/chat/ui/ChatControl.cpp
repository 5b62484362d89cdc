#include "chat/ui/ChatControl.h"

#include "chat/ChatFrame.h"
#include "chat/ChatRooms.h"
#include "chat/ChatSkedText.h"
#include "chat/ChatText.h"
#include "chat/ui/ChatDialog.h"
#include "chat/ui/ChatWindow.h"
#include "contest/Locator.h"
#include "log/LogRows.h"
#include "platform/Platform.h"
#include "platform/ui/StripPiece.h"
#include "storage/OperationError.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>

namespace {
constexpr int kMaxSkeds = 1000; // what another position may add to our list
}

ChatControl::ChatControl(Hooks hooks, QWidget* window, QMenu* menu, QAction* before, QWidget* stripParent,
                         const QRect& statePlace, const QRect& linePlace)
    : QObject(window), m_hooks(std::move(hooks)), m_window(window)
{
    setObjectName(QStringLiteral("ChatControl"));
    m_windowItem = new QAction(menu);
    m_windowItem->setObjectName(QStringLiteral("KstChat1"));
    m_settingsItem = new QAction(menu);
    m_settingsItem->setObjectName(QStringLiteral("KstChatSettings1"));
    menu->insertAction(before, m_windowItem);
    menu->insertAction(before, m_settingsItem);
    connect(m_windowItem, &QAction::triggered, this, &ChatControl::showWindow);
    connect(m_settingsItem, &QAction::triggered, this, &ChatControl::showSettings);
    connect(menu, &QMenu::aboutToShow, this, &ChatControl::applyLanguage);

    m_state = new StripPiece(stripParent);
    m_state->setObjectName(QStringLiteral("ChatState"));
    m_state->setGeometry(statePlace);
    m_line = new StripPiece(stripParent);
    m_line->setObjectName(QStringLiteral("ChatLastLine"));
    m_line->setGeometry(linePlace);
    for (StripPiece* label : {m_state, m_line}) {
        label->setTextFormat(Qt::PlainText);
        QFont font = label->font();
        font.setPixelSize(statePlace.height() - 2);
        label->setFont(font);
        label->setSmallestPixels(font.pixelSize() - 2);
        label->hide();
    }
    m_client.setClientName(QStringLiteral("Vantrebisko"));
    connect(&m_client, &ChatClient::stateChanged, this, &ChatControl::showState);
    connect(&m_client, &ChatClient::loginRefused, this, &ChatControl::tell);
    connect(&m_client, &ChatClient::messageArrived, this, &ChatControl::messageArrived);
    ChatUsersModel* users = &m_client.users();
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(users, signal, this, &ChatControl::showState);
    connect(users, &QAbstractItemModel::modelReset, this, &ChatControl::showState);
    connect(&m_skeds, &ChatSkedsModel::reminderDue, this, &ChatControl::reminderDue);
    m_reminders.setInterval(5000);
    connect(&m_reminders, &QTimer::timeout, this, &ChatControl::checkReminders);
    m_reminders.start();
    // The marks of a long log are sizeable and only logged-in users are marked: built when the chat starts.
    m_marksStale = true;
    applyLanguage();
}

ChatControl::~ChatControl()
{
    // The program ends with the chat window open: its place is kept as when it is closed.
    if (m_chatWindow && m_chatWindow->isVisible())
        keepPlace(m_chatWindow->geometry());
    // The window's widgets may be gone already: logging out tells nobody.
    m_client.disconnect(this);
    m_client.users().disconnect(this);
    m_client.stop();
}

void ChatControl::setFitted(QLabel* label, const QString& text)
{
    // The strip is narrow: the piece cuts what does not fit with "…", the whole text in the tool tip.
    label->setText(text);
    label->setToolTip(text);
}

void ChatControl::applyLanguage()
{
    setLanguage(m_hooks.language ? m_hooks.language() : Language::English);
}

void ChatControl::setLanguage(Language language)
{
    m_texts = ChatTextsFor(language);
    m_windowItem->setText(m_texts.windowItem);
    m_settingsItem->setText(m_texts.settingsItem);
    m_client.users().setTexts(m_texts.userHeaders, m_texts.otherBand, m_texts.newSquare);
    m_client.messages().setHeaders(m_texts.messageHeaders);
    m_skeds.setTexts(m_texts.skedHeaders, m_texts.skedStates);
    if (m_chatWindow)
        m_chatWindow->setTexts(m_texts);
    showState();
}

void ChatControl::tell(const QString& text)
{
    // Said once, in a box that does not stand in the way of logging.
    auto* box = new QMessageBox(QMessageBox::Warning, m_texts.windowTitle, text, QMessageBox::Ok, m_window);
    box->setObjectName(QStringLiteral("ChatProblem"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

QDateTime ChatControl::now() const
{
    return m_hooks.platform ? m_hooks.platform->nowUtc() : QDateTime::currentDateTimeUtc();
}

void ChatControl::startFromSettings()
{
    const QString path = ChatSettingsPath(m_hooks.programFolder);
    if (RestrictChatSettingsFile(path) && !m_permissionsSaid) {
        m_permissionsSaid = true;
        tell(m_texts.permissionsFixed);
    }
    m_settings = ReadChatSettings(path);
    logIn(m_settings.enabled);
}

int ChatControl::roomFor(const ChatSettings& settings) const
{
    if (settings.room > 0)
        return settings.room;
    return ChatRoomForBand(m_hooks.band ? m_hooks.band() : QString());
}

ChatClient::Login ChatControl::loginFrom(const ChatSettings& s) const
{
    ChatClient::Login login;
    login.host = s.host;
    login.port = s.port;
    login.call = s.call.isEmpty() && m_hooks.ownCall ? m_hooks.ownCall() : s.call;
    login.password = s.password;
    login.room = roomFor(s);
    login.locator = m_hooks.ownLocator ? m_hooks.ownLocator().trimmed().toUpper() : QString();
    login.name = s.name;
    return login;
}

void ChatControl::logIn(bool on)
{
    if (!on) {
        m_client.stop();
        showState();
        return;
    }
    const ChatClient::Login login = loginFrom(m_settings);
    if (CleanChatCall(login.call).isEmpty()) {
        tell(m_texts.noCall);
        return;
    }
    m_client.start(login);
    m_client.setOwnLocator(login.locator);
    if (m_marksStale)
        rebuildMarks(); // the log changed while the chat was off: marked before the first user arrives
}

void ChatControl::showState()
{
    QString text;
    switch (m_client.state()) {
    case ChatClient::State::Off:
        text = m_texts.stateOff;
        break;
    case ChatClient::State::Connecting:
        text = m_texts.stateConnecting;
        break;
    case ChatClient::State::LoggingIn:
        text = m_texts.stateLoggingIn;
        break;
    case ChatClient::State::Online:
        text = m_texts.stateOnline.arg(ChatRoomName(m_client.room())).arg(m_client.users().rowCount());
        break;
    case ChatClient::State::Retrying:
        text = m_texts.stateRetrying.arg((m_client.retryDelayMs() + 999) / 1000);
        break;
    case ChatClient::State::Refused:
        text = m_texts.stateRefused.arg(m_client.refusal());
        break;
    }
    setFitted(m_state, text);
    showStrip();
    if (m_chatWindow)
        m_chatWindow->showState(text);
}

void ChatControl::messageArrived(const ChatMessage& m)
{
    // Replayed history and our own echo are no news.
    if (!m.toMe || m.history || m.mine)
        return;
    setFitted(m_line, m_texts.lastToMe.arg(m.call, m.text));
    showStrip();
    // One alert for a burst of lines: a flood to us rings once, not a thousand times.
    if (m_lineAlert.isValid() && m_lineAlert.elapsed() < 2000)
        return;
    m_lineAlert.start();
    if (m_settings.sound && m_hooks.platform && m_hooks.alertSound)
        m_hooks.platform->playSound(m_hooks.alertSound());
}

void ChatControl::reminderDue(int row)
{
    const ChatSked& s = m_skeds.sked(row);
    const QString time = s.time.isValid() ? s.time.toString(QStringLiteral("HH:mm")) : QString();
    setFitted(m_line, m_texts.reminder.arg(s.call, s.frequency, time).simplified());
    showStrip();
    if (m_settings.sound && m_hooks.platform && m_hooks.alertSound)
        m_hooks.platform->playSound(m_hooks.alertSound());
}

void ChatControl::keepClearOf(QWidget* cover)
{
    m_cover = cover;
    if (cover)
        cover->installEventFilter(this);
    showStrip();
}

bool ChatControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_cover && (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
                               event->type() == QEvent::Show || event->type() == QEvent::Hide))
        showStrip();
    return QObject::eventFilter(watched, event);
}

bool ChatControl::stripCovered() const
{
    if (!m_cover || !m_cover->isVisibleTo(m_window))
        return false;
    QWidget* strip = m_state->parentWidget();
    const QRect cover(strip->mapFromGlobal(m_cover->mapToGlobal(QPoint(0, 0))), m_cover->size());
    return cover.intersects(m_state->geometry()) || cover.intersects(m_line->geometry());
}

void ChatControl::showStrip()
{
    const bool shown = m_client.state() != ChatClient::State::Off && !stripCovered();
    m_state->setVisible(shown);
    m_line->setVisible(shown && !m_line->text().isEmpty());
}

void ChatControl::checkReminders()
{
    m_skeds.checkReminders(now());
    if (m_chatWindow && m_hooks.antennaBeam) {
        const QPair<int, int> beam = m_hooks.antennaBeam();
        m_chatWindow->setBeam(beam.first, beam.second);
    }
}

void ChatControl::logChanged()
{
    // Off, the chat has no users to mark: a contact costs it nothing until it logs in.
    if (!m_client.running()) {
        m_marksStale = true;
        return;
    }
    if (m_marksQueued)
        return;
    m_marksQueued = true;
    QMetaObject::invokeMethod(this, &ChatControl::rebuildMarks, Qt::QueuedConnection);
}

void ChatControl::rebuildMarks()
{
    m_marksQueued = false;
    m_marksStale = false;
    m_marks.rebuild(m_hooks.rows ? m_hooks.rows() : nullptr,
                    m_hooks.otherBands ? m_hooks.otherBands() : QVector<const LogRows*>());
    m_client.users().refreshMarks(m_marks);
}

void ChatControl::logSettingsChanged()
{
    if (m_hooks.ownLocator)
        m_client.setOwnLocator(m_hooks.ownLocator());
    if (m_settings.room == 0 && m_client.running())
        m_client.setRoom(roomFor(m_settings));
    logChanged();
}

int ChatControl::addSkedFromLine(int line)
{
    if (line < 0 || line >= m_client.messages().rowCount())
        return -1;
    const ChatMessage& m = m_client.messages().message(line);
    // Our own line names the other station as its addressee.
    ChatSked sked;
    sked.call = BaseChatCall(m.mine ? m.addressee : m.call);
    if (sked.call.isEmpty())
        return -1;
    const int user = m_client.users().indexOf(m.mine ? m.addressee : m.call);
    sked.locator = user < 0 ? QString() : m_client.users().user(user).locator;
    const SkedReading reading = ReadSkedFromText(m.text, now());
    sked.frequency = reading.frequency;
    sked.time = reading.time;
    if (reading.mhz > 0 && m_hooks.bandOfMhz)
        sked.band = m_hooks.bandOfMhz(reading.mhz);
    if (sked.band.isEmpty() && m_hooks.band)
        sked.band = m_hooks.band();
    sked.note = m.text;
    const int row = m_skeds.add(sked);
    if (m_hooks.shareSked)
        m_hooks.shareSked(SkedToStationText(sked));
    return row;
}

void ChatControl::stationLineReceived(const QString& position, const QString& text)
{
    std::optional<ChatSked> sked = SkedFromStationText(text);
    // Our own sked comes back from the broker as well: the list holds it already.
    if (!sked || m_skeds.contains(*sked) || m_skeds.rowCount() >= kMaxSkeds)
        return;
    sked->note = QStringLiteral("[%1] %2").arg(position, sked->note);
    m_skeds.add(*sked);
}

void ChatControl::work(const QString& call, const QString& locator)
{
    if (m_hooks.fillEntry)
        m_hooks.fillEntry(BaseChatCall(call), IsChatLocator(locator) ? locator : QString());
}

void ChatControl::turn(const QString& call, const QString& locator)
{
    Q_UNUSED(call)
    const QString own = m_hooks.ownLocator ? m_hooks.ownLocator().trimmed().toUpper() : QString();
    if (m_hooks.turnAntenna && IsChatLocator(own) && IsChatLocator(locator) && own != locator)
        m_hooks.turnAntenna(ContactQtf(own, locator));
}

void ChatControl::keepPlace(const QRect& place)
{
    // The window's place is written into kst.ini as it stands on disk (another program may have changed it).
    const QString path = ChatSettingsPath(m_hooks.programFolder);
    ChatSettings s = ReadChatSettings(path);
    m_settings.window = place;
    if (s.window == place)
        return;
    s.window = place;
    try {
        WriteChatSettings(path, s);
    } catch (const OperationError&) {
        // A place not kept is no reason to stop the operator: the window opens where the system puts it.
    }
}

void ChatControl::chooseRoom(int roomSetting)
{
    m_settings.room = roomSetting;
    const QString path = ChatSettingsPath(m_hooks.programFolder);
    ChatSettings s = ReadChatSettings(path);
    s.room = roomSetting;
    try {
        WriteChatSettings(path, s);
    } catch (const OperationError& e) {
        tell(e.message());
    }
    m_client.setRoom(roomFor(m_settings));
}

void ChatControl::showWindow()
{
    applyLanguage();
    if (!m_chatWindow) {
        m_chatWindow = new ChatWindow(m_client, m_skeds, m_window);
        m_chatWindow->setTexts(m_texts);
        if (!m_settings.window.isEmpty())
            m_chatWindow->setGeometry(m_settings.window);
        connect(m_chatWindow, &ChatWindow::workRequested, this, &ChatControl::work);
        connect(m_chatWindow, &ChatWindow::turnRequested, this, &ChatControl::turn);
        connect(m_chatWindow, &ChatWindow::skedRequested, this, &ChatControl::addSkedFromLine);
        connect(m_chatWindow, &ChatWindow::skedStatusRequested, &m_skeds, &ChatSkedsModel::setStatus);
        connect(m_chatWindow, &ChatWindow::roomChosen, this, &ChatControl::chooseRoom);
        connect(m_chatWindow, &ChatWindow::logInRequested, this, &ChatControl::logIn);
        connect(m_chatWindow, &ChatWindow::placeChanged, this, &ChatControl::keepPlace);
    }
    m_chatWindow->showRoom(m_settings.room);
    showState();
    checkReminders();
    m_chatWindow->show();
    m_chatWindow->raise();
    m_chatWindow->activateWindow();
}

void ChatControl::showSettings()
{
    applyLanguage();
    const QString path = ChatSettingsPath(m_hooks.programFolder);
    ChatDialog dialog(m_texts, ReadChatSettings(path), m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        WriteChatSettings(path, dialog.settings());
    } catch (const OperationError& e) {
        tell(e.message());
        return;
    }
    // Logged in by hand, the chat stays in with the new settings; "log in at start" logs in now as well.
    const bool wasRunning = m_client.running() && m_client.state() != ChatClient::State::Refused;
    m_settings = ReadChatSettings(path);
    logIn(m_settings.enabled || wasRunning);
}

ChatWindow* ChatControl::chatWindow() const
{
    return m_chatWindow;
}
