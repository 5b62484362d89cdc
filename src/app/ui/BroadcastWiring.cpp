#include "app/ui/BroadcastWiring.h"

#include "app/ui/TForm1.h"
#include "log/LogRows.h"
#include "rig/RigClient.h"
#include "rig/RigReading.h"
#include "rig/ui/RigControl.h"
#include "storage/ContestSettings.h"
#include "storage/IniStore.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <QTimer>

namespace {
const QString kObjectName = QStringLiteral("BroadcastWiring");
} // namespace

BroadcastWiring::BroadcastWiring(TForm1& window)
    : QObject(&window), w(window), m_broadcast(LoadBroadcastSettings(window.programFolder() + kBroadcastSettingsFile))
{
    setObjectName(kObjectName);
    // Off (the default), nothing is compared: a contact costs nothing here.
    if (m_broadcast.enabled())
        m_rows = contactRows();
    m_logPath = w.logFilePath();
    // A save changes the rows in one go, cell by cell: they are compared once the event loop is back.
    connect(&w.logRows(), &LogRows::layoutReset, this, &BroadcastWiring::rowsMayHaveChanged);
    connect(&w.logRows(), &LogRows::cellChanged, this, &BroadcastWiring::rowsMayHaveChanged);
    connect(&w.rigControl().client(), &RigClient::readingChanged, this, &BroadcastWiring::radioReading);
}

BroadcastWiring* BroadcastWiring::attach(TForm1& window)
{
    // Each log opened reads the settings again: an edited broadcast.ini takes effect without a restart.
    if (BroadcastWiring* existing = of(window)) {
        existing->m_broadcast.setSettings(LoadBroadcastSettings(window.programFolder() + kBroadcastSettingsFile));
        existing->m_rows = existing->m_broadcast.enabled() ? existing->contactRows() : QVector<QStringList>();
        existing->m_logPath = window.logFilePath();
        return existing;
    }
    return new BroadcastWiring(window);
}

BroadcastWiring* BroadcastWiring::of(TForm1& window)
{
    return window.findChild<BroadcastWiring*>(kObjectName, Qt::FindDirectChildrenOnly);
}

void BroadcastWiring::rowsMayHaveChanged()
{
    if (m_pending || !m_broadcast.enabled())
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        tellChanges();
    });
}

void BroadcastWiring::tellChanges()
{
    const QVector<QStringList> rows = contactRows();
    // Another log opened (or a new one begun): its rows were not logged now.
    if (w.logFilePath() != m_logPath) {
        m_logPath = w.logFilePath();
        m_rows = rows;
        return;
    }
    const ContactRowChanges changes = DiffContactRows(m_rows, rows);
    m_rows = rows;
    if (changes.isEmpty() || !m_broadcast.enabled())
        return;
    const BroadcastContest c = contest();
    const RigReading& radio = w.rigControl().client().reading();
    auto contact = [&radio](const QStringList& cells) {
        BroadcastContact bc{cells, 0, QString()};
        if (radio.connected()) {
            bc.frequencyHz = radio.frequencyHz;
            bc.radioMode = radio.mode;
        }
        return bc;
    };
    for (const QStringList& cells : changes.deleted)
        m_broadcast.contactDeleted(c, cells);
    for (const auto& [before, after] : changes.edited)
        m_broadcast.contactReplaced(c, before, contact(after));
    for (const QStringList& cells : changes.added)
        m_broadcast.contactAdded(c, contact(cells));
}

void BroadcastWiring::radioReading(const RigReading& reading)
{
    if (reading.connected())
        m_broadcast.radioChanged(contest(), reading.frequencyHz, reading.mode);
}

BroadcastContest BroadcastWiring::contest() const
{
    BroadcastContest c;
    c.stationName = QSysInfo::machineHostName();
    if (const IniStore* settings = w.settings()) {
        c.contestName = contestName(*settings);
        c.myCall = readSetting(*settings, Setting::OwnCall);
        c.bandLabel = bandLabel(*settings);
        static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
        const QString operators = readSetting(*settings, Setting::Operator1);
        c.operatorCall = operators.split(separators, Qt::SkipEmptyParts).value(0, c.myCall);
    }
    return c;
}

QVector<QStringList> BroadcastWiring::contactRows() const
{
    const LogRows& rows = w.logRows();
    QVector<QStringList> out;
    if (rows.isEmptyLog(LogRows::ColDate))
        return out;
    for (int r = 1; r < rows.rowCount(); ++r)
        out.append(rows.row(r));
    return out;
}
