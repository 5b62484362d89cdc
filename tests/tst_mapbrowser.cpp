/*
 * Checks the exported map page in a real browser. Each browser test writes settings and contacts,
 * builds the page with its addresses pointing at an in-process web server, loads it in headless
 * Chromium and inspects the resulting DOM and console output. The server must be listening before
 * the page is built, because its port is part of those addresses. Server and test share one
 * thread, so requests are answered only while the test's event loop runs.
 */
#include "export/MapBuilder.h"
#include "log/LogRows.h"
#include "storage/IniStore.h"
#include "storage/TextFile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A missing test file ends the whole test program through qFatal, so callers never go on with
// empty data.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

// A small web server on 127.0.0.1 for one test: the map page, the two Leaflet files and plain tiles,
// so the browser never needs the network.
class LocalWebServer : public QObject
{
public:
    // Keys carry the leading slash, exactly as the path stands in the request line, such as
    // "/leaflet.js".
    QHash<QByteArray, QPair<QByteArray, QByteArray>> files; // path -> (content type, body)
    QByteArray tile;
    // Records the path of each complete request, including those answered with 404.
    QStringList requested;

    bool listen()
    {
        // One newConnection signal can stand for several waiting connections, so the loop takes
        // them until none is left.
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // Port 0 lets the system pick a free port, so runs side by side don't collide. base()
        // gives a usable address only after this succeeded.
        return m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }

private:
    void serve(QTcpSocket* socket)
    {
        // A request may arrive in pieces, each raising readyRead. The pieces are gathered per
        // socket until the blank line that ends the headers.
        QByteArray& request = m_pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        // "GET /leaflet.js HTTP/1.1" splits at the spaces into "GET", "/leaflet.js" and so on, and
        // value(1) gives an empty path instead of failing when there is no second part. The path
        // is taken before the remove below, which invalidates the request reference.
        const QByteArray path = request.split(' ').value(1);
        m_pending.remove(socket);
        requested.append(QString::fromLatin1(path));
        QByteArray type = "text/plain";
        QByteArray body = "not here";
        QByteArray status = "404 Not Found";
        if (files.contains(path)) {
            type = files[path].first;
            body = files[path].second;
            status = "200 OK";
        } else if (path.startsWith("/tiles/")) {
            type = "image/png";
            body = tile;
            status = "200 OK";
        }
        // Content-Length and "Connection: close" tell the browser where the body ends and that it
        // needs a new connection for the next file. disconnectFromHost closes only after the
        // written bytes are sent.
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_pending;
};

struct BrowserRun
{
    QString dom;
    QStringList console; // messages of the page's console, errors included
};

// The distance is passed as text, not as a number, so that a test can put a line break into it.
QStringList contact(int nr, const QString& call, const QString& locator, const QString& qrb)
{
    return {QString::number(nr), "260606", "1405", call, "SSB", "59", "001", "59", "011", locator, qrb, "1", "", ""};
}

} // namespace

class TestMapBrowser : public QObject
{
    Q_OBJECT

private:
    QString m_chromium;
    QTemporaryDir m_dir;

    // Loads the page in headless Chromium and returns the document once the page settled.
    BrowserRun load(const QString& url)
    {
        // Declared before the process, so it is destroyed after it: the folder is removed only
        // once the browser object is gone.
        QTemporaryDir profile;
        QProcess browser;
        // The spy exists before the start, so the signal can't be missed. Its wait() runs the
        // event loop, which the local server needs to answer; a blocking waitForFinished() here
        // would leave the browser waiting for its page.
        QSignalSpy finished(&browser, &QProcess::finished);
        // Everything the browser keeps (crash reports, metrics, caches) stays in the test's own folder.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
            env.insert(QLatin1String(name), profile.path());
        browser.setProcessEnvironment(env);
        // With --dump-dom the finished document goes to standard output, while
        // --enable-logging=stderr sends the console messages to standard error, so the two can be
        // read apart. The virtual time budget of 5000 ms lets the page's timers and loads run
        // before the dump.
        browser.start(m_chromium,
                      {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                       QStringLiteral("--disable-quic"), QStringLiteral("--no-first-run"),
                       QStringLiteral("--disable-background-networking"), QStringLiteral("--disable-component-update"),
                       QStringLiteral("--disable-sync"), QStringLiteral("--no-proxy-server"),
                       // Nothing but the local server resolves: the test never reaches beyond loopback.
                       QStringLiteral("--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"),
                       QStringLiteral("--user-data-dir=") + profile.path(), QStringLiteral("--enable-logging=stderr"),
                       QStringLiteral("--v=0"), QStringLiteral("--virtual-time-budget=5000"),
                       QStringLiteral("--dump-dom"), url});
        // After two minutes the browser is killed, and what it wrote until then is still returned,
        // so the caller's checks report the failure.
        if (!finished.wait(120000)) {
            browser.kill();
            browser.waitForFinished();
            qWarning("chromium did not finish");
        }
        BrowserRun run;
        run.dom = QString::fromUtf8(browser.readAllStandardOutput());
        // Keeps what follows the closing bracket: "...:CONSOLE(12)] some text" gives "some text".
        // The multiline option lets $ match at each line's end.
        static const QRegularExpression consoleLine(QStringLiteral(":CONSOLE[^\\]]*\\] (.*)$"),
                                                    QRegularExpression::MultilineOption);
        const QString err = QString::fromUtf8(browser.readAllStandardError());
        for (auto it = consoleLine.globalMatch(err); it.hasNext();)
            run.console.append(it.next().captured(1));
        return run;
    }

    // Builds the page for the grid and settings, its addresses pointing at the local server.
    QByteArray page(const LocalWebServer& server, const LogRows& grid, const IniStore& settings)
    {
        // Starts from the default sources and replaces just the three addresses, so the page is
        // otherwise built as with the defaults.
        MapSources sources = DefaultMapSources();
        sources.stylesheet = server.base() + QStringLiteral("leaflet.css");
        sources.script = server.base() + QStringLiteral("leaflet.js");
        sources.tiles = server.base() + QStringLiteral("tiles/{z}/{x}/{y}.png");
        return MapBytes(grid, settings, sources);
    }

    // The script comes from the caller, so a test can serve altered bytes under the usual name.
    void serveLeaflet(LocalWebServer& server, const QByteArray& script)
    {
        server.files["/leaflet.css"] = {"text/css", readBytes(QStringLiteral(TEST_DATA_DIR "/leaflet/leaflet.css"))};
        server.files["/leaflet.js"] = {"application/javascript", script};
        QImage image(256, 256, QImage::Format_RGB32);
        image.fill(QColor(170, 211, 223));
        // The buffer writes straight into server.tile, encoding the picture once for all requests.
        QBuffer png(&server.tile);
        png.open(QIODevice::WriteOnly);
        image.save(&png, "PNG");
    }

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the test functions, so they don't each fail for want
        // of a browser.
        m_chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (m_chromium.isEmpty())
            QFAIL("chromium is missing: install the Debian package chromium (tools/install-deps.sh does)");
        QVERIFY(m_dir.isValid());
    }

    void markersInTheBrowser_data()
    {
        QTest::addColumn<QString>("ownCall");
        QTest::addColumn<QString>("contest");
        QTest::addColumn<QVector<QStringList>>("contacts");
        QTest::addColumn<QString>("heading");
        // Contacts 1 and 3 are the same station at the same place. They still count separately:
        // three contacts need four dots and three lines.
        QTest::newRow("three contacts and a dupe")
            << "YO3ABC"
            << "CUPA TEST"
            << QVector<QStringList>{contact(1, "YO2XYZ", "KN34AA", "141"), contact(2, "OK1ABC", "JN45FL", "1260"),
                                    contact(3, "YO2XYZ", "KN34AA", "141")}
            << "YO3ABC - CUPA TEST";
        // The heading is expected as the browser writes text back: <, > and & become entities,
        // while quotes and backslashes stay as they are.
        QTest::newRow("markup and quotes stay text")
            << "YO3\"<b id=own>"
            << "<script>document.title='pwned'</script> & 'x' \\"
            << QVector<QStringList>{contact(1, "<img src=x onerror=\"document.title='pwned'\">", "KN34AA", "141"),
                                    contact(2, "YO2'\\", "JN45FL", "1\n2")}
            << "YO3\"&lt;b id=own&gt; - &lt;script&gt;document.title='pwned'&lt;/script&gt; &amp; 'x' \\";
    }
    void markersInTheBrowser()
    {
        QFETCH(QString, ownCall);
        QFETCH(QString, contest);
        QFETCH(QVector<QStringList>, contacts);
        QFETCH(QString, heading);
        QTemporaryDir dir;
        IniStore settings(dir.filePath(QStringLiteral("setup.ini")));
        settings.writeString(QStringLiteral("EDI"), QStringLiteral("PCall"), ownCall);
        settings.writeString(QStringLiteral("EDI"), QStringLiteral("TName"), contest);
        LogRows grid;
        grid.setDataRows(contacts);

        LocalWebServer server;
        QVERIFY(server.listen());
        serveLeaflet(server, readBytes(QStringLiteral(TEST_DATA_DIR "/leaflet/leaflet.js")));
        server.files["/Map.html"] = {"text/html", page(server, grid, settings)};
        const BrowserRun run = load(server.base() + QStringLiteral("Map.html"));

        // Script errors and refused files land in the console too, so it has to be empty.
        QVERIFY2(run.console.isEmpty(), qPrintable(run.console.join(u'\n')));
        QVERIFY2(run.dom.contains(QLatin1String("leaflet-container")), qPrintable(run.dom.left(2000)));
        // One dot per contact and one for the own station; one line per contact.
        QCOMPARE(run.dom.count(QLatin1String("leaflet-marker-icon circle")), contacts.size() + 1);
        // The stroke colour tells the contact lines from other paths in the drawing.
        QCOMPARE(run.dom.count(QRegularExpression(QStringLiteral("<path [^>]*stroke=\"#495e80\""))), contacts.size());
        QVERIFY2(run.dom.contains(QStringLiteral("<h1>&nbsp;%1&nbsp;</h1>").arg(heading)),
                 qPrintable(run.dom.mid(run.dom.indexOf(QLatin1String("<h1>")) - 10, 400)));
        // Only a script that really ran leaves a title ending in pwned. The harmless text has a
        // quote after that word, and an escaped <b id=own> has no quotes around own, so neither
        // check trips over the text itself.
        QVERIFY(!run.dom.contains(QLatin1String("pwned</title>")));
        QVERIFY(!run.dom.contains(QLatin1String("id=\"own\"")));
        QVERIFY(server.requested.contains(QStringLiteral("/leaflet.js")));
        QVERIFY(server.requested.contains(QStringLiteral("/leaflet.css")));
    }

    // The integrity values bind: a script that differs by one byte is refused and the map stays empty.
    void alteredLibraryIsRefused()
    {
        QTemporaryDir dir;
        IniStore settings(dir.filePath(QStringLiteral("setup.ini")));
        LogRows grid;
        grid.setDataRows({contact(1, "YO2XYZ", "KN34AA", "141")});
        LocalWebServer server;
        QVERIFY(server.listen());
        QByteArray script = readBytes(QStringLiteral(TEST_DATA_DIR "/leaflet/leaflet.js"));
        // A trailing space doesn't change what the script does, so only the integrity check can
        // keep the map empty.
        script.append(' ');
        serveLeaflet(server, script);
        server.files["/Map.html"] = {"text/html", page(server, grid, settings)};
        const BrowserRun run = load(server.base() + QStringLiteral("Map.html"));
        QVERIFY2(run.console.join(u'\n').contains(QLatin1String("integrity")), qPrintable(run.console.join(u'\n')));
        QCOMPARE(run.dom.count(QLatin1String("leaflet-marker-icon")), 0);
    }
};

QTEST_MAIN(TestMapBrowser)
#include "tst_mapbrowser.moc"
