#include "log/LogRows.h"

#include <QLibrary>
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

    // The alert sound's player comes from a module of its own: Qt Multimedia is loaded with it, when the
    // first alert plays, not with the program.
    void alertSoundModuleBringsMultimedia()
    {
        auto multimediaLoaded = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
        };
        QVERIFY(!multimediaLoaded());
        QLibrary module(QStringLiteral(SOUND_MODULE_PATH));
        QVERIFY2(module.load(), qPrintable(module.errorString()));
        QVERIFY(module.resolve("vantrebisko_new_sound_effect"));
        QVERIFY(multimediaLoaded());
    }
};

QTEST_GUILESS_MAIN(TestSmoke)
#include "tst_smoke.moc"
