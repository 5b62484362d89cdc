// The keyer's costs: a function key typed in the entry to its datagram arriving where cwdaemon would listen
// (a socket of the benchmark's own on the loopback, which answers nothing), and a key in the callsign field
// with the keyer attached and without it.
#include "MainWindowFixture.h"

#include "app/ui/TForm1.h"
#include "keyer/ui/KeyerControl.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A UDP socket on 127.0.0.1 at a port of the kernel's choice, read with a blocking wait.
struct Listener
{
    int fd = -1;
    quint16 port = 0;

    Listener()
    {
        fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
        socklen_t length = sizeof at;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &length);
        port = ntohs(at.sin_port);
    }
    ~Listener() { ::close(fd); }

    // Waits for the datagram that starts with text (the escapes before it are read and passed over).
    bool waitFor(const QByteArray& text)
    {
        char buffer[512];
        pollfd p{fd, POLLIN, 0};
        while (::poll(&p, 1, 1000) > 0) {
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got > 0 && QByteArray(buffer, got).startsWith(text))
                return true;
        }
        return false;
    }
};

void BM_FunctionKeyToDatagram(benchmark::State& state)
{
    Listener daemon;
    MainWindowFixture f;
    f.writeLog({});
    f.writeFile(QStringLiteral("keyer.ini"), {QStringLiteral("[Keyer]"), QStringLiteral("Output=cwdaemon"),
                                              QStringLiteral("Port=%1").arg(daemon.port)});
    TForm1& w = f.start();
    w.ui().modes->setCurrentIndex(w.ui().modes->findText(QStringLiteral("CW")));
    w.ui().call->setFocus();
    for (auto _ : state) {
        QTest::keyClick(w.ui().call, Qt::Key_F1);
        if (!daemon.waitFor("CQ QX0ABC")) {
            state.SkipWithError("no datagram");
            break;
        }
    }
    state.SetLabel("F1 in the callsign field to the CQ's datagram received");
}
BENCHMARK(BM_FunctionKeyToDatagram)->Unit(benchmark::kMicrosecond);

// state.range(0): 1 with the keyer attached (as the program runs), 0 with it taken away.
void BM_CallsignKeystrokeKeyer(benchmark::State& state)
{
    MainWindowFixture f;
    f.writeLog({});
    TForm1& w = f.start();
    if (state.range(0) == 0)
        delete w.findChild<KeyerControl*>(QStringLiteral("KeyerControl"));
    w.ui().call->setFocus();
    QTest::keyClicks(w.ui().call, QStringLiteral("QX1"));
    for (auto _ : state) {
        QTest::keyClick(w.ui().call, Qt::Key_5);
        QTest::keyClick(w.ui().call, Qt::Key_Backspace);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.SetLabel(state.range(0) ? "keyer on, two keystrokes" : "keyer off, two keystrokes");
}
BENCHMARK(BM_CallsignKeystrokeKeyer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
