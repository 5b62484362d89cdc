#include "contest/ClaimedTotalsCache.h"
#include "contest/Scoring.h"
#include "export/EdiBuilder.h"
#include "export/EdiRecordCache.h"
#include "log/LogRows.h"
#include "session/ContactRoad.h"
#include "session/ContactSaveCaches.h"
#include "storage/ContestSettings.h"
#include "storage/IniStore.h"
#include "storage/OperationError.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// What a save keeps from one contact to the next (the EDI record lines, the rows' figures for the claimed
// totals, the serials for the next serial) must give what the whole recomputation gives, byte for byte,
// after every kind of change to the rows.
class TestIncrementalSave : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keptEqualsWhole_data();
    void keptEqualsWhole();

private:
    void apply(LogRows& rows, const QString& step);
    void compare(const LogRows& rows, const QString& step);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<IniStore> m_settings;
    ContactSaveCaches m_kept;
    QString m_held; // the last EDI text built, kept as the EDI tab keeps it
    int m_made = 0;
};

namespace {

// The n-th contact of a test log: modes that change, serials and points that grow, a QTH holding ";".
QStringList contact(int nr, int n)
{
    static const char* const modes[] = {"SSB", "CW", "FM", "CW/SSB", "", "DIGI", "X"};
    const int qrb = 100 + (n * 37) % 900;
    return {QString::number(nr), "260606", QString::asprintf("%04d", 1400 + n % 60), QStringLiteral("YO%1ABC").arg(n),
            QString::fromLatin1(modes[n % 7]), "59", QString::asprintf("%03d", n), "57", "001", "KN34AA",
            QString::number(qrb), QString::number(qrb * 2), QString(), QStringLiteral("Town;%1").arg(n)};
}

struct Outcome
{
    QString value;
    QString error;
    bool operator==(const Outcome& o) const { return value == o.value && error == o.error; }
};

template <typename F>
Outcome outcome(F f)
{
    try {
        return {f(), QString()};
    } catch (const OperationError& e) {
        return {QString(), e.messageWithCause()};
    }
}

} // namespace

void TestIncrementalSave::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settings = std::make_unique<IniStore>(m_dir->filePath("setup.ini"));
    m_settings->writeString("Statistica", "Multiplicator", "2");
    m_kept = ContactSaveCaches();
    m_held = QString();
    m_made = 0;
}

void TestIncrementalSave::cleanup()
{
    m_settings.reset();
    m_dir.reset();
}

// One step on the rows: "add N" (N new contacts, each compared on its own), "set ROW COL TEXT" (a
// hand-edited cell), "dupe" (a new contact as a dupe), "del ROW", "moon 0|1", "clear", "swap" (the rows
// taken out and given back, as a band switch does), "copy" (the rows taken from a staged copy, as an import
// does), "multiplier M".
void TestIncrementalSave::apply(LogRows& rows, const QString& step)
{
    const QStringList w = step.split(u' ');
    const QString verb = w[0];
    auto addOne = [&](bool dupe) {
        const bool empty = rows.isEmptyLog(LogRows::ColNr);
        const int target = empty ? 1 : rows.rowCount();
        QStringList cells = contact(target, ++m_made);
        if (dupe) {
            cells[LogRows::ColPoints] = "0";
            cells[LogRows::ColDupe] = "D";
        }
        if (!empty)
            rows.setRowCount(target + 1);
        rows.setRow(target, cells);
    };
    if (verb == "add") {
        for (int i = 0; i < w[1].toInt(); ++i) {
            addOne(false);
            compare(rows, step);
        }
    } else if (verb == "dupe") {
        addOne(true);
    } else if (verb == "set") {
        rows.setCell(w[1].toInt(), w[2].toInt(), w.mid(3).join(u' '));
    } else if (verb == "del") {
        DeleteGridRow(w[1].toInt(), rows);
        for (int r = 1; r < rows.rowCount() && !rows.isEmptyLog(LogRows::ColDate); ++r)
            rows.setCell(r, LogRows::ColNr, QString::number(r));
    } else if (verb == "moon") {
        writeSetting(*m_settings, Setting::MoonContest, w[1]);
    } else if (verb == "multiplier") {
        writeSetting(*m_settings, Setting::Multiplier, w[1]);
    } else if (verb == "clear") {
        ClearLogRows(rows);
    } else if (verb == "swap") {
        LogRows::Stash stash = rows.takeRows();
        rows.giveRows(std::move(stash));
    } else if (verb == "copy") {
        LogRows staged;
        staged.copyFrom(rows);
        staged.setRowCount(staged.rowCount() + 1);
        staged.setRow(staged.rowCount() - 1, contact(staged.rowCount() - 1, ++m_made));
        rows.copyFrom(staged);
    } else {
        QFAIL(qPrintable("unknown step " + step));
    }
}

void TestIncrementalSave::compare(const LogRows& rows, const QString& step)
{
    const QString at = QStringLiteral("after \"%1\", %2 rows").arg(step).arg(rows.rowCount() - 1);
    // A text handed out before is the caller's: the next build does not change it under its feet.
    const QString held = m_held;
    const QString heldBytes(m_held.constData(), m_held.size());
    m_held = BuildEdiText(rows, *m_settings, &m_kept.ediRecords);
    QCOMPARE_EQ(m_held, BuildEdiText(rows, *m_settings));
    QCOMPARE_EQ(held, heldBytes);

    auto totals = [&](ClaimedTotalsCache* kept) {
        auto staged = std::make_shared<IniStore>(m_settings->detachedCopy());
        const Outcome o = outcome([&] {
            RecomputeClaimedTotals(rows, *staged, kept);
            return QString();
        });
        return Outcome{staged->lines().join(u'\n'), o.error};
    };
    const Outcome keptTotals = totals(&m_kept.totals);
    const Outcome wholeTotals = totals(nullptr);
    QVERIFY2(keptTotals == wholeTotals, qPrintable(at + ": " + keptTotals.error + " / " + wholeTotals.error));

    const Outcome keptSerial = outcome([&] { return NextSerialOfLog(rows, &m_kept); });
    const Outcome wholeSerial = outcome([&] { return NextSerialOfLog(rows); });
    QVERIFY2(keptSerial == wholeSerial, qPrintable(at + ": " + keptSerial.value + keptSerial.error + " / "
                                                   + wholeSerial.value + wholeSerial.error));
}

void TestIncrementalSave::keptEqualsWhole_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("adds") << QStringList{"add 30"};
    QTest::newRow("dupe among adds") << QStringList{"add 5", "dupe", "add 3", "dupe"};
    QTest::newRow("edit of an early row") << QStringList{"add 10", "set 2 11 999", "add 2", "set 2 10 1500"};
    QTest::newRow("edit of the last row") << QStringList{"add 6", "set 6 6 950", "add 1"};
    QTest::newRow("edit of a mode carried on") << QStringList{"add 12", "set 4 4 CW", "set 5 4 ", "add 2"};
    QTest::newRow("delete in the middle") << QStringList{"add 12", "del 4", "add 2"};
    QTest::newRow("delete of the last") << QStringList{"add 8", "del 8", "add 1"};
    QTest::newRow("delete of the only") << QStringList{"add 1", "del 1", "add 2"};
    QTest::newRow("hand-edited points") << QStringList{"add 6", "set 3 11 abc", "add 2", "set 3 11 40", "add 1"};
    QTest::newRow("hand-edited QRB") << QStringList{"add 6", "set 2 10 far", "add 1"};
    QTest::newRow("hand-edited serial before the last") << QStringList{"add 6", "set 3 6 9x", "add 1", "set 3 6 0500"};
    QTest::newRow("hand-edited serial of the last") << QStringList{"add 4", "set 4 6 abc", "add 1"};
    QTest::newRow("higher serial before the last") << QStringList{"add 5", "set 2 6 0777", "add 2", "set 2 6 002"};
    QTest::newRow("QTH with a semicolon edited") << QStringList{"moon 1", "add 4", "set 2 13 A;B;C", "add 1"};
    QTest::newRow("moon turned on and off") << QStringList{"add 5", "moon 1", "add 1", "moon 0", "add 1"};
    QTest::newRow("multiplier changed") << QStringList{"add 5", "multiplier 5", "add 1"};
    QTest::newRow("cleared and logged again") << QStringList{"add 7", "clear", "add 3"};
    QTest::newRow("band switch round trip") << QStringList{"add 7", "swap", "add 2"};
    QTest::newRow("rows from a staged copy") << QStringList{"add 7", "copy", "add 1", "copy"};
}

void TestIncrementalSave::keptEqualsWhole()
{
    QFETCH(QStringList, steps);
    LogRows rows;
    compare(rows, "the empty log");
    for (const QString& step : steps) {
        apply(rows, step);
        if (QTest::currentTestFailed())
            return;
        compare(rows, step);
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_GUILESS_MAIN(TestIncrementalSave)
#include "tst_incrementalsave.moc"
