// The rig and the rotator on their device workers at the same time: one device's open, however long, does not
// hold up the other device (Hamlib's lock covers only its global tables).
#include "Rigctld.h"
#include "Rotctld.h"

#include "rig/RigClient.h"
#include "rig/RotatorClient.h"

#include <QtTest>

class TestHamlibDevices : public QObject
{
    Q_OBJECT
private slots:
    void rotatorAnswersWhileTheRigOpens()
    {
        Rigctld rigctld;
        QVERIFY(rigctld.start());
        rigctld.pause(); // it accepts the connection but answers nothing: the rig's open waits for Hamlib's timeouts
        Rotctld rotctld;
        QVERIFY(rotctld.start());

        RigClient rig;
        RigSettings rs;
        rs.model = 2;
        rs.device = rigctld.address();
        rig.start(rs);
        QTRY_COMPARE(rig.reading().status, RigReading::Status::Connecting);

        RotatorClient rotator;
        RotatorSettings ros;
        ros.model = 2;
        ros.device = rotctld.address();
        QSignalSpy rigReadings(&rig, &RigClient::readingChanged);
        rotator.start(ros);
        QTRY_VERIFY(rotator.reading().connected());
        // The rotator was opened and read while the rig's first open was still waiting for the radio.
        QCOMPARE(rigReadings.count(), 0);
        QCOMPARE(rig.reading().status, RigReading::Status::Connecting);
        QVERIFY(rotator.turnTo(90));
        QTRY_COMPARE(rig.reading().status, RigReading::Status::Lost);
        rigctld.resume();
        QTRY_VERIFY_WITH_TIMEOUT(rig.reading().connected(), 10000);
        QVERIFY(rotator.reading().connected());
    }
};

QTEST_MAIN(TestHamlibDevices)
#include "tst_hamlibdevices.moc"
