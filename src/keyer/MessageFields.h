#pragma once

#include <QString>

// What a message's fields stand for at the moment it is sent: the own call and locator from the contest's
// settings, the other station's call and locator from the entry, the report and the serial to send.
struct MessageFields
{
    QString myCall;
    QString call;
    QString rst;
    QString nr;
    QString myLocator;
    QString locator;
};

// The message with {MYCALL} {CALL} {RST} {NR} {MYLOC} {LOC} replaced (names in any case); a name of no field
// stays as written, so a typing error shows in what is sent instead of vanishing.
QString FillMessage(const QString& text, const MessageFields& fields);
// The field names in the order an editor lists them.
QStringList MessageFieldNames();
