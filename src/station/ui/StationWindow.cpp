/*
 * Shows the station's shared data in one window: a table of contacts, a summary per band and a
 * chat. The contacts table reads straight from the client's store through a model, which turns the
 * store's signals into row changes. The summary is rebuilt as a whole, on a short delay after the
 * client's state changes. Chat lines are appended as they arrive, and sending goes through the
 * client.
 */
#include "station/ui/StationWindow.h"

#include "log/LogRows.h"
#include "station/StationClient.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Every position's contacts: position, band, time, callsign, locator, QRB.
class StationContactsModel : public QAbstractTableModel
{
public:
    // Keeps no copy of the contacts: a row in the view is the same index in the store. The headers
    // are copied, so they stay in the language the window was made with.
    StationContactsModel(const StationContacts& contacts, const StationTexts& texts, QObject* parent)
        : QAbstractTableModel(parent), m_contacts(contacts),
          m_headers{texts.colPosition, texts.colBand, texts.colTime, texts.colCall, texts.colLocator, texts.colQrb}
    {
        // Qt wants the begin call before the data changes and the end call after it. The store
        // therefore has to emit aboutToInsert and inserted around each single insertion, and
        // likewise for removals, or the view's rows and the store fall out of step.
        connect(&contacts, &StationContacts::aboutToInsert, this, [this](int row) { beginInsertRows({}, row, row); });
        connect(&contacts, &StationContacts::inserted, this, [this] { endInsertRows(); });
        connect(&contacts, &StationContacts::aboutToRemove, this, [this](int row) { beginRemoveRows({}, row, row); });
        connect(&contacts, &StationContacts::removed, this, [this] { endRemoveRows(); });
        // A changed contact refreshes its whole row, from column 0 to 5.
        connect(&contacts, &StationContacts::changed, this,
                [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
    }
    // A table has no children, so a valid parent gets 0 rows and 0 columns.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_contacts.count(); }
    // The six columns have to agree with the headers and with the cases in data, where the last
    // column is the default.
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
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headers.size())
            return m_headers[section];
        // Other roles and the vertical header are left to the base class.
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    // A reference, so the store has to outlive this model.
    const StationContacts& m_contacts;
    const QStringList m_headers;
};
}

StationWindow::StationWindow(StationClient& client, const StationTexts& texts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_client(client), m_texts(texts)
{
    setObjectName(QStringLiteral("StationWindow"));
    setWindowTitle(texts.windowTitle);
    resize(620, 520);
    m_contacts = new QTableView(this);
    m_contacts->setObjectName(QStringLiteral("StationContacts"));
    // The model is a child of the view, since the view does not take ownership of a model set on
    // it.
    m_contacts->setModel(new StationContactsModel(client.contacts(), texts, m_contacts));
    m_contacts->verticalHeader()->hide();
    m_contacts->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_contacts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_summary = new QTableWidget(0, 4, this);
    m_summary->setObjectName(QStringLiteral("StationSummary"));
    m_summary->setHorizontalHeaderLabels({texts.colBand, texts.colContacts, texts.colPoints, texts.colOdx});
    m_summary->verticalHeader()->hide();
    m_summary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_chat = new QPlainTextEdit(this);
    m_chat->setObjectName(QStringLiteral("StationChat"));
    m_chat->setReadOnly(true);
    m_line = new QLineEdit(this);
    m_line->setObjectName(QStringLiteral("StationChatLine"));
    m_line->setMaxLength(200);
    auto* send = new QPushButton(texts.send, this);
    send->setObjectName(QStringLiteral("StationSend"));

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_contacts);
    split->addWidget(m_summary);
    split->addWidget(m_chat);
    split->setStretchFactor(0, 4);
    auto* chatRow = new QHBoxLayout;
    chatRow->addWidget(m_line);
    chatRow->addWidget(send);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split);
    layout->addLayout(chatRow);

    connect(send, &QPushButton::clicked, this, &StationWindow::send);
    connect(m_line, &QLineEdit::returnPressed, this, &StationWindow::send);
    // The summary is worked out again at most a few times a second, not per message of a catch-up.
    connect(&client, &StationClient::stateChanged, this, [this] {
        if (m_summaryPending)
            return;
        m_summaryPending = true;
        QTimer::singleShot(250, this, [this] {
            m_summaryPending = false;
            showSummary();
        });
    });
    // The time is the local time of arrival on this computer. The three texts are put in by one
    // arg call, so a "%1" typed in a chat line is not taken for a placeholder.
    connect(&client, &StationClient::chatReceived, this, [this](const QString& position, const QString& text) {
        // Plain text: appendPlainText never reads markup.
        m_chat->appendPlainText(QStringLiteral("%1 %2: %3")
                                    .arg(QTime::currentTime().toString(QStringLiteral("HH:mm")), position, text));
    });
    // Filled at once, as the client may hold contacts from before the window was made.
    showSummary();
}

void StationWindow::showSummary()
{
    const auto summary = m_client.contacts().summary();
    // Also removes rows left over when there are fewer bands than last time.
    m_summary->setRowCount(int(summary.size()));
    for (int r = 0; r < summary.size(); ++r) {
        const auto& s = summary[r];
        // The cells are in the order of the header labels. The last joins call and distance, as in
        // "N0CALL 812 km", and stays empty when there is no call.
        const QStringList cells = {s.band, QString::number(s.contacts), QString::number(s.points),
                                   s.odxCall.isEmpty() ? QString() : QStringLiteral("%1 %2 km").arg(s.odxCall).arg(s.odxKm)};
        for (int c = 0; c < cells.size(); ++c)
            m_summary->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

void StationWindow::send()
{
    // The line is cleared only when the client took the text; otherwise it stays for another try.
    // Nothing is added to the chat view here, as only chatReceived does that.
    if (m_client.sendChat(m_line->text()))
        m_line->clear();
}
