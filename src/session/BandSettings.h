#pragma once

#include <QString>

// How the contest's band logs behave, kept in "bands.ini" in the program folder ([Bands]), not in a log:
// they are the station's habits, not a contest's data.
struct BandSettings
{
    bool radioPicksBand = true;     // RadioPicksBand: the radio's frequency in another band shows that band's log
    bool oneSerialAcrossBands = false; // OneSerial: the serial counts on over every band of the contest

    // Defaults for a missing file or key.
    static BandSettings load(const QString& path);
    // Throws OperationError when the file cannot be written.
    void save(const QString& path) const;
};

// "bands.ini"
extern const QString kBandSettingsFile;
