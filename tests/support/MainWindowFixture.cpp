#include "MainWindowFixture.h"

#include "app/ui/TForm1.h"
#include "storage/FileWriter.h"
#include "storage/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTest>

MainWindowFixture::MainWindowFixture()
{
    // The start-up refuses a program folder inside TEMP; the test folder lives under /tmp.
    m_oldTemp = qgetenv("TEMP");
    qputenv("TEMP", QByteArray("/nonexistent-temp-folder"));
    writeFile(QStringLiteral("call.txt"), {});
    writeFile(QStringLiteral("EXCHQTH.txt"), {});
    // Presets that reach nothing beyond this machine, whatever a test clicks.
    QStringList nodes;
    for (int i = 1; i <= 6; ++i)
        nodes << QStringLiteral("[Nod%1]").arg(i) << QStringLiteral("Label=LOCAL%1").arg(i)
              << QStringLiteral("Host=127.0.0.1") << QStringLiteral("Port=1");
    writeFile(QStringLiteral("nodes.ini"), nodes);
}

MainWindowFixture::~MainWindowFixture()
{
    // The window goes first, while its folder and the replaced TEMP are still in place. The
    // working directory is then moved elsewhere before the temporary folder is removed with the
    // members.
    m_window.reset();
    QDir::setCurrent(QDir::tempPath());
    qputenv("TEMP", m_oldTemp);
}

// The extra lines come after [Statistica], so a bare key among them belongs to that section unless
// a section header precedes it. The second stage starts and stops at the same moment, the end of
// the first, and so has no length.
QStringList MainWindowFixture::contestSettings(const QString& logPath, const QStringList& extra)
{
    // 2026-06-06 14:00:00 UTC = 1780754400; one day later = 1780840800
    QStringList lines = {
        QStringLiteral("[Interfata]"),
        QStringLiteral("Limba=Engleza"),
        QStringLiteral("[Setari]"),
        QStringLiteral("Nume Log=") + logPath,
        QStringLiteral("MoonContest=0"),
        QStringLiteral("Etapa doua=False"),
        QStringLiteral("Etapa 1-a start=1780754400"),
        QStringLiteral("Etapa 1-a stop=1780840800"),
        QStringLiteral("Etapa 2-a start=1780840800"),
        QStringLiteral("Etapa 2-a stop=1780840800"),
        QStringLiteral("Log=ONLINE Log"),
        QStringLiteral("[EDI]"),
        QStringLiteral("TName=TEST CONTEST"),
        QStringLiteral("TDateStart=20260606"),
        QStringLiteral("TDateStop=20260607"),
        QStringLiteral("PCall=QX0ABC"),
        QStringLiteral("PWWLo=KN24EK"),
        QStringLiteral("PBand=144 MHz"),
        QStringLiteral("[Statistica]"),
        QStringLiteral("Multiplicator=1"),
    };
    lines += extra;
    return lines;
}

void MainWindowFixture::writeFile(const QString& name, const QStringList& lines)
{
    TextFile::write(path(name), lines);
}

QStringList MainWindowFixture::readLines(const QString& name) const
{
    // The lists are written after the handlers return: read what the program has recorded.
    if (m_window)
        m_window->fileWriter().waitForIdle();
    return TextFile::read(path(name)).lines;
}

void MainWindowFixture::writeLog(const QStringList& rowLines, const QStringList& extraSettings)
{
    const QStringList settings = contestSettings(path(QStringLiteral("test.log")), extraSettings);
    writeFile(QStringLiteral("setup.ini"), settings);
    // The log opens with the same settings lines as setup.ini, and its rows stand between the two
    // markers.
    QStringList log = settings;
    log << QStringLiteral("StartLog") << rowLines << QStringLiteral("EndLog");
    writeFile(QStringLiteral("test.log"), log);
}

void MainWindowFixture::replaceSetting(const QString& line, const QString& replacement)
{
    for (const QString& name : {QStringLiteral("setup.ini"), QStringLiteral("test.log")}) {
        QStringList lines = readLines(name);
        // Matches any part of a line, in the log rows too: "=1780840800" would change three of the
        // lines from contestSettings, so pass enough text to single out one.
        lines.replaceInStrings(line, replacement);
        writeFile(name, lines);
    }
}

TForm1& MainWindowFixture::start()
{
    m_window.reset(); // the running copy lets go of the folder first, as a real restart does
    m_window = std::make_unique<TForm1>(folder(), platform, TForm1::StartOrder::ContestFirst, nullptr, &writeFaults);
    if (!m_window->startupAborted()) {
        m_window->show();
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qWarning("main window not active");
    }
    return *m_window;
}
