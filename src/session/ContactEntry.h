#pragma once

#include <QString>
#include <QStringList>

class IniStore;

// One contact as the operator typed it (or as a row holds it, for editing): the texts of the entry fields.
struct ContactEntry
{
    QString year, month, day;   // "2026", "06", "07"
    QString hour, minute;       // "14", "05"
    QString call;
    QString mode;               // the mode box's text: "CW", "SSB", "FM", "DIGI"
    QString rstSent, nrSent;
    QString rstReceived, nrReceived;
    QString locator;
    QString qth;

    // The entry that edits a logged row (the century of its two-digit year is 20).
    static ContactEntry fromRow(const QStringList& cells);
    // Nothing typed in the three fields LOG QSO looks at first: the key does nothing.
    bool isBlank() const { return call.isEmpty() && nrReceived.isEmpty() && locator.isEmpty(); }
};

// Why LOG QSO refuses an entry, in the order it checks. The window plays the alert, moves the focus and
// shows the box each refusal asks for.
enum class EntryRefusal {
    None,
    MissingCall,
    MissingNrReceived,
    MissingLocator,
    MissingNrSent,
    ShortLocator,       // box: the locator is wrong
    ShortCall,          // box: the callsign is wrong
    MissingRstReceived,
    MissingQth,         // moon contests only
    MissingOwnCall,     // the configuration dialog is opened instead
};

// The refusal of LOG QSO for this entry under these settings; None when it can be logged.
EntryRefusal CheckEntry(const ContactEntry& entry, const IniStore& settings);
