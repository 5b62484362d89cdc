#pragma once

#include <QString>

// Texts that identify the program. The author line and web page are ours to set; the web page is
// the same in the EDI remarks and in the info box.
inline const QString kProgramBanner = QStringLiteral("Vantrebisko   vers.09.04.2026 RO-ENG-CZ");
inline const QString kDesignedBanner = QStringLiteral("Vantrebisko   vers.14.11.2025 RO-ENG-CZ MOON (3)");
inline const QString kVersionDate = QStringLiteral("09.04.2026");
inline const QString kAuthorLine = QStringLiteral("Vantrebisko developers");
inline const QString kAuthorWebPage = QStringLiteral("https://vantrebisko.example.org/");
// The alert sound of a dupe or a refused entry; a missing file is silence.
inline const QString kAlertSoundPath = QStringLiteral("/usr/share/sounds/alsa/Front_Center.wav");
