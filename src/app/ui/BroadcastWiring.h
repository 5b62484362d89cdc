#pragma once

#include "export/ContactBroadcast.h"

#include <QObject>
#include <QStringList>
#include <QVector>

class TForm1;
struct RigReading;

// Ties the N1MM-style broadcasts to the window: after every save of the log the rows are compared with the
// rows of the save before, and each contact added, edited or deleted (typed, from WSJT-X or from an ADIF
// file) is told; every change of the radio's frequency or mode is told as RadioInfo. The settings are
// "broadcast.ini" in the program folder, read again with each log opened (off by default).
class BroadcastWiring : public QObject
{
public:
    // Made once; each later call (another log opened) reads the settings again.
    static BroadcastWiring* attach(TForm1& window);
    static BroadcastWiring* of(TForm1& window);

    ContactBroadcast& broadcast() { return m_broadcast; }

private:
    explicit BroadcastWiring(TForm1& window);
    void rowsMayHaveChanged();
    void tellChanges();
    void radioReading(const RigReading& reading);
    BroadcastContest contest() const;
    QVector<QStringList> contactRows() const;

    TForm1& w;
    ContactBroadcast m_broadcast;
    QVector<QStringList> m_rows; // the contacts as last told
    QString m_logPath;           // the log they belong to: another log is no change of this one
    bool m_pending = false;
};
