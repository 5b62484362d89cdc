#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class LogRows;
class IniStore;

// Where the map page takes its web-map library and its tiles from. The integrity values are the
// published SHA-512 digests of exactly those two files (Leaflet 1.6.0), so the browser refuses any other.
struct MapSources
{
    QString stylesheet;
    QString stylesheetIntegrity;
    QString script;
    QString scriptIntegrity;
    QString tiles; // URL template ending in {z}/{x}/{y}.png
};

// The one place that names the public addresses.
const MapSources& DefaultMapSources();

// The lines of "Map.html": a Leaflet page with a line and a dot for every grid row (dupes and the empty row
// of a fresh log included) and the own callsign and contest name as heading. Every value put into a script
// string is escaped for it, and those that the page shows as markup are HTML-escaped first.
QStringList BuildMapLines(const LogRows& grid, const IniStore& settings,
                          const MapSources& sources = DefaultMapSources());
// The bytes of the page as written: every line followed by CR LF, Windows-1250 without a mark.
QByteArray MapBytes(const LogRows& grid, const IniStore& settings, const MapSources& sources = DefaultMapSources());

// The page's file name in the program folder.
inline const QString kMapFileName = QStringLiteral("Map.html");
