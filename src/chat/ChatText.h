#pragma once

#include <QByteArray>
#include <QString>

// What arrives from the chat server is not always well formed: these turn a raw line into text, and text
// into a field that may be sent.

// A line's bytes as text: UTF-8 when the bytes are valid UTF-8, else Latin-1 (some clients send it); HTML
// entities unescaped; control characters other than tab dropped.
QString DecodeChatLine(const QByteArray& bytes);
// "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#NNN;" and "&#xHH;" replaced; anything else kept as it stands.
QString UnescapeHtmlEntities(const QString& text);
// A callsign as the server sends it, cleaned: upper case, "Ø" (a slashed zero some operators type) as 0, no
// blanks or control characters; at most 20 characters.
QString CleanChatCall(const QString& call);
// The callsign without a login's "-N" suffix, upper case ("QX5MNO-2" -> "QX5MNO"): the station in a log.
QString BaseChatCall(const QString& call);
// A text that may stand in one field of a frame: no "|" (it separates fields), no line breaks.
QString PipeField(const QString& text);
