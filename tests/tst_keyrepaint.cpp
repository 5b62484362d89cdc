// What a key in the callsign field repaints: the field, and the partial-match list when its rows change;
// never a group box, the log grid or the tabs around them, which the key does not change.
#include "MainWindowFixture.h"

#include "app/ui/PartialMatchControls.h"
#include "app/ui/PartialMatchList.h"
#include "app/ui/TForm1.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMap>
#include <QtTest>

namespace {

// The paint events each widget receives; widgets are told by address and named as they were when painted,
// so one that goes meanwhile is never reached through its address.
class PaintCounter : public QObject
{
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }

    int of(const QWidget* w) const { return m_counts.value(w); }
    QList<const QWidget*> paintedWidgets() const { return m_counts.keys(); }
    // The widgets painted, by class and object name, for a failure's message.
    QStringList painted() const
    {
        QStringList names = m_names.values();
        names.sort();
        return names;
    }
    void clear()
    {
        m_counts.clear();
        m_names.clear();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const auto* w = static_cast<const QWidget*>(watched);
            ++m_counts[w];
            m_names[w] = QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
        }
        return false;
    }

private:
    QMap<const QWidget*, int> m_counts;
    QMap<const QWidget*, QString> m_names;
};

QString rowOf(int n, const QString& call)
{
    return QStringLiteral("%1,260606,1410,%2,SSB,59,001,59,001,KN34AA,141,141,,").arg(n).arg(call);
}

// Each key is typed once the window has settled (every field painted at least once), and the counter
// reads what the key's repaint reached.
void typeAndCount(TForm1& w, PaintCounter& counter, Qt::Key key)
{
    counter.clear();
    QTest::keyClick(w.ui().call, key);
    QTRY_VERIFY(counter.of(w.ui().call) > 0);
}

} // namespace

class TestKeyRepaint : public QObject
{
    Q_OBJECT
private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    // No partial-match list (a callsign nobody in the log holds): the key repaints the field alone.
    void keyRepaintsOnlyTheField_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("a digit") << int(Qt::Key_5);
        QTest::newRow("a letter") << int(Qt::Key_B);
        QTest::newRow("backspace") << int(Qt::Key_Backspace);
    }
    void keyRepaintsOnlyTheField()
    {
        QFETCH(int, key);
        MainWindowFixture f;
        f.writeLog({rowOf(1, QStringLiteral("QX1AA"))});
        TForm1& w = f.start();
        w.ui().call->setFocus();
        QTest::keyClicks(w.ui().call, QStringLiteral("ZX1000"));
        PaintCounter counter;
        // the first key after the start may still meet a pending repaint of the start's own
        typeAndCount(w, counter, Qt::Key_7);
        typeAndCount(w, counter, Qt::Key(key));
        QCOMPARE(counter.painted(), QStringList{QStringLiteral("QLineEdit call")});
        for (QGroupBox* group : w.findChildren<QGroupBox*>())
            QVERIFY2(counter.of(group) == 0, qPrintable(group->objectName()));
    }

    // The partial-match list shown over the grid, its rows changing with the key but not its size: the field
    // and the list's rows are repainted, nothing under the list or around the field.
    void keyRepaintsFieldAndList()
    {
        MainWindowFixture f;
        QStringList rows;
        for (int i = 0; i < 20; ++i)
            rows << rowOf(i + 1, QStringLiteral("QX1%1%2").arg(QChar(u'A' + i / 10)).arg(i % 10));
        f.writeLog(rows);
        TForm1& w = f.start();
        w.ui().call->findChild<PartialMatchControls*>()->waitForIndex();
        w.ui().call->setFocus();
        QTest::keyClicks(w.ui().call, QStringLiteral("QX1"));
        auto* list = w.findChild<PartialMatchList*>();
        QTRY_VERIFY(list->isVisible());
        const QRect shown = list->geometry();
        PaintCounter counter;
        typeAndCount(w, counter, Qt::Key_A);
        typeAndCount(w, counter, Qt::Key_Backspace);
        for (Qt::Key key : {Qt::Key_A, Qt::Key_Backspace, Qt::Key_B, Qt::Key_Backspace}) {
            const QString before = list->item(list->count() - 1)->text();
            typeAndCount(w, counter, key);
            QVERIFY(list->isVisible());
            QCOMPARE(list->geometry(), shown);
            QVERIFY(list->item(list->count() - 1)->text() != before); // "8 of 10" and "8 of 20": the rows change
            for (const QWidget* painted : counter.paintedWidgets())
                QVERIFY2(painted == w.ui().call || painted == list->viewport(),
                         qPrintable(QTest::toString(key) + counter.painted().join(QStringLiteral(", "))));
        }
    }
};

QTEST_MAIN(TestKeyRepaint)
#include "tst_keyrepaint.moc"
