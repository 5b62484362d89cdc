#include "chat/ui/ChatWindow.h"

#include "chat/ChatClient.h"
#include "chat/ChatRooms.h"
#include "chat/ChatSkedsModel.h"
#include "chat/ChatUsersFilter.h"
#include "chat/ui/ChatLook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Every column but the stretched one as wide as its widest sample or its caption (with room for the sort mark).
void fitColumns(QTableView* view, int stretched, const QStringList& samples)
{
    const QFontMetrics body = view->fontMetrics();
    const QFontMetrics head = view->horizontalHeader()->fontMetrics();
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (c == stretched)
            continue;
        const QString caption = view->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const int width = qMax(body.horizontalAdvance(samples.value(c)) + 12, head.horizontalAdvance(caption) + 28);
        view->setColumnWidth(c, width);
    }
}

QString longest(const QStringList& texts)
{
    QString out;
    for (const QString& t : texts)
        out = t.size() > out.size() ? t : out;
    return out;
}

QTableView* makeTable(const QString& name, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->setWordWrap(false);
    return view;
}

QPushButton* makeButton(const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}
} // namespace

ChatWindow::ChatWindow(ChatClient& client, ChatSkedsModel& skeds, QWidget* parent)
    : QWidget(parent, Qt::Window), m_client(client), m_skeds(skeds)
{
    setObjectName(QStringLiteral("ChatWindow"));
    auto* top = new QHBoxLayout;
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("ChatWindowState"));
    m_state->setTextFormat(Qt::PlainText);
    m_room = new QComboBox(this);
    m_room->setObjectName(QStringLiteral("ChatRoom"));
    m_room->addItem(QString(), 0);
    for (int r = 1; r <= ChatRoomCount(); ++r)
        m_room->addItem(QStringLiteral("%1 %2").arg(r).arg(ChatRoomName(r)), r);
    m_logIn = makeButton(QStringLiteral("ChatLogIn"), this);
    top->addWidget(m_state, 1);
    top->addWidget(m_room);
    top->addWidget(m_logIn);
    connect(m_room, &QComboBox::activated, this, [this] { emit roomChosen(m_room->currentData().toInt()); });
    connect(m_logIn, &QPushButton::clicked, this, [this] { emit logInRequested(!m_client.running()); });
    connect(&m_client, &ChatClient::stateChanged, this,
            [this] { m_logIn->setText(m_client.running() ? m_texts.logOut : m_texts.logIn); });

    auto* across = new QSplitter(Qt::Horizontal, this);
    across->addWidget(buildLines());
    across->addWidget(buildUsers());
    across->setChildrenCollapsible(false);
    across->setStretchFactor(0, 1);
    across->setStretchFactor(1, 1);
    auto* down = new QSplitter(Qt::Vertical, this);
    down->addWidget(across);
    down->addWidget(buildSkeds());
    down->setChildrenCollapsible(false);
    down->setStretchFactor(0, 4);
    down->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(down, 1);
    resize(1000, 640);
    setTexts(ChatTextsFor(Language::English));
}

QWidget* ChatWindow::buildLines()
{
    auto* box = new QWidget(this);
    m_lines = makeTable(QStringLiteral("ChatLines"), box);
    m_linesLook = new ChatLook(ChatLook::Table::Lines, this);
    m_linesLook->setSourceModel(&m_client.messages());
    m_lines->setModel(m_linesLook);
    m_lines->horizontalHeader()->setStretchLastSection(true);
    // Fixed widths: sizing to the contents would measure every line at each new one.
    m_lines->setColumnWidth(0, m_lines->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 12);
    m_lines->setColumnWidth(1, 150);
    m_lines->installEventFilter(this);
    connect(m_lines, &QTableView::doubleClicked, this, [this] { work(false); });
    connect(m_lines->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { m_fromLines = true; });
    connect(&m_client.messages(), &QAbstractItemModel::rowsInserted, this, &ChatWindow::scrollToNewLine);
    m_input = new QLineEdit(box);
    m_input->setObjectName(QStringLiteral("ChatInput"));
    m_input->setMaxLength(250);
    m_send = makeButton(QStringLiteral("ChatSend"), box);
    m_private = makeButton(QStringLiteral("ChatPrivate"), box);
    connect(m_input, &QLineEdit::returnPressed, this, &ChatWindow::send);
    connect(m_send, &QPushButton::clicked, this, &ChatWindow::send);
    connect(m_private, &QPushButton::clicked, this, &ChatWindow::sendPrivate);
    auto* row = new QHBoxLayout;
    row->addWidget(m_input, 1);
    row->addWidget(m_send);
    row->addWidget(m_private);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_lines, 1);
    layout->addLayout(row);
    return box;
}

QWidget* ChatWindow::buildUsers()
{
    auto* box = new QWidget(this);
    m_usersCaption = new QLabel(box);
    m_notWorked = new QCheckBox(box);
    m_notWorked->setObjectName(QStringLiteral("ChatOnlyNotWorked"));
    m_within = new QCheckBox(box);
    m_within->setObjectName(QStringLiteral("ChatOnlyWithin"));
    m_withinKm = new QSpinBox(box);
    m_withinKm->setObjectName(QStringLiteral("ChatWithinKm"));
    m_withinKm->setRange(10, 20000);
    m_withinKm->setSingleStep(50);
    m_withinKm->setValue(500);
    m_inBeam = new QCheckBox(box);
    m_inBeam->setObjectName(QStringLiteral("ChatOnlyInBeam"));
    m_inBeam->setEnabled(false);
    for (QCheckBox* c : {m_notWorked, m_within, m_inBeam})
        connect(c, &QCheckBox::toggled, this, &ChatWindow::applyFilters);
    connect(m_withinKm, &QSpinBox::valueChanged, this, &ChatWindow::applyFilters);
    m_users = makeTable(QStringLiteral("ChatUsers"), box);
    m_usersLook = new ChatLook(ChatLook::Table::Users, this);
    m_usersLook->setSourceModel(&m_client.users());
    m_filter = new ChatUsersFilter(this);
    m_filter->setSourceModel(m_usersLook);
    m_users->setModel(m_filter);
    m_users->setSortingEnabled(true);
    m_users->sortByColumn(ChatUsersModel::ColQrb, Qt::AscendingOrder);
    m_users->horizontalHeader()->setSectionResizeMode(ChatUsersModel::ColName, QHeaderView::Stretch);
    m_users->installEventFilter(this);
    connect(m_users, &QTableView::doubleClicked, this, [this] { work(false); });
    connect(m_users->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { m_fromLines = false; });
    m_toEntry = makeButton(QStringLiteral("ChatToEntry"), box);
    m_turn = makeButton(QStringLiteral("ChatTurnAntenna"), box);
    connect(m_toEntry, &QPushButton::clicked, this, [this] { work(false); });
    connect(m_turn, &QPushButton::clicked, this, [this] { work(true); });
    // Two rows: the captions are long in some languages.
    auto* within = new QHBoxLayout;
    within->addWidget(m_within);
    within->addWidget(m_withinKm);
    within->addStretch(1);
    auto* marks = new QHBoxLayout;
    marks->addWidget(m_notWorked);
    marks->addWidget(m_inBeam);
    marks->addStretch(1);
    auto* filters = new QVBoxLayout;
    filters->addLayout(marks);
    filters->addLayout(within);
    auto* actions = new QHBoxLayout;
    actions->addWidget(m_toEntry);
    actions->addWidget(m_turn);
    actions->addStretch(1);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_usersCaption);
    layout->addLayout(filters);
    layout->addWidget(m_users, 1);
    layout->addLayout(actions);
    return box;
}

QWidget* ChatWindow::buildSkeds()
{
    auto* box = new QWidget(this);
    m_skedsCaption = new QLabel(box);
    m_skedView = makeTable(QStringLiteral("ChatSkeds"), box);
    m_skedView->setModel(&m_skeds);
    m_skedView->horizontalHeader()->setSectionResizeMode(ChatSkedsModel::ColNote, QHeaderView::Stretch);
    m_skedFromLine = makeButton(QStringLiteral("ChatSkedFromLine"), box);
    m_skedDone = makeButton(QStringLiteral("ChatSkedDone"), box);
    m_skedCancel = makeButton(QStringLiteral("ChatSkedCancel"), box);
    connect(m_skedFromLine, &QPushButton::clicked, this, [this] {
        if (const int line = selectedLine(); line >= 0)
            emit skedRequested(line);
    });
    connect(m_skedDone, &QPushButton::clicked, this,
            [this] { emit skedStatusRequested(selectedSked(), ChatSked::Status::Done); });
    connect(m_skedCancel, &QPushButton::clicked, this,
            [this] { emit skedStatusRequested(selectedSked(), ChatSked::Status::Cancelled); });
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_skedFromLine);
    buttons->addWidget(m_skedDone);
    buttons->addWidget(m_skedCancel);
    buttons->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(m_skedView, 1);
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_skedsCaption);
    layout->addLayout(row, 1);
    return box;
}

void ChatWindow::setTexts(const ChatTexts& t)
{
    m_texts = t;
    setWindowTitle(t.windowTitle);
    m_room->setItemText(0, t.roomFromBand);
    m_logIn->setText(m_client.running() ? t.logOut : t.logIn);
    m_send->setText(t.send);
    m_private->setText(t.privateMessage);
    m_usersCaption->setText(t.users);
    m_skedsCaption->setText(t.skeds);
    m_notWorked->setText(t.onlyNotWorked);
    m_within->setText(t.onlyWithin);
    m_withinKm->setSuffix(t.km);
    m_inBeam->setText(t.onlyInBeam);
    m_toEntry->setText(t.toEntry);
    m_turn->setText(t.turnAntenna);
    m_skedFromLine->setText(t.skedFromLine);
    m_skedDone->setText(t.skedDone);
    m_skedCancel->setText(t.skedCancel);
    m_client.users().setTexts(t.userHeaders, t.otherBand, t.newSquare);
    m_client.messages().setHeaders(t.messageHeaders);
    m_skeds.setTexts(t.skedHeaders, t.skedStates);
    fitColumns(m_users, ChatUsersModel::ColName,
               {QStringLiteral("(QX9ABC/P-70)"), QString(), QStringLiteral("MMMMMM"), QStringLiteral("20000"),
                QStringLiteral("360"), t.otherBand.size() > t.newSquare.size() ? t.otherBand : t.newSquare});
    fitColumns(m_skedView, ChatSkedsModel::ColNote,
               {QStringLiteral("QX9ABC/P"), QStringLiteral("MMMMMM"), QStringLiteral("2,3 GHz"),
                QStringLiteral("10368.100"), QStringLiteral("00:00"), QString(), longest(t.skedStates)});
}

void ChatWindow::showState(const QString& text)
{
    m_state->setText(text);
}

void ChatWindow::showRoom(int roomSetting)
{
    const int i = m_room->findData(roomSetting);
    m_room->setCurrentIndex(i < 0 ? 0 : i);
}

void ChatWindow::setBeam(int azimuth, int width)
{
    m_beamAzimuth = azimuth;
    m_beamWidth = width;
    m_inBeam->setEnabled(width > 0);
    applyFilters();
}

void ChatWindow::applyFilters()
{
    m_filter->setOnlyNotWorked(m_notWorked->isChecked());
    m_filter->setWithinKm(m_within->isChecked() ? m_withinKm->value() : 0);
    const bool beam = m_inBeam->isChecked() && m_beamWidth > 0;
    m_filter->setBeam(m_beamAzimuth, beam ? m_beamWidth : 0);
}

QString ChatWindow::selectedCall() const
{
    if (m_fromLines) {
        const int line = selectedLine();
        if (line < 0)
            return QString();
        // Our own line: the station it went to.
        const ChatMessage& m = m_client.messages().message(line);
        return m.mine ? m.addressee : m.call;
    }
    const QModelIndex i = m_users->currentIndex();
    return i.isValid() ? i.data(ChatUsersModel::CallRole).toString() : QString();
}

QString ChatWindow::selectedLocator() const
{
    if (!m_fromLines) {
        const QModelIndex i = m_users->currentIndex();
        return i.isValid() ? i.data(ChatUsersModel::LocatorRole).toString() : QString();
    }
    const int row = m_client.users().indexOf(selectedCall());
    return row < 0 ? QString() : m_client.users().user(row).locator;
}

int ChatWindow::selectedLine() const
{
    const QModelIndex i = m_lines->currentIndex();
    return i.isValid() ? i.row() : -1;
}

int ChatWindow::selectedSked() const
{
    const QModelIndex i = m_skedView->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void ChatWindow::send()
{
    if (m_client.sendLine(m_input->text()))
        m_input->clear();
}

void ChatWindow::sendPrivate()
{
    const QString call = selectedCall();
    if (!call.isEmpty() && m_client.sendPrivate(call, m_input->text()))
        m_input->clear();
}

void ChatWindow::work(bool turn)
{
    const QString call = selectedCall();
    if (call.isEmpty())
        return;
    if (turn)
        emit turnRequested(call, selectedLocator());
    else
        emit workRequested(call, selectedLocator());
}

void ChatWindow::scrollToNewLine()
{
    // Only when the view stands at the end: reading back is not disturbed by new lines. Once per turn of the
    // event loop, however many lines came.
    QScrollBar* bar = m_lines->verticalScrollBar();
    if (m_scrollQueued || bar->value() < bar->maximum() - 2)
        return;
    m_scrollQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_scrollQueued = false;
            m_lines->scrollToBottom();
        },
        Qt::QueuedConnection);
}

bool ChatWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_users || watched == m_lines)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_fromLines = watched == m_lines;
            work(key->modifiers() & Qt::ControlModifier);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ChatWindow::hideEvent(QHideEvent* event)
{
    emit placeChanged(geometry());
    QWidget::hideEvent(event);
}
