#include "station/ui/StationWindow.h"

#include "log/LogRows.h"
#include "station/StationClient.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

// Every position's contacts: position, band, time, callsign, locator, QRB.
class StationContactsModel : public QAbstractTableModel
{
public:
    StationContactsModel(const StationContacts& contacts, const StationTexts& texts, QObject* parent)
        : QAbstractTableModel(parent), m_contacts(contacts), m_shown(contacts.count()),
          m_headers{texts.colPosition, texts.colBand, texts.colTime, texts.colCall, texts.colLocator, texts.colQrb}
    {
        // Contacts come at the end, thousands at once in a catch-up: the view is given them once a turn of
        // the event loop, as one insertion, not one a contact. Anything else first shows what came.
        connect(&contacts, &StationContacts::inserted, this, [this] {
            if (!std::exchange(m_showPending, true))
                QMetaObject::invokeMethod(this, [this] { showInserted(); }, Qt::QueuedConnection);
        });
        connect(&contacts, &StationContacts::aboutToRemove, this, [this](int row) {
            showInserted();
            beginRemoveRows({}, row, row);
        });
        connect(&contacts, &StationContacts::removed, this, [this] {
            m_shown = m_contacts.count();
            endRemoveRows();
        });
        connect(&contacts, &StationContacts::aboutToReset, this, [this] { beginResetModel(); });
        connect(&contacts, &StationContacts::reset, this, [this] {
            m_shown = m_contacts.count();
            endResetModel();
        });
        connect(&contacts, &StationContacts::changed, this, [this](int row) {
            if (row < m_shown)
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
    }
    // The contacts that came since the view was last told.
    void showInserted()
    {
        m_showPending = false;
        if (m_contacts.count() <= m_shown)
            return;
        beginInsertRows({}, m_shown, m_contacts.count() - 1);
        m_shown = m_contacts.count();
        endInsertRows();
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_shown; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 6; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const StationContacts::Contact& c = m_contacts.at(index.row());
        switch (index.column()) {
        case 0:
            return c.position;
        case 1:
            return c.band;
        case 2:
            return c.cells[LogRows::ColTime];
        case 3:
            return c.cells[LogRows::ColCall];
        case 4:
            return c.cells[LogRows::ColLocator];
        default:
            return c.cells[LogRows::ColQrb];
        }
    }
    void setTexts(const StationTexts& texts)
    {
        m_headers = {texts.colPosition, texts.colBand, texts.colTime, texts.colCall, texts.colLocator, texts.colQrb};
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headers.size())
            return m_headers[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    const StationContacts& m_contacts;
    int m_shown = 0; // the rows the view knows of
    bool m_showPending = false;
    QStringList m_headers;
};

StationWindow::StationWindow(StationClient& client, const StationTexts& texts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_client(client), m_texts(texts)
{
    setObjectName(QStringLiteral("StationWindow"));
    resize(640, 560);
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("StationWindowState"));
    m_state->setTextFormat(Qt::PlainText);
    buildTables();
    m_chat = new QPlainTextEdit(this);
    m_chat->setObjectName(QStringLiteral("StationChat"));
    m_chat->setReadOnly(true);
    m_line = new QLineEdit(this);
    m_line->setObjectName(QStringLiteral("StationChatLine"));
    m_line->setMaxLength(200);
    m_send = new QPushButton(this);
    m_send->setObjectName(QStringLiteral("StationSend"));

    auto* top = new QWidget(this);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(m_contacts, 1);
    topLayout->addWidget(m_summary);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(top);
    split->addWidget(m_chat);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);
    auto* chatRow = new QHBoxLayout;
    chatRow->addWidget(m_line);
    chatRow->addWidget(m_send);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_state);
    layout->addWidget(split, 1);
    layout->addLayout(chatRow);

    connect(m_send, &QPushButton::clicked, this, &StationWindow::send);
    connect(m_line, &QLineEdit::returnPressed, this, &StationWindow::send);
    // The newest contact stays in view unless the operator scrolled up to read older ones.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        const QScrollBar* bar = m_contacts->verticalScrollBar();
        m_followNewest = bar->value() >= bar->maximum();
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] {
        if (m_followNewest)
            m_contacts->scrollToBottom();
    });
    // The summary is worked out again at most a few times a second, not per message of a catch-up.
    connect(&client, &StationClient::stateChanged, this, &StationWindow::showState);
    connect(&client, &StationClient::stateChanged, this, [this] {
        if (m_summaryPending)
            return;
        m_summaryPending = true;
        QTimer::singleShot(250, this, [this] {
            m_summaryPending = false;
            showSummary();
        });
    });
    connect(&client, &StationClient::chatReceived, this, [this](const QString& position, const QString& text) {
        const auto& history = m_client.chatHistory();
        appendChat(history.isEmpty() ? QDateTime::currentDateTimeUtc() : history.last().utc, position, text);
    });
    // What was said before the window was first opened.
    for (const StationClient::ChatLine& line : client.chatHistory())
        appendChat(line.utc, line.position, line.text);
    setTexts(texts);
    m_contacts->scrollToBottom();
}

void StationWindow::buildTables()
{
    m_contacts = new QTableView(this);
    m_contacts->setObjectName(QStringLiteral("StationContacts"));
    m_model = new StationContactsModel(m_client.contacts(), m_texts, m_contacts);
    m_contacts->setModel(m_model);
    m_contacts->verticalHeader()->hide();
    m_contacts->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_contacts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_contacts->setWordWrap(false);
    m_contacts->horizontalHeader()->setStretchLastSection(true);
    // Widths from the font, never from the rows: a catch-up of thousands of contacts measures nothing.
    m_contacts->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_summary = new QTableWidget(0, 4, this);
    m_summary->setObjectName(QStringLiteral("StationSummary"));
    m_summary->verticalHeader()->hide();
    m_summary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_summary->setWordWrap(false);
    m_summary->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_summary->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_summary->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_summary->horizontalHeader()->setStretchLastSection(true);
    m_summary->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void StationWindow::setTexts(const StationTexts& texts)
{
    m_texts = texts;
    setWindowTitle(texts.windowTitle);
    m_model->setTexts(texts);
    m_summary->setHorizontalHeaderLabels({texts.colBand, texts.colContacts, texts.colPoints, texts.colOdx});
    m_send->setText(texts.send);
    fitContactColumns();
    showState();
    showSummary();
}

void StationWindow::fitContactColumns()
{
    const QFontMetrics metrics(m_contacts->font());
    const QFontMetrics header(m_contacts->horizontalHeader()->font());
    // The widest a cell of each column usually is, beside its caption.
    const QStringList samples = {QStringLiteral("144_MHz_2"), QStringLiteral("1296 MHz"), QStringLiteral("2359"),
                                 QStringLiteral("QX0ABC/P"), QStringLiteral("JN89AA"), QStringLiteral("12345")};
    const QStringList captions = {m_texts.colPosition, m_texts.colBand, m_texts.colTime, m_texts.colCall,
                                  m_texts.colLocator, m_texts.colQrb};
    for (int c = 0; c < samples.size(); ++c)
        m_contacts->setColumnWidth(c, std::max(metrics.horizontalAdvance(samples[c]),
                                               header.horizontalAdvance(captions[c]) + 8) + 16);
}

void StationWindow::showState()
{
    const QString text = m_client.stateText(m_texts);
    m_state->setText(text);
    const bool connected = m_client.state() == StationClient::State::Connected;
    m_state->setStyleSheet(connected ? QString() : QStringLiteral("color: #b00000; font-weight: bold;"));
}

void StationWindow::showSummary()
{
    const auto summary = m_client.contacts().summary();
    m_summary->setRowCount(int(summary.size()));
    for (int r = 0; r < summary.size(); ++r) {
        const auto& s = summary[r];
        const QStringList cells = {s.band, QString::number(s.contacts), QString::number(s.points),
                                   s.odxCall.isEmpty() ? QString() : QStringLiteral("%1 %2 km").arg(s.odxCall).arg(s.odxKm)};
        for (int c = 0; c < cells.size(); ++c)
            m_summary->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    fitSummary();
}

void StationWindow::fitSummary()
{
    // As high as its rows (one empty row's room when there are none), never a scrolled half row.
    m_summary->resizeRowsToContents();
    int height = m_summary->horizontalHeader()->sizeHint().height() + 2 * m_summary->frameWidth();
    const int rows = m_summary->rowCount();
    for (int r = 0; r < rows; ++r)
        height += m_summary->rowHeight(r);
    if (rows == 0)
        height += m_summary->verticalHeader()->defaultSectionSize();
    m_summary->setFixedHeight(height);
}

void StationWindow::appendChat(const QDateTime& utc, const QString& position, const QString& text)
{
    // Plain text: appendPlainText never reads markup.
    const QString time = utc.toUTC().toString(QStringLiteral("HH:mm"));
    m_chat->appendPlainText(QStringLiteral("%1 %2: %3").arg(time, position, text));
}

void StationWindow::send()
{
    if (m_line->text().trimmed().isEmpty())
        return;
    if (m_client.sendChat(m_line->text())) {
        m_line->clear();
        return;
    }
    // Refused: the line stays for another try, and the pane says why.
    if (!m_client.chatCanGo())
        m_chat->appendPlainText(m_texts.chatNotSent);
}

