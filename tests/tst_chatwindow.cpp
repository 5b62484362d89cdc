// The chat in the main window against a chat server of the test's own: the Log menu's items and the strip, the
// marks from the open log, a user taken into the entry by a double click or a key (dupe check and QRB as if
// typed), the antenna turned to him, Enter in the chat sending a line and logging nothing, a sked taken from a
// line and its reminder and shared with the station's other positions, kst.ini made owner-only, the window's place
// kept, the three languages.
#include "EntryKeys.h"
#include "FakeKstServer.h"
#include "MainWindowFixture.h"
#include "Mosquitto.h"

#include "app/ui/DirectionTools.h"
#include "app/ui/EntryPanel.h"
#include "app/ui/TForm1.h"
#include "chat/ChatMarks.h"
#include "chat/ChatSettings.h"
#include "chat/ChatUsersModel.h"
#include "chat/ui/ChatControl.h"
#include "chat/ui/ChatDialog.h"
#include "chat/ui/ChatWindow.h"
#include "contest/Locator.h"
#include "log/LogRows.h"
#include "rig/RotatorReading.h"
#include "rig/ui/RotatorControl.h"
#include "station/StationSettings.h"
#include "station/ui/StationControl.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <sys/stat.h>

namespace {
const QString kRow = QStringLiteral("1,260606,1405,YO2ABC,SSB,59,001,59,001,KN05PS,330,330,,");

QStringList kstIni(const FakeKstServer& server, const QStringList& extra = {})
{
    return QStringList{QStringLiteral("[KST]"), QStringLiteral("Enabled=1"), QStringLiteral("Host=127.0.0.1"),
                       QStringLiteral("Port=%1").arg(server.port()), QStringLiteral("Password=secret")} +
           extra;
}

void addUsers(FakeKstServer& server)
{
    server.users = {
        {"QX1ABC", "Peter 2m/70cm", "KN25IA", 0}, {"YO2ABC", "Ion", "KN05PS", 0}, {"QX2DEF", "Jana", "JN79HK", 1}};
}

ChatControl& chatOf(TForm1& w)
{
    return *w.findChild<ChatControl*>(QStringLiteral("ChatControl"));
}

template <typename T> T* in(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QString::fromLatin1(name));
}

// The row of a call in a view of the users (sorted and filtered as it stands).
int viewRow(QTableView* view, const QString& call)
{
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (view->model()->index(r, 0).data(ChatUsersModel::CallRole).toString() == call)
            return r;
    return -1;
}

void doubleClickRow(QTableView* view, int row, int column = 0)
{
    const QModelIndex i = view->model()->index(row, column);
    view->scrollTo(i);
    const QPoint p = view->visualRect(i).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, p);
}

ChatWindow* openChat(TForm1& w)
{
    w.findChild<QAction*>(QStringLiteral("KstChat1"))->trigger();
    ChatWindow* chat = chatOf(w).chatWindow();
    if (chat && !QTest::qWaitForWindowExposed(chat))
        return nullptr;
    return chat;
}

mode_t modeOf(const QString& path)
{
    struct stat st = {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

QString lastText(QTableView* lines)
{
    const int n = lines->model()->rowCount();
    return n ? lines->model()->index(n - 1, 2).data().toString() : QString();
}

void writeStationIni(const MainWindowFixture& f, quint16 port, const QString& position)
{
    StationSettings s;
    s.enabled = true;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port;
    s.position = position;
    WriteStationSettings(StationSettingsPath(f.folder()), s);
}

int contactRows(TForm1& w)
{
    return w.logRows().isEmptyLog() ? 0 : w.logRows().rowCount() - 1;
}
} // namespace

void shoot(MainWindowFixture& f, TForm1& w, ChatControl& control, const QString& name)
{
    FakeKstServer server;
    addUsers(server);
    f.writeFile(QStringLiteral("kst.ini"), kstIni(server));
    control.startFromSettings();
    if (!QTest::qWaitFor([&control] { return control.client().users().rowCount() == 3; }))
        return;
    server.sendChat(QStringLiteral("QX2DEF"), QStringLiteral("Jana"), QStringLiteral("pse sked 432.210 at 1230, QRV?"),
                    QStringLiteral("QX0ABC"));
    if (!QTest::qWaitFor([&control] { return control.client().messages().rowCount() > 1; }))
        return;
    ChatUser peter{QStringLiteral("QX1ABC"), QStringLiteral("Peter 2m/70cm 11el"), QStringLiteral("KN25IA")};
    ChatUser jana{QStringLiteral("QX2DEF"), QStringLiteral("Jana 144 only"), QStringLiteral("JN79HK"), true};
    ChatUser ion{QStringLiteral("YO2ABC"), QStringLiteral("Ion"), QStringLiteral("KN05PS")};
    control.client().users().setOwnLocator(QStringLiteral("KN24EK"));
    control.client().users().resetUsers({peter, jana, ion});
    ChatMessage m;
    m.time = QDateTime(QDate(2026, 6, 6), QTime(12, 1), Qt::UTC);
    m.call = QStringLiteral("QX1ABC");
    m.name = QStringLiteral("Peter");
    m.text = QStringLiteral("pse sked 432.210 at 1230");
    m.addressee = QStringLiteral("QX0ABC");
    m.toMe = true;
    control.client().messages().append(m);
    m.call = QStringLiteral("QX2DEF");
    m.text = QStringLiteral("QRV 144.300 CW, beaming west");
    m.addressee.clear();
    m.toMe = false;
    control.client().messages().append(m);
    control.addSkedFromLine(0);
    w.move(0, 0);
    w.show();
    ChatWindow* chat = control.chatWindow();
    chat->setGeometry(QRect(80, 330, 1000, 640));
    chat->show();
    chat->raise();
    if (!QTest::qWaitForWindowExposed(chat))
        return;
    const QString dir = qEnvironmentVariable("CHAT_SHOT_DIR");
    auto shot = [&dir](const QString& file) {
        QCoreApplication::processEvents();
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), dir + file});
    };
    // The captions of another language laid out before the picture.
    auto* beam = in<QCheckBox>(chat, "ChatOnlyInBeam");
    if (!QTest::qWaitFor([beam] { return beam->width() >= beam->sizeHint().width(); }))
        qWarning("the window's layout did not follow its captions");
    shot(QStringLiteral("/chat-%1.png").arg(name));
    chat->hide();
    w.raise();
    w.activateWindow();
    if (QTest::qWaitForWindowActive(&w))
        shot(QStringLiteral("/main-%1.png").arg(name));
    chat->show();
    ChatDialog dialog(control.texts(), ChatSettings(), chat);
    dialog.show();
    if (QTest::qWaitForWindowExposed(&dialog))
        shot(QStringLiteral("/chat-%1-settings.png").arg(name));
}

class TestChatWindow : public QObject
{
    Q_OBJECT
private slots:
    void offWithoutSettings();
    void logsInIntoTheBandsRoom();
    void settingsMadeOwnerOnlySaidOnce();
    void wrongPasswordSaidOnce();
    void marksFollowTheLog();
    void doubleClickFillsTheEntry();
    void keyFillsTheEntryFromALine();
    void enterInTheChatLogsNothing();
    void lineToUsInTheStrip();
    void floodWithTheWindowOpen();
    void skedFromALineAndItsReminder();
    void skedSharedWithTheStation();
    void antennaTurnedToTheUser();
    void roomChosenInTheWindow();
    void placeKept();
    void captionsFollowTheLanguage_data();
    void captionsFollowTheLanguage();
};

void TestChatWindow::offWithoutSettings()
{
    MainWindowFixture f;
    f.writeLog({});
    TForm1& w = f.start();
    ChatControl& chat = chatOf(w);
    QVERIFY(!chat.client().running());
    QVERIFY(w.findChild<QAction*>(QStringLiteral("KstChat1")));
    QVERIFY(w.findChild<QAction*>(QStringLiteral("KstChatSettings1")));
    QVERIFY(!w.findChild<QLabel*>(QStringLiteral("ChatState"))->isVisible());
    QVERIFY(!QFile::exists(f.path(QStringLiteral("kst.ini"))));
}

void TestChatWindow::logsInIntoTheBandsRoom()
{
    FakeKstServer server;
    addUsers(server);
    MainWindowFixture f;
    f.writeLog({kRow});
    f.writeFile(QStringLiteral("kst.ini"), kstIni(server));
    TForm1& w = f.start();
    auto* state = w.findChild<QLabel*>(QStringLiteral("ChatState"));
    QTRY_COMPARE(state->toolTip(), QStringLiteral("KST 144/432 MHz: 3 users"));
    QVERIFY(state->isVisible());
    QCOMPARE(server.room(), 2); // 144 MHz
    // The log's own callsign and locator, the password not shown anywhere.
    QVERIFY(server.receivedLine(QStringLiteral("LOGINC|QX0ABC|secret|2|Vantrebisko|25|0|1|0|0|")));
    QTRY_VERIFY(server.receivedLine(QStringLiteral("MSG|2|0|/SETLOC KN24EK|0|")));
    QVERIFY(!state->text().contains(QLatin1String("secret")));
    // The taller exchange group of moon contests grows over the strip: the strip stands back meanwhile.
    w.entryPanel().applyMoonLayout(true);
    QVERIFY(!state->isVisible());
    w.entryPanel().applyMoonLayout(false);
    QVERIFY(state->isVisible());
    // The program ends: it logs out on its way.
    delete &chatOf(w);
    QTRY_VERIFY(server.receivedLine(QStringLiteral("MSG|2|0|/QUIT|0|")));
    QTRY_VERIFY(!server.peerConnected());
}

void TestChatWindow::settingsMadeOwnerOnlySaidOnce()
{
    FakeKstServer server;
    MainWindowFixture f;
    f.writeLog({});
    f.writeFile(QStringLiteral("kst.ini"), kstIni(server, {QStringLiteral("Enabled=0")}));
    const QString path = f.path(QStringLiteral("kst.ini"));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
    TForm1& w = f.start();
    QCOMPARE(modeOf(path), mode_t(0600));
    auto boxes = [&w] {
        int n = 0;
        for (auto* box : w.findChildren<QMessageBox*>(QStringLiteral("ChatProblem")))
            n += box->text().contains(QLatin1String("owner only")) ? 1 : 0;
        return n;
    };
    QTRY_COMPARE(boxes(), 1);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    chatOf(w).startFromSettings();
    QCOMPARE(modeOf(path), mode_t(0600));
    QCOMPARE(boxes(), 1); // once in a session
}

void TestChatWindow::wrongPasswordSaidOnce()
{
    FakeKstServer server;
    server.password = QStringLiteral("other");
    MainWindowFixture f;
    f.writeLog({});
    f.writeFile(QStringLiteral("kst.ini"), kstIni(server));
    QFile::setPermissions(f.path(QStringLiteral("kst.ini")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TForm1& w = f.start();
    auto* state = w.findChild<QLabel*>(QStringLiteral("ChatState"));
    QTRY_COMPARE(state->toolTip(), QStringLiteral("KST: refused (Wrong password!)"));
    const auto boxes = w.findChildren<QMessageBox*>(QStringLiteral("ChatProblem"));
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0]->text(), QStringLiteral("Wrong password!"));
    QVERIFY(!boxes[0]->text().contains(QLatin1String("secret")));
    QCOMPARE(server.loginCount(), 1);
    QVERIFY(!chatOf(w).client().retryPending());
}

void TestChatWindow::marksFollowTheLog()
{
    FakeKstServer server;
    addUsers(server);
    MainWindowFixture f;
    f.writeLog({kRow});
    f.writeFile(QStringLiteral("kst.ini"), kstIni(server));
    TForm1& w = f.start();
    ChatUsersModel& users = chatOf(w).client().users();
    QTRY_COMPARE(users.rowCount(), 3);
    auto marksOf = [&users](const QString& call) { return users.user(users.indexOf(call)).marks; };
    QTRY_COMPARE(marksOf(QStringLiteral("YO2ABC")), int(ChatMarks::WorkedHere));
    QCOMPARE(marksOf(QStringLiteral("QX1ABC")), int(ChatMarks::NewSquare)); // KN25 not in the log
    ChatWindow* chat = openChat(w);
    auto* view = in<QTableView>(chat, "ChatUsers");
    const QModelIndex worked = view->model()->index(viewRow(view, QStringLiteral("YO2ABC")), 0);
    QVERIFY(worked.data(Qt::FontRole).value<QFont>().strikeOut());
    const QModelIndex fresh = view->model()->index(viewRow(view, QStringLiteral("QX1ABC")), ChatUsersModel::ColMarks);
    QCOMPARE(fresh.data(Qt::DisplayRole).toString(), QStringLiteral("new square"));
    QVERIFY(!fresh.data(Qt::FontRole).value<QFont>().strikeOut());
    // "Only not worked" hides him.
    in<QCheckBox>(chat, "ChatOnlyNotWorked")->click();
    QCOMPARE(viewRow(view, QStringLiteral("YO2ABC")), -1);
    QCOMPARE(view->model()->rowCount(), 2);
    // A contact logged: struck through at once.
    w.activateWindow();
    logContact(w, QStringLiteral("QX1ABC"), QStringLiteral("001"), QStringLiteral("KN25IA"));
    QTRY_COMPARE(contactRows(w), 2);
    QTRY_COMPARE(marksOf(QStringLiteral("QX1ABC")), int(ChatMarks::WorkedHere));
    QCOMPARE(view->model()->rowCount(), 1);
}

void TestChatWindow::doubleClickFillsTheEntry()
{
    FakeKstServer server;
    addUsers(server);
    MainWindowFixture f;
    f.writeLog({kRow});
    f.writeFile(QStringLiteral("kst.ini"), kstIni(server));
    TForm1& w = f.start();
    QTRY_COMPARE(chatOf(w).client().users().rowCount(), 3);
    ChatWindow* chat = openChat(w);
    auto* view = in<QTableView>(chat, "ChatUsers");
    doubleClickRow(view, viewRow(view, QStringLiteral("QX1ABC")));
    QCOMPARE(w.ui().call->text(), QStringLiteral("QX1ABC"));
    QCOMPARE(w.ui().LOC->text(), QStringLiteral("KN25IA"));
    QCOMPARE(w.ui().Label1->text().remove(QRegularExpression(QStringLiteral("\\D"))),
             QString::number(ContactQrb(QStringLiteral("KN24EK"), QStringLiteral("KN25IA"))));
    QVERIFY(!w.dupeShown());
    // One already in the log: the dupe check runs as when typed.
    doubleClickRow(view, viewRow(view, QStringLiteral("YO2ABC")), ChatUsersModel::ColQrb);
    QCOMPARE(w.ui().call->text(), QStringLiteral("YO2ABC"));
    QVERIFY(w.dupeShown());
    QCOMPARE(contactRows(w), 1); // nothing logged
}

void TestChatWindow::keyFillsTheEntryFromALine()
{
    FakeKstServer server;
    addUsers(server);
    MainWindowFixture f;
    f.writeLog({kRow});
    f.writeFile(QStringLiteral("kst.ini"), kstIni(server));
    TForm1& w = f.start();
    QTRY_COMPARE(chatOf(w).client().users().rowCount(), 3);
    server.sendChat(QStringLiteral("QX2DEF-2"), QStringLiteral("Jana"), QStringLiteral("QRV 144.300"));
    ChatWindow* chat = openChat(w);
    auto* lines = in<QTableView>(chat, "ChatLines");
    QTRY_COMPARE(lastText(lines), QStringLiteral("QRV 144.300"));
    const int row = lines->model()->rowCount() - 1;
    lines->setFocus();
    lines->setCurrentIndex(lines->model()->index(row, 1));
    QTest::keyClick(lines, Qt::Key_Return);
    QCOMPARE(w.ui().call->text(), QStringLiteral("QX2DEF")); // the login's -2 is no part of his call
    QCOMPARE(w.ui().LOC->text(), QString());                 // QX2DEF-2 is not in the list
    // The line of a listed user brings his locator.
    server.sendChat(QStringLiteral("QX1ABC"), QStringLiteral("Peter"), QStringLiteral("cq"));
    QTRY_COMPARE(lines->model()->rowCount(), row + 2);
    doubleClickRow(lines, row + 1, 2);
    QCOMPARE(w.ui().call->text(), QStringLiteral("QX1ABC"));
    QCOMPARE(w.ui().LOC->text(), QStringLiteral("KN25IA"));
    // Our own private line brings the station it went to.
    QVERIFY(chatOf(w).client().sendPrivate(QStringLiteral("YO2ABC"), QStringLiteral("pse 144.300")));
    QTRY_COMPARE(lines->model()->rowCount(), row + 3);
    doubleClickRow(lines, row + 2, 1);
    QCOMPARE(w.ui().call->text(), QStringLiteral("YO2ABC"));
    QCOMPARE(w.ui().LOC->text(), QStringLiteral("KN05PS"));
}

void TestChatWindow::enterInTheChatLogsNothing()
{
    FakeKstServer server;
    MainWindowFixture f;
    f.writeLog({kRow});
    f.writeFile(QStringLiteral("kst.ini"), kstIni(server));
    TForm1& w = f.start();
    QTRY_COMPARE(chatOf(w).client().state(), ChatClient::State::Online);
    // An entry that Enter in the main window would log.
    typeInto(w.ui().call, QStringLiteral("QX7STU"));
    typeInto(w.ui().nrrcvd, QStringLiteral("005"));
    typeInto(w.ui().LOC, QStringLiteral("JO20HI"));
    ChatWindow* chat = openChat(w);
    chat->activateWindow();
    auto* input = in<QLineEdit>(chat, "ChatInput");
    input->setFocus();
    QTest::keyClicks(input, QStringLiteral("QRV 432.210 beaming west"));
    QTest::keyClick(input, Qt::Key_Return);
    QTRY_VERIFY(server.receivedLine(QStringLiteral("MSG|2|0|QRV 432.210 beaming west|0|")));
    QCOMPARE(input->text(), QString());
    QCOMPARE(contactRows(w), 1);
    QCOMPARE(w.ui().call->text(), QStringLiteral("QX7STU"));
    // A private line by the button, to the user chosen in the list.
    server.sendLine(QStringLiteral("UA5|2|QX1ABC|Peter|KN25IA|0|"));
    auto* users = in<QTableView>(chat, "ChatUsers");
    QTRY_COMPARE(users->model()->rowCount(), 1);
    users->setCurrentIndex(users->model()->index(0, 0));
    QTest::keyClicks(input, QStringLiteral("pse 432.210"));
    in<QPushButton>(chat, "ChatPrivate")->click();
    QTRY_VERIFY(server.receivedLine(QStringLiteral("MSG|2|0|/CQ QX1ABC pse 432.210|0|")));
    // Typed as a command too.
    QTest::keyClicks(input, QStringLiteral("/cq QX1ABC 73"));
    QTest::keyClick(input, Qt::Key_Enter);
    QTRY_VERIFY(server.receivedLine(QStringLiteral("MSG|2|0|/CQ QX1ABC 73|0|")));
    QCOMPARE(contactRows(w), 1);
}

void TestChatWindow::lineToUsInTheStrip()
{
    FakeKstServer server;
    MainWindowFixture f;
    f.writeLog({kRow});
    f.writeFile(QStringLiteral("kst.ini"), kstIni(server));
    TForm1& w = f.start();
    QTRY_COMPARE(chatOf(w).client().state(), ChatClient::State::Online);
    auto* last = w.findChild<QLabel*>(QStringLiteral("ChatLastLine"));
    QVERIFY(!last->isVisible());
    f.platform.sounds.clear();
    server.sendChat(QStringLiteral("QX3GHI"), QStringLiteral("Tom"), QStringLiteral("QRV 144.300"));
    server.sendChat(QStringLiteral("QX2DEF"), QStringLiteral("Jana"), QStringLiteral("pse sked 432.210"),
                    QStringLiteral("QX0ABC"));
    QTRY_COMPARE(last->toolTip(), QStringLiteral("QX2DEF: pse sked 432.210"));
    QVERIFY(last->isVisible());
    QCOMPARE(f.platform.sounds.size(), 1);
    // Another station's private line and our own echo change nothing.
    server.sendChat(QStringLiteral("QX7STU"), QStringLiteral("Lea"), QStringLiteral("tnx"), QStringLiteral("QX1ABC"));
    server.sendChat(QStringLiteral("QX0ABC"), QStringLiteral("Me"), QStringLiteral("ok"), QStringLiteral("QX2DEF"));
    server.sendChat(QStringLiteral("QX3GHI"), QStringLiteral("Tom"), QStringLiteral("marker"));
    QTRY_COMPARE(chatOf(w).client().messages().message(chatOf(w).client().messages().rowCount() - 1).text,
                 QStringLiteral("marker"));
    QCOMPARE(last->toolTip(), QStringLiteral("QX2DEF: pse sked 432.210"));
    QCOMPARE(f.platform.sounds.size(), 1);
}

void TestChatWindow::floodWithTheWindowOpen()
{
    FakeKstServer server;
    MainWindowFixture f;
    f.writeLog({kRow});
    f.writeFile(QStringLiteral("kst.ini"), kstIni(server));
    TForm1& w = f.start();
    ChatControl& control = chatOf(w);
    QTRY_COMPARE(control.client().state(), ChatClient::State::Online);
    ChatWindow* chat = openChat(w);
    auto* lines = in<QTableView>(chat, "ChatLines");
    f.platform.sounds.clear();
    QByteArray flood;
    for (int i = 0; i < 10000; ++i)
        flood += QStringLiteral("CH|2|%1|QX3GHI|Tom|0|line %2 (QX0ABC) pse sked 432.210|QX0ABC|\r\n")
                     .arg(1767230000 + i)
                     .arg(i)
                     .toUtf8();
    flood += "CH|2|1767300000|QX3GHI|Tom|0|last|0|\r\n";
    int turns = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&turns] { ++turns; });
    ticker.start(0);
    server.send(flood);
    QTRY_COMPARE_WITH_TIMEOUT(lastText(lines), QStringLiteral("last"), 30000);
    ticker.stop();
    QVERIFY(f.platform.sounds.size() <= 2); // a burst rings once (twice if it spans the pause)
    QVERIFY2(turns > 3, qPrintable(QString::number(turns))); // the window answered between the chunks
    QVERIFY(lines->model()->rowCount() <= control.client().messages().limit());
    // The entry still takes keys, and nothing was logged.
    w.activateWindow();
    typeInto(w.ui().call, QStringLiteral("QX7STU"));
    QCOMPARE(w.ui().call->text(), QStringLiteral("QX7STU"));
    QCOMPARE(contactRows(w), 1);
}

void TestChatWindow::skedFromALineAndItsReminder()
{
    FakeKstServer server;
    addUsers(server);
    MainWindowFixture f;
    f.platform.utc = QDateTime(QDate(2026, 6, 6), QTime(12, 0, 30), Qt::UTC);
    f.writeLog({kRow});
    f.writeFile(QStringLiteral("kst.ini"), kstIni(server));
    TForm1& w = f.start();
    ChatControl& control = chatOf(w);
    QTRY_COMPARE(control.client().users().rowCount(), 3);
    server.sendChat(QStringLiteral("QX1ABC"), QStringLiteral("Peter"), QStringLiteral("pse sked 432.210 at 1230"),
                    QStringLiteral("QX0ABC"));
    ChatWindow* chat = openChat(w);
    auto* lines = in<QTableView>(chat, "ChatLines");
    QTRY_COMPARE(lastText(lines), QStringLiteral("(QX0ABC) pse sked 432.210 at 1230"));
    lines->setCurrentIndex(lines->model()->index(lines->model()->rowCount() - 1, 2));
    in<QPushButton>(chat, "ChatSkedFromLine")->click();
    auto* skeds = in<QTableView>(chat, "ChatSkeds");
    QCOMPARE(skeds->model()->rowCount(), 1);
    auto cell = [skeds](int column) { return skeds->model()->index(0, column).data().toString(); };
    QCOMPARE(cell(ChatSkedsModel::ColCall), QStringLiteral("QX1ABC"));
    QCOMPARE(cell(ChatSkedsModel::ColLocator), QStringLiteral("KN25IA"));
    QCOMPARE(cell(ChatSkedsModel::ColBand), QStringLiteral("432 MHz"));
    QCOMPARE(cell(ChatSkedsModel::ColFrequency), QStringLiteral("432.210"));
    QCOMPARE(cell(ChatSkedsModel::ColTime), QStringLiteral("12:30"));
    QCOMPARE(cell(ChatSkedsModel::ColStatus), QStringLiteral("open"));
    auto* strip = w.findChild<QLabel*>(QStringLiteral("ChatLastLine"));
    f.platform.sounds.clear();
    f.platform.utc = QDateTime(QDate(2026, 6, 6), QTime(12, 28, 59), Qt::UTC);
    control.checkReminders();
    QVERIFY(f.platform.sounds.isEmpty());
    f.platform.utc = QDateTime(QDate(2026, 6, 6), QTime(12, 29, 0), Qt::UTC);
    control.checkReminders();
    QCOMPARE(strip->toolTip(), QStringLiteral("Sked QX1ABC 432.210 at 12:30"));
    QCOMPARE(f.platform.sounds.size(), 1);
    control.checkReminders();
    QCOMPARE(f.platform.sounds.size(), 1); // once
    skeds->setCurrentIndex(skeds->model()->index(0, 0));
    in<QPushButton>(chat, "ChatSkedDone")->click();
    QCOMPARE(cell(ChatSkedsModel::ColStatus), QStringLiteral("done"));
}

// Two positions of one station, each in the chat: a sked taken on one shows in the other's list, once.
void TestChatWindow::skedSharedWithTheStation()
{
    Mosquitto broker;
    QVERIFY(broker.start());
    FakeKstServer serverA;
    FakeKstServer serverB;
    MainWindowFixture a;
    a.writeLog({});
    a.writeFile(QStringLiteral("kst.ini"), kstIni(serverA));
    writeStationIni(a, broker.port(), QStringLiteral("A"));
    MainWindowFixture b;
    b.writeLog({});
    b.replaceSetting(QStringLiteral("PBand=144 MHz"), QStringLiteral("PBand=432 MHz"));
    b.writeFile(QStringLiteral("kst.ini"), kstIni(serverB));
    writeStationIni(b, broker.port(), QStringLiteral("B"));
    TForm1& wa = a.start();
    TForm1& wb = b.start();
    StationClient& sa = wa.findChild<StationControl*>(QStringLiteral("StationControl"))->client();
    StationClient& sb = wb.findChild<StationControl*>(QStringLiteral("StationControl"))->client();
    QTRY_VERIFY_WITH_TIMEOUT(sa.state() == StationClient::State::Connected, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(sb.state() == StationClient::State::Connected, 10000);
    ChatControl& chatA = chatOf(wa);
    QTRY_COMPARE(chatA.client().state(), ChatClient::State::Online);
    serverA.sendChat(QStringLiteral("QX1ABC"), QStringLiteral("Peter"), QStringLiteral("pse 432.210 at 1230"),
                     QStringLiteral("QX0ABC"));
    QTRY_COMPARE(chatA.client().messages().message(chatA.client().messages().rowCount() - 1).call,
                 QStringLiteral("QX1ABC"));
    QCOMPARE(chatA.addSkedFromLine(chatA.client().messages().rowCount() - 1), 0);
    ChatSkedsModel& skedsB = chatOf(wb).skeds();
    QTRY_COMPARE_WITH_TIMEOUT(skedsB.rowCount(), 1, 10000);
    QCOMPARE(skedsB.sked(0).call, QStringLiteral("QX1ABC"));
    QCOMPARE(skedsB.sked(0).frequency, QStringLiteral("432.210"));
    QCOMPARE(skedsB.sked(0).band, QStringLiteral("432 MHz"));
    QCOMPARE(skedsB.sked(0).time.toString(QStringLiteral("HH:mm")), QStringLiteral("12:30"));
    QCOMPARE(skedsB.sked(0).note, QStringLiteral("[A] pse 432.210 at 1230"));
    // A plain line of the station's chat is no sked; A's own sked came back to it and stayed one.
    QVERIFY(sb.sendChat(QStringLiteral("QRV on 432 now")));
    QVERIFY(sb.sendChat(QStringLiteral("SKED QX7STU JO20HI 10368.100 - 10 GHz | from B")));
    QTRY_COMPARE_WITH_TIMEOUT(chatA.skeds().rowCount(), 2, 10000);
    QCOMPARE(chatA.skeds().sked(1).note, QStringLiteral("[B] from B"));
    auto skedsWith = [](const ChatSkedsModel& skeds, const QString& call) {
        int n = 0;
        for (int r = 0; r < skeds.rowCount(); ++r)
            n += skeds.sked(r).call == call ? 1 : 0;
        return n;
    };
    QCOMPARE(skedsWith(chatA.skeds(), QStringLiteral("QX1ABC")), 1);
    QCOMPARE(skedsWith(skedsB, QStringLiteral("QX1ABC")), 1);
}

void TestChatWindow::antennaTurnedToTheUser()
{
    FakeKstServer server;
    addUsers(server);
    MainWindowFixture f;
    f.writeLog({kRow});
    f.writeFile(QStringLiteral("kst.ini"), kstIni(server));
    f.writeFile(QStringLiteral("rot.ini"),
                {QStringLiteral("[Rotator]"), QStringLiteral("Model=1"), QStringLiteral("Device="),
                 QStringLiteral("Speed=0"), QStringLiteral("BeamWidth=30")});
    TForm1& w = f.start();
    const RotatorReading& r = w.directionTools().rotator().reading();
    QTRY_VERIFY_WITH_TIMEOUT(r.connected(), 10000);
    QTRY_COMPARE(chatOf(w).client().users().rowCount(), 3);
    ChatWindow* chat = openChat(w);
    auto* view = in<QTableView>(chat, "ChatUsers");
    view->setCurrentIndex(view->model()->index(viewRow(view, QStringLiteral("QX1ABC")), 0));
    in<QPushButton>(chat, "ChatTurnAntenna")->click();
    const int qtf = ContactQtf(QStringLiteral("KN24EK"), QStringLiteral("KN25IA"));
    QCOMPARE(r.requested, double(qtf));
    QCOMPARE(w.ui().call->text(), QString()); // the entry is left as it was
    // The beam filter: only those the antenna points at once it is there.
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(r.azimuth - qtf) < 2, 20000);
    chatOf(w).checkReminders(); // the beam is read with the clock's tick
    auto* beam = in<QCheckBox>(chat, "ChatOnlyInBeam");
    QVERIFY(beam->isEnabled());
    beam->click();
    QCOMPARE(view->model()->rowCount(), 1);
    QCOMPARE(viewRow(view, QStringLiteral("QX1ABC")), 0);
}

void TestChatWindow::roomChosenInTheWindow()
{
    FakeKstServer server;
    MainWindowFixture f;
    f.writeLog({kRow});
    f.writeFile(QStringLiteral("kst.ini"), kstIni(server));
    TForm1& w = f.start();
    QTRY_COMPARE(chatOf(w).client().state(), ChatClient::State::Online);
    ChatWindow* chat = openChat(w);
    auto* room = in<QComboBox>(chat, "ChatRoom");
    QCOMPARE(room->currentData().toInt(), 0); // the log's band
    room->setCurrentIndex(room->findData(3));
    emit room->activated(room->currentIndex());
    QTRY_COMPARE(server.loginCount(), 2);
    QCOMPARE(server.room(), 3);
    QCOMPARE(ReadChatSettings(f.path(QStringLiteral("kst.ini"))).room, 3);
    QTRY_COMPARE(w.findChild<QLabel*>(QStringLiteral("ChatState"))->toolTip(),
                 QStringLiteral("KST Microwave: 0 users"));
    // Logged out and in by the window's button.
    auto* button = in<QPushButton>(chat, "ChatLogIn");
    QCOMPARE(button->text(), QStringLiteral("Log out"));
    button->click();
    QCOMPARE(chatOf(w).client().state(), ChatClient::State::Off);
    QTRY_VERIFY(server.receivedLine(QStringLiteral("MSG|3|0|/QUIT|0|")));
    QCOMPARE(button->text(), QStringLiteral("Log in"));
    button->click();
    QTRY_COMPARE(server.loginCount(), 3);
}

void TestChatWindow::placeKept()
{
    MainWindowFixture f;
    f.writeLog({});
    TForm1& w = f.start();
    ChatWindow* chat = openChat(w);
    QVERIFY(!chat->isModal());
    chat->setGeometry(QRect(120, 80, 900, 600));
    chat->close();
    const ChatSettings s = ReadChatSettings(f.path(QStringLiteral("kst.ini")));
    QCOMPARE(s.window.size(), QSize(900, 600));
    QCOMPARE(modeOf(f.path(QStringLiteral("kst.ini"))), mode_t(0600));
    QVERIFY(!s.enabled);
    delete chat;
    chat = openChat(w);
    QCOMPARE(chat->size(), QSize(900, 600));
    // The program ends with the window open: the place is kept too.
    chat->resize(700, 500);
    delete &chatOf(w);
    QCOMPARE(ReadChatSettings(f.path(QStringLiteral("kst.ini"))).window.size(), QSize(700, 500));
}

void TestChatWindow::captionsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("windowItem");
    QTest::addColumn<QString>("toEntry");
    QTest::newRow("Romanian") << "Romana1"
                              << "Chat KST"
                              << "In log";
    QTest::newRow("English") << "Engleza1"
                             << "KST chat"
                             << "To the entry";
    QTest::newRow("Czech") << "Ceha1"
                           << "KST chat"
                           << "Do deníku";
}

void TestChatWindow::captionsFollowTheLanguage()
{
    QFETCH(QString, item);
    QFETCH(QString, windowItem);
    QFETCH(QString, toEntry);
    MainWindowFixture f;
    f.writeLog({});
    TForm1& w = f.start();
    ChatWindow* chat = openChat(w);
    w.findChild<QAction*>(item)->trigger();
    emit w.ui().Log1->aboutToShow();
    QCOMPARE(chatOf(w).windowItem()->text(), windowItem);
    QCOMPARE(in<QPushButton>(chat, "ChatToEntry")->text(), toEntry);
    // A look at the window with lines, users and a sked in it (run by hand on a display: CHAT_SHOT_DIR).
    if (qEnvironmentVariableIsSet("CHAT_SHOT_DIR"))
        shoot(f, w, chatOf(w), item);
}

QTEST_MAIN(TestChatWindow)
#include "tst_chatwindow.moc"
