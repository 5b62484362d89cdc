// The chat's work that grows with the room: a users list of 1,500 refreshed (the list, its marks against a log of
// 5,000 contacts, the sorted and filtered view in the open window), and a key in the callsign field while the
// chat window is open with 1,500 users (offscreen, against the test's loopback chat server).
#include "FakeKstServer.h"
#include "MainWindowFixture.h"

#include "app/ui/TForm1.h"
#include "chat/ChatMarks.h"
#include "chat/ChatUsersModel.h"
#include "chat/ui/ChatControl.h"
#include "chat/ui/ChatWindow.h"
#include "log/LogRows.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

QString callsignOf(int i)
{
    return QStringLiteral("QX%1AB").arg(i, 6, 10, QLatin1Char('0'));
}

QString locatorOf(int i)
{
    const char a = char('I' + i % 6), b = char('M' + (i / 6) % 4);
    return QStringLiteral("%1%2%3%4%5%6")
        .arg(QLatin1Char(a))
        .arg(QLatin1Char(b))
        .arg(i % 10)
        .arg((i / 10) % 10)
        .arg(QLatin1Char(char('A' + i % 24)))
        .arg(QLatin1Char(char('A' + (i / 24) % 24)));
}

QVector<ChatUser> roomOf(int count)
{
    QVector<ChatUser> users;
    for (int i = 0; i < count; ++i) {
        ChatUser u;
        u.call = callsignOf(i * 3); // every third one of them is in the log
        u.name = QStringLiteral("Op %1 2m/70cm").arg(i);
        u.locator = locatorOf(i);
        u.away = i % 7 == 0;
        users.append(u);
    }
    return users;
}

QStringList logRows(int count)
{
    QStringList rows;
    for (int i = 1; i <= count; ++i)
        rows << QStringLiteral("%1,260606,1410,%2,SSB,59,%3,59,001,%4,100,100,,")
                    .arg(i)
                    .arg(callsignOf(i))
                    .arg(i, 3, 10, QLatin1Char('0'))
                    .arg(locatorOf(i));
    return rows;
}

struct ChatBench
{
    FakeKstServer server;
    MainWindowFixture fixture;
    TForm1* window = nullptr;
    ChatControl* chat = nullptr;
    ChatWindow* chatWindow = nullptr;

    bool start(int users)
    {
        for (const ChatUser& u : roomOf(users))
            server.users.append({u.call, u.name, u.locator, u.away ? 1 : 0});
        fixture.writeLog(logRows(5000));
        fixture.writeFile(QStringLiteral("kst.ini"),
                          {QStringLiteral("[KST]"), QStringLiteral("Enabled=1"), QStringLiteral("Host=127.0.0.1"),
                           QStringLiteral("Port=%1").arg(server.port()), QStringLiteral("Password=secret")});
        window = &fixture.start();
        chat = window->findChild<ChatControl*>(QStringLiteral("ChatControl"));
        if (!QTest::qWaitFor([this, users] { return chat->client().users().rowCount() == users; }, 10000))
            return false;
        window->findChild<QAction*>(QStringLiteral("KstChat1"))->trigger();
        chatWindow = chat->chatWindow();
        return chatWindow && QTest::qWaitForWindowExposed(chatWindow);
    }
};

// A new snapshot of 1,500 users through the model, the look, the filter's sort by distance and the open view.
void BM_UsersListRefreshed(benchmark::State& state)
{
    ChatBench b;
    if (!b.start(int(state.range(0)))) {
        state.SkipWithError("the chat did not log in");
        return;
    }
    const QVector<ChatUser> users = roomOf(int(state.range(0)));
    auto* view = b.chatWindow->findChild<QTableView*>(QStringLiteral("ChatUsers"));
    for (auto _ : state) {
        b.chat->client().users().resetUsers(users);
        view->viewport()->repaint();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UsersListRefreshed)->Arg(1500)->Unit(benchmark::kMillisecond);

// The marks of 1,500 users read again after a contact (a log of 5,000 contacts).
void BM_MarksRefreshed(benchmark::State& state)
{
    LogRows rows;
    QVector<QStringList> data;
    for (int i = 1; i <= 5000; ++i) {
        QStringList r(LogRows::ColumnCount);
        r[LogRows::ColCall] = callsignOf(i);
        r[LogRows::ColLocator] = locatorOf(i);
        data.append(r);
    }
    rows.setDataRows(data);
    ChatUsersModel model;
    model.setOwnLocator(QStringLiteral("KN24EK"));
    model.resetUsers(roomOf(1500));
    ChatMarks marks;
    for (auto _ : state) {
        marks.rebuild(&rows, {});
        model.refreshMarks(marks);
    }
    state.SetItemsProcessed(state.iterations() * 1500);
}
BENCHMARK(BM_MarksRefreshed)->Unit(benchmark::kMillisecond);

// Two keys in the callsign field (a digit, Backspace) with the chat window open on 1,500 users.
void BM_CallsignKeystrokeChatOpen(benchmark::State& state)
{
    ChatBench b;
    if (!b.start(1500)) {
        state.SkipWithError("the chat did not log in");
        return;
    }
    b.window->activateWindow();
    b.window->ui().call->setFocus();
    QTest::keyClicks(b.window->ui().call, QStringLiteral("QX10000"));
    for (auto _ : state) {
        QTest::keyClick(b.window->ui().call, Qt::Key_5);
        QTest::keyClick(b.window->ui().call, Qt::Key_Backspace);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.SetLabel("two keystrokes per iteration");
}
BENCHMARK(BM_CallsignKeystrokeChatOpen)->Unit(benchmark::kMicrosecond);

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
