// The check of a log before it is submitted: one fault per case through vantrebisko-cli (lines and exit
// code), the same lines from the core routine, and the Export menu's list dialog.
#include "MainWindowFixture.h"

#include "app/ui/TForm1.h"
#include "export/LogCheck.h"
#include "storage/LogFile.h"
#include "storage/TextFile.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using Replacements = QList<QPair<QString, QString>>;

// A clean one-stage contest (2026-06-06 14:00 to 2026-06-07 14:00 UTC), multiplier 2. Row 1 keeps the points
// written when it was logged (141 × 2), row 2 the recomputed ones ((1260 + 1) × 2), row 3 is a marked dupe.
const QStringList kCleanLog = {
    u"[Interfata]"_s,
    u"Limba=Engleza"_s,
    u"[Setari]"_s,
    u"Nume Log=/tmp/contest.log"_s,
    u"MoonContest=0"_s,
    u"Locator=Bucuresti"_s,
    u"Etapa doua=False"_s,
    u"Etapa 1-a start=1780754400"_s,
    u"Etapa 1-a stop=1780840800"_s,
    u"Etapa 2-a start=1781359200"_s,
    u"Etapa 2-a stop=1781366400"_s,
    u"Log=ONLINE Log"_s,
    u"[EDI]"_s,
    u"TName=CUPA TEST"_s,
    u"TDateStart=20260606"_s,
    u"TDateStop=20260607"_s,
    u"PCall=YO3ABC/P"_s,
    u"PWWLo=KN24EK"_s,
    u"PSect=SO"_s,
    u"PBand=144 MHz"_s,
    u"RName=Ion Popescu"_s,
    u"CQSOs=4;2"_s,
    u"CQSOP=2806"_s,
    u"CToSc=2806"_s,
    u"CODXC=OK1ABC;JN45FL;1260"_s,
    u"[Statistica]"_s,
    u"Multiplicator=2"_s,
    u"StartLog"_s,
    u"1,260606,1400,YO2XYZ,SSB,59,001,59,011,KN34AA,141,282,,"_s,
    u"2,260606,1410,OK1ABC,CW,599,002,599,023,JN45FL,1260,2522,,"_s,
    u"3,260606,1412,YO2XYZ,SSB,59,003,59,012,KN34AA,141,0,D,"_s,
    u"4,260607,1359,YO3ZZZ,FM,59,004,59,005,KN24EK,1,2,,\"Bucuresti, sector 3\""_s,
    u"EndLog"_s,
};

// Builds a variant of the clean log by swapping whole lines. A null replacement (the {} in the
// tables) removes the line, while text such as "CQSOs=" keeps the key with an empty value. Pairs
// are applied in order, each to the first exact match in the list as changed so far. A line that
// is not found aborts the run, so a slip in the table cannot quietly test an unchanged log.
QStringList applied(const Replacements& replacements)
{
    QStringList lines = kCleanLog;
    for (const auto& [from, to] : replacements) {
        const int at = lines.indexOf(from);
        if (at < 0)
            qFatal("no line \"%s\" in the clean log", qPrintable(from));
        if (to.isNull())
            lines.removeAt(at);
        else
            lines[at] = to;
    }
    return lines;
}

// A file that cannot be opened gives empty bytes, the same as an empty file.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Outcome of one command-line run. The two streams are kept apart because findings belong on
// standard output and failures on standard error.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program to its end, waiting up to 60 seconds. TMPDIR and the working directory both
// point at tmp, so a test can list what was left there, and relative file names in args resolve
// against it.
Run runCli(const QStringList& args, const QString& tmp)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"TMPDIR"_s, tmp);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(tmp);
    process.start(QStringLiteral(CLI_PATH), args);
    if (!process.waitForFinished(60000))
        qFatal("vantrebisko-cli did not finish");
    Run result;
    // The exit code means nothing after a crash. The -1 cannot pass for an expected result, since
    // the tests look for 0, 1 or 2.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

} // namespace

// Puts the check through three entrances: the core routine, the command line and the Export menu.
// The command line judges the file as it lies, while the menu item judges the rows and settings
// the window holds after loading, so the two can differ on the same log.
class TestLogCheck : public QObject
{
    Q_OBJECT

private slots:
    void findings_data();
    void findings();
    void badArguments_data();
    void badArguments();
    void menuItemShowsTheSameLines_data();
    void menuItemShowsTheSameLines();
    void menuItemChecksTheLogAsLoaded();
    void menuItemWithoutALog();
};

// Table of log variants with the complete list of lines expected, findings on the settings before
// those on the rows. The written points of the clean log add up to 282 + 2522 + 0 + 2 = 2806.
// Recomputed points are (QRB + 1) × 2, which turns rows 1 and 4 into 284 and 4 and the total into
// 2810. A case that changes points has to change the claimed totals too, or it would draw extra
// settings lines.
void TestLogCheck::findings_data()
{
    QTest::addColumn<Replacements>("replacements");
    QTest::addColumn<QStringList>("expected");

    const QString row1 = u"1,260606,1400,YO2XYZ,SSB,59,001,59,011,KN34AA,141,282,,"_s;
    const QString row2 = u"2,260606,1410,OK1ABC,CW,599,002,599,023,JN45FL,1260,2522,,"_s;
    const QString row3 = u"3,260606,1412,YO2XYZ,SSB,59,003,59,012,KN34AA,141,0,D,"_s;
    const QString row4 = u"4,260607,1359,YO3ZZZ,FM,59,004,59,005,KN24EK,1,2,,\"Bucuresti, sector 3\""_s;
    // Totals after row 3 loses its dupe mark and scores 282, or row 2 becomes a dupe.
    const Replacements totals3088 = {{u"CQSOP=2806"_s, u"CQSOP=3088"_s}, {u"CToSc=2806"_s, u"CToSc=3088"_s}};
    // With row 2 as a dupe, 282 + 0 + 0 + 2 = 284 remain; with row 3 counted, 2806 + 282 = 3088.
    const Replacements totals284 = {{u"CQSOP=2806"_s, u"CQSOP=284"_s}, {u"CToSc=2806"_s, u"CToSc=284"_s}};

    // Row 1 at 14:00 on the first day and row 4 at 13:59 on the last are both accepted. The minute
    // 14:00 also covers instants after the exact start, but at the stop it covers none that are
    // still inside.
    QTest::newRow("clean log, first and last minutes of the stage") << Replacements{} << QStringList{};
    // Without contacts the totals and the best DX are claimed as empty text, not as 0.
    QTest::newRow("empty log") << Replacements{{row1, {}},
                                               {row2, {}},
                                               {row3, {}},
                                               {row4, {}},
                                               {u"CQSOs=4;2"_s, u"CQSOs="_s},
                                               {u"CQSOP=2806"_s, u"CQSOP="_s},
                                               {u"CToSc=2806"_s, u"CToSc="_s},
                                               {u"CODXC=OK1ABC;JN45FL;1260"_s, u"CODXC="_s}}
                               << QStringList{};

    // Stage windows: both ends exclusive; the clock stamps the minute an instant falls in.
    // A contact outside them names the windows that are set.
    const QString stage1 = u" (stage 1: 2026-06-06 14:00 to 2026-06-07 14:00 UTC)"_s;
    const QString noStage = u" (no stage set)"_s;
    QTest::newRow("a minute before the start")
        << Replacements{{row2, u"2,260606,1359,OK1ABC,CW,599,002,599,023,JN45FL,1260,2522,,"_s}}
        << QStringList{u"row 2: 2026-06-06 13:59 UTC lies outside the contest stages"_s + stage1};
    // A contact outside the stages does not count as an earlier one, so row 3 loses the contact it
    // was a dupe of and one moved time gives two findings.
    QTest::newRow("before the start, the dupe after it is a first contact")
        << Replacements{{row1, u"1,260606,1359,YO2XYZ,SSB,59,001,59,011,KN34AA,141,282,,"_s}}
        << QStringList{u"row 1: 2026-06-06 13:59 UTC lies outside the contest stages"_s + stage1,
                       u"row 3: marked \"D\" but \"YO2XYZ\" was not worked earlier in stage 1"_s};
    QTest::newRow("at the end") << Replacements{{row4, u"4,260607,1400,YO3ZZZ,FM,59,004,59,005,KN24EK,1,2,,"_s}}
                                << QStringList{u"row 4: 2026-06-07 14:00 UTC lies outside the contest stages"_s + stage1};
    // Stage 2 has times in the settings, but "Etapa doua=False" switches it off: its window
    // neither accepts the contact nor appears in the text.
    QTest::newRow("in stage 2 of a one-stage contest")
        << Replacements{{row4, u"4,260613,1430,YO3ZZZ,FM,59,004,59,005,KN24EK,1,2,,"_s}}
        << QStringList{u"row 4: 2026-06-13 14:30 UTC lies outside the contest stages"_s + stage1};
    // Row 3 repeats YO2XYZ without a mark and still draws no dupe finding, because dupes are
    // judged within a stage and no stage is set. Its 282 points raise the totals to 3088.
    QTest::newRow("no stage times") << Replacements{{u"Etapa 1-a start=1780754400"_s, {}},
                                                    {u"Etapa 1-a stop=1780840800"_s, {}},
                                                    {row3,
                                                     u"3,260606,1412,YO2XYZ,SSB,59,003,59,012,KN34AA,141,282,,"_s}} +
                                           totals3088
                                    << QStringList{u"row 1: 2026-06-06 14:00 UTC lies outside the contest stages"_s + noStage,
                                                   u"row 2: 2026-06-06 14:10 UTC lies outside the contest stages"_s + noStage,
                                                   u"row 3: 2026-06-06 14:12 UTC lies outside the contest stages"_s + noStage,
                                                   u"row 4: 2026-06-07 13:59 UTC lies outside the contest stages"_s + noStage};
    // The contact falls into the gap between the two windows, and both are named.
    QTest::newRow("before stage 2 of a two-stage contest")
        << Replacements{{u"Etapa doua=False"_s, u"Etapa doua=True"_s},
                        {row4, u"4,260613,1359,YO3ZZZ,FM,59,004,59,005,KN24EK,1,2,,"_s}}
        << QStringList{u"row 4: 2026-06-13 13:59 UTC lies outside the contest stages (stage 1: 2026-06-06 14:00 to "
                       u"2026-06-07 14:00 UTC; stage 2: 2026-06-13 14:00 to 2026-06-13 16:00 UTC)"_s};
    // June has 30 days, so the digits are well formed but the date does not exist. No stage
    // finding follows, as there is no instant to place in a window.
    QTest::newRow("not a date")
        << Replacements{{row2, u"2,260631,1410,OK1ABC,CW,599,002,599,023,JN45FL,1260,2522,,"_s}}
        << QStringList{u"row 2: date \"260631\" and time \"1410\" are not a date (yymmdd) and time (hhmm)"_s};
    // Dupes are counted within one stage, so YO2XYZ may be worked again in stage 2. Row 4 now
    // earns 282 instead of 2: 2806 - 2 + 282 = 3086.
    QTest::newRow("second stage: same station again is no dupe")
        << Replacements{{u"Etapa doua=False"_s, u"Etapa doua=True"_s},
                        {row4, u"4,260613,1430,YO2XYZ,FM,59,004,59,005,KN34AA,141,282,,"_s},
                        {u"CQSOP=2806"_s, u"CQSOP=3086"_s},
                        {u"CToSc=2806"_s, u"CToSc=3086"_s}}
        << QStringList{};
    // The earlier contact was in stage 1, so the mark is wrong in stage 2. The 0 points agree with
    // the mark and are not reported as well; the totals are 2806 - 2 = 2804.
    QTest::newRow("second stage: marked dupe of a stage-1 station")
        << Replacements{{u"Etapa doua=False"_s, u"Etapa doua=True"_s},
                        {row4, u"4,260613,1430,YO2XYZ,FM,59,004,59,005,KN34AA,141,0,D,"_s},
                        {u"CQSOP=2806"_s, u"CQSOP=2804"_s},
                        {u"CToSc=2806"_s, u"CToSc=2804"_s}}
        << QStringList{u"row 4: marked \"D\" but \"YO2XYZ\" was not worked earlier in stage 2"_s};

    // Forms of locators and callsigns.
    QTest::newRow("locator of five characters")
        << Replacements{{row4, u"4,260607,1359,YO3ZZZ,FM,59,004,59,005,KN24E,1,2,,"_s}}
        << QStringList{u"row 4: locator \"KN24E\" is not six characters of the form AA00AA"_s};
    // The last two letters of a locator run from A to X.
    QTest::newRow("locator letter beyond X")
        << Replacements{{row4, u"4,260607,1359,YO3ZZZ,FM,59,004,59,005,KN24EY,1,2,,"_s}}
        << QStringList{u"row 4: locator \"KN24EY\" is not six characters of the form AA00AA"_s};
    // The first two letters run from A to R. SN24EK would lie far from KN24EK, yet the row's QRB
    // of 1 draws no finding: a malformed locator is reported without comparing distance or points.
    QTest::newRow("locator field beyond R")
        << Replacements{{row4, u"4,260607,1359,YO3ZZZ,FM,59,004,59,005,SN24EK,1,2,,"_s}}
        << QStringList{u"row 4: locator \"SN24EK\" is not six characters of the form AA00AA"_s};
    QTest::newRow("callsign without a digit")
        << Replacements{{row4, u"4,260607,1359,YOZZZ,FM,59,004,59,005,KN24EK,1,2,,"_s}}
        << QStringList{u"row 4: callsign \"YOZZZ\" cannot be a callsign"_s};
    // A dash is refused, while the slash in the clean log's own callsign YO3ABC/P is accepted.
    QTest::newRow("callsign with a dash")
        << Replacements{{row4, u"4,260607,1359,YO3ZZZ-1,FM,59,004,59,005,KN24EK,1,2,,"_s}}
        << QStringList{u"row 4: callsign \"YO3ZZZ-1\" cannot be a callsign"_s};
    QTest::newRow("empty callsign") << Replacements{{row4, u"4,260607,1359,,FM,59,004,59,005,KN24EK,1,2,,"_s}}
                                    << QStringList{u"row 4: callsign \"\" cannot be a callsign"_s};

    // Dupe marks.
    QTest::newRow("unmarked second contact")
        << Replacements{{row3, u"3,260606,1412,YO2XYZ,SSB,59,003,59,012,KN34AA,141,282,,"_s}} + totals3088
        << QStringList{u"row 3: second contact with \"YO2XYZ\" in stage 1 (first in row 1) is not marked \"D\""_s};
    // Row 2 scores 0, hence the totals of 284, but the claimed best DX stays OK1ABC with 1260 km
    // and is not reported: a row marked as a dupe still counts for the best DX.
    QTest::newRow("marked without an earlier contact")
        << Replacements{{row2, u"2,260606,1410,OK1ABC,CW,599,002,599,023,JN45FL,1260,0,D,"_s}} + totals284
        << QStringList{u"row 2: marked \"D\" but \"OK1ABC\" was not worked earlier in stage 1"_s};
    // In a moon contest the mode takes part in the dupe test. CW after SSB is a new contact, so
    // the mark on row 3 is wrong.
    QTest::newRow("moon contest: another mode is no dupe")
        << Replacements{{u"MoonContest=0"_s, u"MoonContest=1"_s},
                        {row3, u"3,260606,1412,YO2XYZ,CW,599,003,599,012,KN34AA,141,0,D,"_s}}
        << QStringList{u"row 3: marked \"D\" but \"YO2XYZ\" was not worked earlier in stage 1"_s};
    // SSB and FM count as one mode here, so changing between them does not make a new contact.
    QTest::newRow("moon contest: FM after SSB is a dupe")
        << Replacements{{u"MoonContest=0"_s, u"MoonContest=1"_s},
                        {row3, u"3,260606,1412,YO2XYZ,FM,59,003,59,012,KN34AA,141,0,D,"_s}}
        << QStringList{};
    // The "X" reads as unmarked, so one odd character gives three lines: the mark itself, the
    // repeated contact and the 0 points where a counted contact earns 282 or 284. The claimed
    // totals still agree, as they are compared with the sum of the written points.
    QTest::newRow("odd dupe mark")
        << Replacements{{row3, u"3,260606,1412,YO2XYZ,SSB,59,003,59,012,KN34AA,141,0,X,"_s}}
        << QStringList{u"row 3: dupe mark \"X\" is neither \"D\" nor empty"_s,
                       u"row 3: second contact with \"YO2XYZ\" in stage 1 (first in row 1) is not marked \"D\""_s,
                       u"row 3: points \"0\" differ from 282 (or 284 once recomputed)"_s};

    // Points and claimed totals.
    QTest::newRow("points off by one")
        << Replacements{{row1, u"1,260606,1400,YO2XYZ,SSB,59,001,59,011,KN34AA,141,283,,"_s},
                        {u"CQSOP=2806"_s, u"CQSOP=2807"_s},
                        {u"CToSc=2806"_s, u"CToSc=2807"_s}}
        << QStringList{u"row 1: points \"283\" differ from 282 (or 284 once recomputed)"_s};
    // The totals are raised to 3088 to match the written points, which leaves the row as the sole
    // finding.
    QTest::newRow("points of a dupe") << Replacements{{row3,
                                                       u"3,260606,1412,YO2XYZ,SSB,59,003,59,012,KN34AA,141,282,D,"_s}} +
                                             totals3088
                                      << QStringList{u"row 3: points \"282\" of a dupe are not 0"_s};
    // The 282 points are not reported, so points are measured against the computed distance of 141
    // km and not against the written QRB of 140.
    QTest::newRow("QRB off") << Replacements{{row1, u"1,260606,1400,YO2XYZ,SSB,59,001,59,011,KN34AA,140,282,,"_s}}
                             << QStringList{u"row 1: QRB \"140\" differs from the distance 141 km"_s};
    // Claimed points may match either of two sums, 2806 from the written points or 2810 from the
    // recomputed ones; 2800 matches neither. CToSc still holds 2806 and is judged by itself.
    QTest::newRow("claimed points")
        << Replacements{{u"CQSOP=2806"_s, u"CQSOP=2800"_s}}
        << QStringList{
               u"settings: claimed CQSOP \"2800\" differs from the rows' \"2806\" (\"2810\" once recomputed)"_s};
    // The count takes in the marked dupe, so the four rows give 4.
    QTest::newRow("claimed count") << Replacements{{u"CQSOs=4;2"_s, u"CQSOs=3;2"_s}}
                                   << QStringList{u"settings: claimed CQSOs \"3;2\" differs from the rows' \"4;2\""_s};
    QTest::newRow("claimed totals of the recomputed points, as opening the log writes them")
        << Replacements{{u"CQSOP=2806"_s, u"CQSOP=2810"_s}, {u"CToSc=2806"_s, u"CToSc=2810"_s}} << QStringList{};
    QTest::newRow("claimed points, the rows' points recomputed differ")
        << Replacements{{u"CToSc=2806"_s, u"CToSc=2812"_s}}
        << QStringList{
               u"settings: claimed CToSc \"2812\" differs from the rows' \"2806\" (\"2810\" once recomputed)"_s};
    // The text offers no second value here, since recomputing the points leaves the distances as
    // they are.
    QTest::newRow("claimed best DX")
        << Replacements{{u"CODXC=OK1ABC;JN45FL;1260"_s, u"CODXC=YO2XYZ;KN34AA;141"_s}}
        << QStringList{
               u"settings: claimed CODXC \"YO2XYZ;KN34AA;141\" differs from the rows' \"OK1ABC;JN45FL;1260\""_s};
    // One unreadable number makes the sum impossible, so the claimed totals are reported as not
    // checked instead of wrong, and the row gets a line of its own.
    QTest::newRow("points no number")
        << Replacements{{row1, u"1,260606,1400,YO2XYZ,SSB,59,001,59,011,KN34AA,141,lots,,"_s}}
        << QStringList{u"settings: claimed totals not checked: 'lots' is not a valid integer value"_s,
                       u"row 1: points \"lots\" differ from 282 (or 284 once recomputed)"_s};

    // Header values the EDI file needs.
    QTest::newRow("no own callsign") << Replacements{{u"PCall=YO3ABC/P"_s, u"PCall="_s}}
                                     << QStringList{u"settings: own callsign (PCall) is empty"_s};
    // A missing key differs from an empty one: without the PCall line the callsign reads as
    // "NoCall", which has no digit and fails the check of its form.
    QTest::newRow("own callsign missing")
        << Replacements{{u"PCall=YO3ABC/P"_s, {}}}
        << QStringList{u"settings: own callsign (PCall) \"NoCall\" cannot be a callsign"_s};
    // The rows' distances depend on the own locator, yet no row is reported here or in the next
    // case: when the own locator is empty or malformed, the QRB and points are not compared with a
    // distance.
    QTest::newRow("no own locator") << Replacements{{u"PWWLo=KN24EK"_s, u"PWWLo="_s}}
                                    << QStringList{u"settings: own locator (PWWLo) is empty"_s};
    QTest::newRow("own locator malformed")
        << Replacements{{u"PWWLo=KN24EK"_s, u"PWWLo=KN24"_s}}
        << QStringList{u"settings: own locator (PWWLo) \"KN24\" is not six characters of the form AA00AA"_s};
    QTest::newRow("no band") << Replacements{{u"PBand=144 MHz"_s, u"PBand="_s}}
                             << QStringList{u"settings: band (PBand) is empty"_s};
    QTest::newRow("band outside the table")
        << Replacements{{u"PBand=144 MHz"_s, u"PBand=145 MHz"_s}}
        << QStringList{u"settings: band (PBand) \"145 MHz\" is not in the band table"_s};
    // A missing PBand takes a default, unlike the empty one above, which is reported.
    QTest::newRow("band missing counts as 144 MHz") << Replacements{{u"PBand=144 MHz"_s, {}}} << QStringList{};
    QTest::newRow("no contest name") << Replacements{{u"TName=CUPA TEST"_s, u"TName="_s}}
                                     << QStringList{u"settings: contest name (TName) is empty"_s};
    // PSect has no such default: with its line removed it reads as empty.
    QTest::newRow("no section") << Replacements{{u"PSect=SO"_s, {}}}
                                << QStringList{u"settings: section (PSect) is empty"_s};

    // ';' would split an EDI field.
    QTest::newRow("';' in a header value") << Replacements{{u"RName=Ion Popescu"_s, u"RName=Ion;Popescu"_s}}
                                           << QStringList{u"settings: RName \"Ion;Popescu\" holds \";\""_s};
    QTest::newRow("';' in the own QTH") << Replacements{{u"Locator=Bucuresti"_s, u"Locator=Buc;uresti"_s}}
                                        << QStringList{u"settings: own QTH (Locator) \"Buc;uresti\" holds \";\""_s};
    QTest::newRow("';' in the QTH of a row")
        << Replacements{{row4, u"4,260607,1359,YO3ZZZ,FM,59,004,59,005,KN24EK,1,2,,Bucuresti;3"_s}}
        << QStringList{u"row 4: QTH \"Bucuresti;3\" holds \";\""_s};
    // "02;3" is no number either, but for a received serial the ";" is all that gets reported.
    QTest::newRow("';' in a received serial")
        << Replacements{{row2, u"2,260606,1410,OK1ABC,CW,599,002,599,02;3,JN45FL,1260,2522,,"_s}}
        << QStringList{u"row 2: serial received \"02;3\" holds \";\""_s};

    // Serials sent.
    QTest::newRow("first serial not 001")
        << Replacements{{row1, u"1,260606,1400,YO2XYZ,SSB,59,000,59,011,KN34AA,141,282,,"_s},
                        {row2, u"2,260606,1410,OK1ABC,CW,599,001,599,023,JN45FL,1260,2522,,"_s},
                        {row3, u"3,260606,1412,YO2XYZ,SSB,59,002,59,012,KN34AA,141,0,D,"_s},
                        {row4, u"4,260607,1359,YO3ZZZ,FM,59,003,59,005,KN24EK,1,2,,"_s}}
        << QStringList{u"row 1: serial sent 000 does not start at 001"_s};
    // Row 3 sent 003, so 005 leaves out 004.
    QTest::newRow("serial skipped") << Replacements{{row4, u"4,260607,1359,YO3ZZZ,FM,59,005,59,005,KN24EK,1,2,,"_s}}
                                    << QStringList{u"row 4: serial sent 005 skips 004"_s};
    // A gap before the first contact is counted from 001 and reported once, as a range. Rows 2 to
    // 4 carry on from 004 without a gap and draw nothing.
    QTest::newRow("serials skipped")
        << Replacements{{row1, u"1,260606,1400,YO2XYZ,SSB,59,004,59,011,KN34AA,141,282,,"_s},
                        {row2, u"2,260606,1410,OK1ABC,CW,599,005,599,023,JN45FL,1260,2522,,"_s},
                        {row3, u"3,260606,1412,YO2XYZ,SSB,59,006,59,012,KN34AA,141,0,D,"_s},
                        {row4, u"4,260607,1359,YO3ZZZ,FM,59,007,59,005,KN24EK,1,2,,"_s}}
        << QStringList{u"row 1: serial sent 004 skips 001 to 003"_s};
    QTest::newRow("serial repeated") << Replacements{{row4, u"4,260607,1359,YO3ZZZ,FM,59,003,59,005,KN24EK,1,2,,"_s}}
                                     << QStringList{u"row 4: serial sent 003 repeats row 3"_s};
    QTest::newRow("serial no number") << Replacements{{row4, u"4,260607,1359,YO3ZZZ,FM,59,,59,005,KN24EK,1,2,,"_s}}
                                      << QStringList{u"row 4: serial sent \"\" is not a number"_s};
}

// Runs one table row through the core routine and then through the command line and expects the
// same lines from both, so neither can drift from the other.
void TestLogCheck::findings()
{
    QFETCH(Replacements, replacements);
    QFETCH(QStringList, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString log = dir.filePath(u"contest.log"_s);
    TextFile::write(log, applied(replacements));
    // Read before the first check, so a write by either the core routine or the command line shows
    // up in the comparison below.
    const QByteArray before = readBytes(log);

    QCOMPARE(LogCheckLines(CheckLogFile(log)), expected);

    // A second folder, apart from the one with the log: whatever is found in it afterwards was
    // left there by the command line.
    QTemporaryDir tmp;
    const Run r = runCli({u"check"_s, log}, tmp.path());
    // Findings are results and not errors, so standard error stays empty even when the exit code
    // is 1.
    QCOMPARE(r.err, QByteArray());
    // 0 means a clean log and 1 means findings; badArguments() covers 2, for a check that could
    // not be made.
    QCOMPARE(r.exitCode, expected.isEmpty() ? 0 : 1);
    // One UTF-8 line for each finding, closed by a newline. A clean log prints nothing at all.
    QByteArray lines;
    for (const QString& line : expected)
        lines += line.toUtf8() + '\n';
    QCOMPARE(r.out, lines);
    // The check changes nothing and leaves nothing behind.
    QCOMPARE(readBytes(log), before);
    QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
}

// The err column holds a fragment that may stand anywhere in the message. File names are relative
// to the temporary folder in which badArguments() runs the program.
void TestLogCheck::badArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("no log") << QStringList{u"check"_s} << QByteArray("check needs a log file");
    QTest::newRow("two logs") << QStringList{u"check"_s, u"a.log"_s, u"b.log"_s} << QByteArray("unexpected argument");
    QTest::newRow("option") << QStringList{u"check"_s, u"-o"_s, u"x"_s} << QByteArray("unknown option: -o");
    QTest::newRow("missing file") << QStringList{u"check"_s, u"nowhere.log"_s} << QByteArray("no such file");
    // The dot is the working directory, which exists, so the message must differ from the one for
    // a missing file.
    QTest::newRow("a folder") << QStringList{u"check"_s, u"."_s} << QByteArray("not a file");
    QTest::newRow("no log file") << QStringList{u"check"_s, u"notalog.log"_s} << QByteArray("no StartLog line");
    // The row in short.log has 4 fields. A full row has 14, counting the dupe mark and the QTH at
    // its end even when they are empty.
    QTest::newRow("short row") << QStringList{u"check"_s, u"short.log"_s} << QByteArray("instead of 14");
}

// Arguments or files that prevent a check must end in exit code 2, nothing on standard output and
// a single line on standard error.
void TestLogCheck::badArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, err);
    QTemporaryDir tmp;
    // Both files have to lie in tmp, which runCli() makes the working directory. This one has
    // header lines but no StartLog; the next has a StartLog line followed by a row that breaks off
    // after the callsign.
    TextFile::write(tmp.filePath(u"notalog.log"_s), {u"[EDI]"_s, u"PCall=YO3ABC"_s});
    TextFile::write(tmp.filePath(u"short.log"_s), {u"StartLog"_s, u"1,260606,1400,YO2XYZ"_s, u"EndLog"_s});
    const Run r = runCli(args, tmp.path());
    // Must differ from 1, which would tell a calling script that the log was read and has faults.
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QByteArray());
    QVERIFY2(r.err.startsWith("vantrebisko-cli: ") && r.err.contains(err), r.err.constData());
    QCOMPARE(r.err.count('\n'), 1);
}

// rowWord is the beginning of a finding on a row in the given language. The clean case leaves it
// null, as it has no lines to compare.
void TestLogCheck::menuItemShowsTheSameLines_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("clean");
    QTest::addColumn<QString>("rowWord");
    QTest::newRow("English, faults") << u"Engleza"_s << u"Check log"_s << false << u"row "_s;
    QTest::newRow("Romanian, faults") << u"Romana"_s << u"Verifica log"_s << false << u"randul "_s;
    QTest::newRow("Czech, faults") << u"Ceha"_s << u"Kontrola deníku"_s << false << u"řádek "_s;
    QTest::newRow("Czech, clean") << u"Ceha"_s << u"Kontrola deníku"_s << true << QString();
}

void TestLogCheck::menuItemShowsTheSameLines()
{
    QFETCH(QString, language);
    QFETCH(QString, caption);
    QFETCH(bool, clean);
    QFETCH(QString, rowWord);

    MainWindowFixture fixture;
    Replacements changes = {{u"Nume Log=/tmp/contest.log"_s, u"Nume Log="_s + fixture.path(u"test.log"_s)},
                            {u"Limba=Engleza"_s, u"Limba="_s + language}};
    if (!clean) {
        changes += {{u"1,260606,1400,YO2XYZ,SSB,59,001,59,011,KN34AA,141,282,,"_s,
                     u"1,260606,1359,YO2XYZ,SSB,59,001,59,011,KN34AA,141,282,,"_s},
                    {u"4,260607,1359,YO3ZZZ,FM,59,004,59,005,KN24EK,1,2,,\"Bucuresti, sector 3\""_s,
                     u"4,260607,1359,YO3ZZZ,FM,59,004,59,005,KN24E,1,2,,"_s}};
    }
    const QStringList log = applied(changes);
    fixture.writeFile(u"setup.ini"_s, log.mid(0, log.indexOf(u"StartLog"_s)));
    fixture.writeFile(u"test.log"_s, log);
    TForm1& window = fixture.start();
    const QByteArray logBefore = readBytes(fixture.path(u"test.log"_s));

    QAction* item = window.findChild<QAction*>(u"Verificalog1"_s);
    QVERIFY(item);
    QCOMPARE(item->text(), caption);
    // The last item of the Export menu.
    QCOMPARE(window.ui().Export2->actions().last(), item);

    // The lines of the log as the window holds it, in the window's language.
    const QStringList expected = LogCheckLines(CheckLog(window.logRows(), *window.settings()), LanguageFromSetting(language));
    QCOMPARE(expected.isEmpty(), clean);
    if (!clean) {
        // the contact before the start and the short locator, whatever the language
        QCOMPARE(expected.size(), 3);
        for (const QString& line : expected)
            QVERIFY2(line.startsWith(rowWord), qPrintable(line));
        QVERIFY2(expected[0].contains(u"2026-06-06 13:59 UTC"_s) && expected[0].contains(u"2026-06-07 14:00 UTC"_s),
                 qPrintable(expected[0]));
        QVERIFY2(expected[2].contains(u"\"KN24E\""_s), qPrintable(expected[2]));
    }

    QStringList shown;
    QString title;
    QString summary;
    bool wasModal = false;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        wasModal = true;
        title = dialog->windowTitle();
        auto* list = dialog->findChild<QListWidget*>(u"Lines"_s);
        if (list) {
            for (int i = 0; i < list->count(); ++i)
                shown << list->item(i)->text();
        }
        if (auto* label = dialog->findChild<QLabel*>(u"Summary"_s))
            summary = label->text();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    item->trigger();
    QVERIFY(wasModal);
    QCOMPARE(title, caption);
    QCOMPARE(shown, expected);
    QVERIFY(!summary.isEmpty());
    if (!clean)
        QVERIFY2(summary.contains(QString::number(expected.size())), qPrintable(summary));
    QCOMPARE(readBytes(fixture.path(u"test.log"_s)), logBefore);
    QVERIFY(fixture.platform.errors.isEmpty());
}

// The program checks what it would submit: a row whose points the file holds wrongly is rescored when the log
// is opened, exported so, and not reported; the command line checks the file as it lies and reports it.
void TestLogCheck::menuItemChecksTheLogAsLoaded()
{
    MainWindowFixture fixture;
    // Row 2 earns 1260 × 2 = 2520 as logged or 1261 × 2 = 2522 recomputed, so 9999 matches
    // neither. The claimed totals stay at 2806.
    const Replacements changes = {{u"Nume Log=/tmp/contest.log"_s, u"Nume Log="_s + fixture.path(u"test.log"_s)},
                                  {u"2,260606,1410,OK1ABC,CW,599,002,599,023,JN45FL,1260,2522,,"_s,
                                   u"2,260606,1410,OK1ABC,CW,599,002,599,023,JN45FL,1260,9999,,"_s}};
    const QStringList log = applied(changes);
    fixture.writeFile(u"setup.ini"_s, log.mid(0, log.indexOf(u"StartLog"_s)));
    fixture.writeFile(u"test.log"_s, log);

    // The command line runs before the window opens the log, so it is sure to see the file with
    // 9999 in it.
    QTemporaryDir tmp;
    const Run r = runCli({u"check"_s, fixture.path(u"test.log"_s)}, tmp.path());
    QCOMPARE(r.exitCode, 1);
    // Looks for one line among several: the written points now add up to 10283, so the claimed
    // totals are off as well.
    QVERIFY2(r.out.contains("row 2: points \"9999\" differ from 2520 (or 2522 once recomputed)\n"), r.out.constData());

    TForm1& window = fixture.start();
    // Loading has replaced the 9999 by the recomputed points, (1260 + 1) × 2. Index 2 is the
    // contact numbered 2.
    QCOMPARE(window.logRows().cell(2, LogRows::ColPoints), u"2522"_s);
    // The placeholder keeps a dialog that did not open from passing as one with an empty list.
    QStringList shown{u"<not shown>"_s};
    QString summary;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown.clear();
        if (auto* list = dialog->findChild<QListWidget*>(u"Lines"_s)) {
            for (int i = 0; i < list->count(); ++i)
                shown << list->item(i)->text();
        }
        if (auto* label = dialog->findChild<QLabel*>(u"Summary"_s))
            summary = label->text();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    window.findChild<QAction*>(u"Verificalog1"_s)->trigger();
    QCOMPARE(shown, QStringList{});
    QCOMPARE(summary, u"No problems found."_s);
    QVERIFY(fixture.platform.errors.isEmpty());
}

void TestLogCheck::menuItemWithoutALog()
{
    MainWindowFixture fixture;
    fixture.writeLog({});
    TForm1& window = fixture.start();
    window.setLogPath(QString());
    window.Romana1Click();
    window.findChild<QAction*>(u"Verificalog1"_s)->trigger();
    QCOMPARE(fixture.platform.errors,
             QStringList{u"Nu este deschis niciun fisier log: creati sau deschideti intai un log (meniul Log)."_s});
}

// The menu tests open widgets, so this main function has to create a QApplication.
QTEST_MAIN(TestLogCheck)
#include "tst_logcheck.moc"
