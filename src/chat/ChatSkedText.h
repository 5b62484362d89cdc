#pragma once

#include "chat/ChatSked.h"

#include <QString>

#include <optional>

// A sked as one line of the station network's chat, so the other positions take it into their lists and an
// operator reading the station's chat reads it too: "SKED QX1ABC KN25IA 432.210 2026-06-06T12:30Z 432 MHz | note"
// ("-" for what is not known). At most `maxChars` characters: the note is shortened to fit.
QString SkedToStationText(const ChatSked& sked, int maxChars = 200);
// The sked of such a line; none for any other line.
std::optional<ChatSked> SkedFromStationText(const QString& text);
