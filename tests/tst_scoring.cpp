#include "log/LogRows.h"
#include "contest/Locator.h"
#include "contest/Scoring.h"
#include "storage/IniStore.h"
#include "storage/OperationError.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// One logged contact as the logging handler writes it (points QRB × m, "0" and "D" for a dupe).
QStringList contact(int nr, const QString& call, const QString& locator, const QString& qrb, const QString& points,
                    const QString& dupe = QString(), const QString& serial = QStringLiteral("001"))
{
    // The fields go by position and must match the columns of LogRows. The serial parameter fills
    // the sent number, the one NextSerialToSend() reads; the 001 after it stays fixed.
    return {QString::number(nr), "260606", "1430", call, "SSB", "59", serial, "59", "001",
            locator, qrb, points, dupe, QString()};
}

} // namespace

class TestScoring : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void multiplier_data();
    void multiplier();

    void ownLocatorScoresOneThenTwo();
    void recomputeAddsOneTimesMultiplier();
    void dupeKeepsZeroPoints();
    void recomputeSkipsEmptyLog();

    void totals();
    void dupeCountsAndCanBeBestDx();
    void tieNamesEarlierRow();
    void emptyLogEmptiesTotals();
    void nonIntegerCellStopsAfterQsoCount_data();
    void nonIntegerCellStopsAfterQsoCount();
    void cellNumbers_data();
    void cellNumbers();

    void nextSerial_data();
    void nextSerial();
    void nextSerialFollowsLastRow();
    void nextSerialRejectsNonInteger();

    void stationSummary_data();
    void stationSummary();

private:
    // The directory is declared first so that the store, which keeps its file there, is destroyed
    // before it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<IniStore> m_settings;
};

void TestScoring::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settings = std::make_unique<IniStore>(m_dir->filePath("setup.ini"));
}

// Releases the store before the directory that holds its file is deleted.
void TestScoring::cleanup()
{
    m_settings.reset();
    m_dir.reset();
}

void TestScoring::multiplier_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");

    // A key that was never written is kept apart from one written as empty; both must give 1,
    // since a multiplier of 0 would wipe out all points.
    QTest::newRow("missing") << false << QString() << 1;
    QTest::newRow("saved empty") << true << QString() << 1;
    QTest::newRow("not a number") << true << "x2" << 1;
    QTest::newRow("three") << true << "3" << 3;
}

void TestScoring::multiplier()
{
    QFETCH(bool, present);
    QFETCH(QString, stored);
    QFETCH(int, expected);
    if (present)
        m_settings->writeString("Statistica", "Multiplicator", stored);
    QCOMPARE(Multiplier(*m_settings), expected);
}

// A contact within one's own locator counts as 1 km, so it is logged with 1 × 3 = 3 points.
// Recomputing adds one to the distance before multiplying: (1 + 1) × 3 = 6. The two figures differ
// on purpose in this test, and the QRB cell stays 1.
void TestScoring::ownLocatorScoresOneThenTwo()
{
    m_settings->writeString("Statistica", "Multiplicator", "3");
    const int m = Multiplier(*m_settings);
    const int logged = ContactQrb("KN24EK", "KN24EK") * m;
    QCOMPARE(logged, 3);

    LogRows grid;
    grid.setDataRows({contact(1, "YO3ABC", "KN24EK", "1", QString::number(logged))});
    RecomputePoints(grid, *m_settings);
    QCOMPARE(grid.cell(1, LogRows::ColQrb), QString("1"));
    QCOMPARE(grid.cell(1, LogRows::ColPoints), QString("6"));
}

void TestScoring::recomputeAddsOneTimesMultiplier()
{
    m_settings->writeString("Statistica", "Multiplicator", "2");
    QCOMPARE(ContactQrb("KN24EK", "KN34AA") * Multiplier(*m_settings), 282);

    LogRows grid;
    // QRB cells that disagree with the locator are rewritten too.
    grid.setDataRows({contact(1, "YO3ABC", "KN34AA", "141", "282"), contact(2, "HA1XYZ", "JN45FL", "7", "7")});
    RecomputePoints(grid, *m_settings);
    QCOMPARE(grid.cell(1, LogRows::ColQrb), QString("141"));
    // (141 + 1) × 2 = 284, while the QRB cell keeps the plain 141.
    QCOMPARE(grid.cell(1, LogRows::ColPoints), QString("284"));
    QCOMPARE(grid.cell(2, LogRows::ColQrb), QString("1260"));
    // The distance comes from the locator and not from the old cell of 7: (1260 + 1) × 2 = 2522.
    QCOMPARE(grid.cell(2, LogRows::ColPoints), QString("2522"));
}

// A duplicate keeps its 0 points and its mark while its distance is still worked out. The first
// contact gets 141 + 1 = 142 with the multiplier at 1.
void TestScoring::dupeKeepsZeroPoints()
{
    LogRows grid;
    grid.setDataRows({contact(1, "YO3ABC", "KN34AA", "141", "141"), contact(2, "YO3ABC", "KN34AA", "141", "0", "D")});
    RecomputePoints(grid, *m_settings);
    QCOMPARE(grid.cell(1, LogRows::ColPoints), QString("142"));
    QCOMPARE(grid.cell(2, LogRows::ColQrb), QString("141"));
    QCOMPARE(grid.cell(2, LogRows::ColPoints), QString("0"));
    QCOMPARE(grid.cell(2, LogRows::ColDupe), QString("D"));
}

void TestScoring::recomputeSkipsEmptyLog()
{
    LogRows grid;
    RecomputePoints(grid, *m_settings);
    // An empty log still reports two rows, and row 1 is blank. A loop over the row count has to
    // notice that, or it would write points into the blank row.
    QCOMPARE(grid.rowCount(), 2);
    QVERIFY(grid.cell(1, LogRows::ColQrb).isEmpty());
    QVERIFY(grid.cell(1, LogRows::ColPoints).isEmpty());
}

void TestScoring::totals()
{
    m_settings->writeString("Statistica", "Multiplicator", "2");
    LogRows grid;
    grid.setDataRows({contact(1, "YO3ABC", "KN34AA", "141", "282"), contact(2, "HA1XYZ", "JN45FL", "1260", "2520"),
                      contact(3, "YO9AAA", "KN24EK", "1", "2")});
    RecomputeClaimedTotals(grid, *m_settings);
    // The number of contacts and the multiplier, joined by a semicolon.
    QCOMPARE(m_settings->readString("EDI", "CQSOs", "?"), QString("3;2"));
    // 282 + 2520 + 2 = 2804. The cells already contain the multiplier, so the sum must not be
    // multiplied again.
    QCOMPARE(m_settings->readString("EDI", "CQSOP", "?"), QString("2804"));
    QCOMPARE(m_settings->readString("EDI", "CToSc", "?"), QString("2804"));
    QCOMPARE(m_settings->readString("EDI", "CODXC", "?"), QString("HA1XYZ;JN45FL;1260"));
}

// A duplicate counts as a contact and adds nothing to the points, yet its 1260 km still make it
// the longest distance.
void TestScoring::dupeCountsAndCanBeBestDx()
{
    LogRows grid;
    grid.setDataRows({contact(1, "YO3ABC", "KN34AA", "141", "141"), contact(2, "HA1XYZ", "JN45FL", "1260", "0", "D")});
    RecomputeClaimedTotals(grid, *m_settings);
    QCOMPARE(m_settings->readString("EDI", "CQSOs", "?"), QString("2;1"));
    QCOMPARE(m_settings->readString("EDI", "CQSOP", "?"), QString("141"));
    QCOMPARE(m_settings->readString("EDI", "CODXC", "?"), QString("HA1XYZ;JN45FL;1260"));
}

// Rows 2 and 3 tie at 141, so a later row may replace the best one only when it is strictly
// farther. The first row, at 5, makes sure that a replacement does happen.
void TestScoring::tieNamesEarlierRow()
{
    LogRows grid;
    grid.setDataRows({contact(1, "YO3ABC", "KN24EL", "5", "5"), contact(2, "YO3FIRST", "KN34AA", "141", "141"),
                      contact(3, "YO3LATER", "KN34AA", "141", "141")});
    RecomputeClaimedTotals(grid, *m_settings);
    QCOMPARE(m_settings->readString("EDI", "CODXC", "?"), QString("YO3FIRST;KN34AA;141"));
}

// Old totals must be overwritten with empty text. The default "?" tells an empty value from a
// missing key, so removing the keys would fail here.
void TestScoring::emptyLogEmptiesTotals()
{
    for (const char* key : {"CQSOs", "CQSOP", "CToSc", "CODXC"})
        m_settings->writeString("EDI", key, "stale");
    LogRows grid;
    RecomputeClaimedTotals(grid, *m_settings);
    for (const char* key : {"CQSOs", "CQSOP", "CToSc", "CODXC"})
        QCOMPARE(m_settings->readString("EDI", key, "?"), QString());
    QCOMPARE(NextSerialToSend(grid), QString("001"));
}

void TestScoring::nonIntegerCellStopsAfterQsoCount_data()
{
    QTest::addColumn<QString>("qrb");
    QTest::addColumn<QString>("points");

    QTest::newRow("points") << "141" << "14x";
    // A space inside the number makes it unusable; reading only the leading 1 would give a wrong
    // distance.
    QTest::newRow("QRB") << "1 41" << "141";
    QTest::newRow("empty QRB") << QString() << "141";
}

// The numbers of a log's cells: plain digits (read the short way) and every other form give what the
// general rule gives; anything else is refused, in 32 and 64 bits.
void TestScoring::cellNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok32");
    QTest::addColumn<qint64>("value32");
    QTest::addColumn<bool>("ok64");
    QTest::addColumn<qint64>("value64");
    QTest::newRow("0") << "0" << true << 0LL << true << 0LL;
    QTest::newRow("leading zeros") << "007" << true << 7LL << true << 7LL;
    QTest::newRow("nine digits") << "123456789" << true << 123456789LL << true << 123456789LL;
    QTest::newRow("ten digits, fits") << "2147483647" << true << 2147483647LL << true << 2147483647LL;
    QTest::newRow("ten digits, too big for 32") << "2147483648" << false << 0LL << true << 2147483648LL;
    QTest::newRow("eighteen digits") << "999999999999999999" << false << 0LL << true << 999999999999999999LL;
    QTest::newRow("nineteen digits, fits") << "9223372036854775807" << false << 0LL << true
                                          << 9223372036854775807LL;
    QTest::newRow("nineteen digits, too big") << "9223372036854775808" << false << 0LL << false << 0LL;
    QTest::newRow("negative") << "-3" << true << -3LL << true << -3LL;
    QTest::newRow("plus") << "+3" << true << 3LL << true << 3LL;
    QTest::newRow("hex") << "0x1F" << true << 31LL << true << 31LL;
    QTest::newRow("dollar hex") << "$10" << true << 16LL << true << 16LL;
    QTest::newRow("empty") << "" << false << 0LL << false << 0LL;
    QTest::newRow("space before") << " 5" << false << 0LL << false << 0LL;
    QTest::newRow("space after") << "5 " << false << 0LL << false << 0LL;
    QTest::newRow("letter") << "14x" << false << 0LL << false << 0LL;
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0665") << false << 0LL << false << 0LL;
}

void TestScoring::cellNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, ok32);
    QFETCH(qint64, value32);
    QFETCH(bool, ok64);
    QFETCH(qint64, value64);
    if (ok32)
        QCOMPARE(qint64(StrToInt(text)), value32);
    else
        QVERIFY_THROWS_EXCEPTION(OperationError, StrToInt(text));
    if (ok64)
        QCOMPARE(StrToInt64(text), value64);
    else
        QVERIFY_THROWS_EXCEPTION(OperationError, StrToInt64(text));
}

// The contact count is saved before the cells are read, so it is new even though the call throws.
// The other totals are saved only after all rows are read: the good first row with 5 points leaves
// no partial sum behind.
void TestScoring::nonIntegerCellStopsAfterQsoCount()
{
    QFETCH(QString, qrb);
    QFETCH(QString, points);
    for (const char* key : {"CQSOs", "CQSOP", "CToSc", "CODXC"})
        m_settings->writeString("EDI", key, "old");
    LogRows grid;
    grid.setDataRows({contact(1, "YO3ABC", "KN24EL", "5", "5"), contact(2, "YO3XYZ", "KN34AA", qrb, points)});
    QVERIFY_THROWS_EXCEPTION(OperationError, RecomputeClaimedTotals(grid, *m_settings));
    QCOMPARE(m_settings->readString("EDI", "CQSOs", "?"), QString("2;1"));
    for (const char* key : {"CQSOP", "CToSc", "CODXC"})
        QCOMPARE(m_settings->readString("EDI", key, "?"), QString("old"));
}

void TestScoring::nextSerial_data()
{
    QTest::addColumn<QString>("lastSerial");
    QTest::addColumn<QString>("next");

    QTest::newRow("001") << "001" << "002";
    QTest::newRow("007") << "007" << "008";
    // The leading zero does not mean octal: 041 is forty-one and is followed by 042.
    QTest::newRow("041") << "041" << "042";
    // Three digits are a minimum width, not a limit, so the number grows to four instead of
    // starting over.
    QTest::newRow("999 to 1000") << "999" << "1000";
    QTest::newRow("1234") << "1234" << "1235";
}

void TestScoring::nextSerial()
{
    QFETCH(QString, lastSerial);
    QFETCH(QString, next);
    LogRows grid;
    grid.setDataRows({contact(1, "YO3ABC", "KN34AA", "141", "141", QString(), lastSerial)});
    QCOMPARE(NextSerialToSend(grid), next);
}

// The last row decides, not the highest number: after 050 and 012 comes 013.
void TestScoring::nextSerialFollowsLastRow()
{
    LogRows grid;
    grid.setDataRows({contact(1, "YO3ABC", "KN34AA", "141", "141", QString(), "050"),
                      contact(2, "YO3XYZ", "KN34AA", "141", "141", QString(), "012")});
    QCOMPARE(NextSerialToSend(grid), QString("013"));
}

// An unreadable serial raises an error instead of quietly starting again from 001, which would
// send a number twice.
void TestScoring::nextSerialRejectsNonInteger()
{
    LogRows grid;
    grid.setDataRows({contact(1, "YO3ABC", "KN34AA", "141", "141", QString(), "0x")});
    QVERIFY_THROWS_EXCEPTION(OperationError, NextSerialToSend(grid));
}

void TestScoring::stationSummary_data()
{
    QTest::addColumn<bool>("configured");
    QTest::addColumn<bool>("moon");
    QTest::addColumn<QString>("expected");

    QTest::newRow("defaults") << false << false << "NoCall - 599 001 - KN24EK";
    // The place name is stored in this case too, so its absence from the text shows that it
    // depends on the moon contest setting.
    QTest::newRow("configured") << true << false << "YO3KXL - 599 001 - KN34AA";
    QTest::newRow("moon contest") << true << true << "YO3KXL - 599 001 - KN34AA - Bucuresti";
}

void TestScoring::stationSummary()
{
    QFETCH(bool, configured);
    QFETCH(bool, moon);
    QFETCH(QString, expected);
    // When this is skipped the store has no station data, and the summary falls back to NoCall and
    // KN24EK.
    if (configured) {
        m_settings->writeString("EDI", "PCall", "YO3KXL");
        m_settings->writeString("EDI", "PWWLo", "KN34AA");
        m_settings->writeString("Setari", "Locator", "Bucuresti");
    }
    m_settings->writeBool("Setari", "MoonContest", moon);
    QCOMPARE(StationSummary(*m_settings, "599", "001"), expected);
}

// Runs without a GUI application, so nothing tested here may need widgets or a display.
QTEST_GUILESS_MAIN(TestScoring)
#include "tst_scoring.moc"
