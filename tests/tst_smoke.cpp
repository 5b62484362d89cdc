#include "log/LogRows.h"

#include <QtTest>

class TestSmoke : public QObject
{
    Q_OBJECT
private slots:
    void emptyLogHasTwoRows()
    {
        LogRows rows;
        QCOMPARE(rows.rowCount(), 2);
    }
};

QTEST_GUILESS_MAIN(TestSmoke)
#include "tst_smoke.moc"
