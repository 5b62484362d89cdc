#include "app/ui/Fonts.h"
#include "app/ui/TForm1.h"
#include "platform/FontWarmUp.h"
#include "platform/MemoryUse.h"
#include "platform/TerminationSignals.h"
#include "platform/ui/DeferredIconStyle.h"
#include "platform/ui/QtPlatform.h"
#include "storage/SecretFile.h"
#include "storage/ProgramFolder.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTimer>

int main(int argc, char* argv[])
{
    KeepLargeBlocksOutOfHeap();
    KeepFileModesSensible();
    std::thread fontConfiguration = StartFontConfigurationRead();
    QApplication app(argc, argv);
    fontConfiguration.join();
    QApplication::setApplicationName(QStringLiteral("Vantrebisko"));
    QApplication::setStyle(new DeferredIconStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    InstallFontSubstitutions();

    QtPlatform platform;
    // The program folder is the folder of the program file, as in a portable install; an installed program
    // (or one in a folder it cannot write) uses its per-user data folder instead.
    TForm1 window(PrepareProgramFolder(QCoreApplication::applicationDirPath()), platform,
                  TForm1::StartOrder::FrameFirst);
    if (window.startupAborted())
        return 0;
    window.show(); // shown by now, as soon as its frame was built
    // A shutdown's SIGTERM ends the program as its own close does: the lists written, the locks let go.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &window, [&window] {
        window.close();
        QCoreApplication::quit();
    });
    // The contest is read once the window is on its way to the screen: the operator sees the program at
    // once, and the log a moment later. Ending the start there (the first new log abandoned) ends the program.
    QTimer::singleShot(0, &window, [&window] {
        window.startContest();
        if (window.startupAborted())
            QCoreApplication::quit();
    });
    return app.exec();
}
