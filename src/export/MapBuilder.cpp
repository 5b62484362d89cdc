#include "export/MapBuilder.h"
#include "storage/ContestSettings.h"

#include "export/WebText.h"
#include "log/LogRows.h"
#include "storage/IniStore.h"
#include "storage/TextFile.h"

namespace {

// For a value the page shows through innerHTML (the heading, the marker tooltips).
QString markupInScript(const QString& value)
{
    // HTML goes first because the browser undoes the layers in reverse: the script string is
    // decoded, then innerHTML parses the result. "A<B" becomes "A&lt;B" and shows as typed; the
    // other way round, "\x3C" would decode to a live "<".
    return JsStringEscaped(HtmlEscaped(value));
}

} // namespace

const MapSources& DefaultMapSources()
{
    // Built on the first call and kept until the program ends, so the returned reference can serve
    // as a default argument. The values follow the member order of MapSources; all are strings, so
    // the compiler won't notice a swap. Change an address and its digest together.
    static const MapSources sources{
        QStringLiteral("https://unpkg.com/leaflet@1.6.0/dist/leaflet.css"),
        QStringLiteral(
            "sha512-xwE/Az9zrjBIphAcBb3F6JVqxf46+CDLwfLMHloNu6KEQCAWi6HcDUbeOfBIptF7tcCzusKFjFw2yuvEpDL9wQ=="),
        QStringLiteral("https://unpkg.com/leaflet@1.6.0/dist/leaflet.js"),
        QStringLiteral(
            "sha512-gZwIG9x3wUXg2hdXF6+rVkLF/0Vi9U8D2Ntg4Ga5I5BZpVkVxlJWbSQtXPSiUTtC0TjtGOmxa1AJPuV0CPthew=="),
        QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png"),
    };
    return sources;
}

namespace {

const char* const t1 = "\t";
const char* const t2 = "\t\t";
const char* const t3 = "\t\t\t";
const char* const t4 = "\t\t\t\t";
const char* const t5 = "\t\t\t\t\t";
const char* const t6 = "\t\t\t\t\t\t";
const char* const b13 = "             ";
const char* const b17 = "                 ";

// The page's lines, each an indent and a text.
struct PageLines
{
    // Borrowed from the caller, so the list must outlive this object.
    QStringList& lines;
    void add(const char* indent, const QString& text) { lines.append(QLatin1String(indent) + text); }
    // The text is read as Latin-1, one character per byte, so keep the literals plain ASCII.
    void lit(const char* indent, const char* text) { add(indent, QLatin1String(text)); }
};

// Attribute values come from the program's own sources, never from a log; quoted all the same.
QString attribute(const char* name, const QString& value)
{
    // The name brings its own "=": attribute("href=", "a&b") gives href="a&amp;b".
    return QLatin1String(name) + u'"' + HtmlEscaped(value) + u'"';
}

// The head: Leaflet's style sheet and script, the page's own styles.
void addHead(PageLines& page, const MapSources& sources)
{
    page.lit("", "<!DOCTYPE html>");
    page.lit("", "<html>");
    page.lit(t1, "<head>");
    page.lit(t2, "<title>Leaflet Web Map</title>");
    page.lit("\t\t   ", "<link");
    page.lit(t4, "rel=\"stylesheet\"");
    page.add(t4, attribute("href=", sources.stylesheet));
    page.add(t4, attribute("integrity=", sources.stylesheetIntegrity));
    // A digest on a file from another host can be checked only if the file is fetched with CORS,
    // which this asks for; without it the browser would block the file.
    page.lit(t4, "crossorigin=\"\"");
    page.lit(t3, "/>");
    page.lit(t3, "<script");
    page.add(t4, attribute("src=", sources.script));
    page.add(t4, attribute("integrity=", sources.scriptIntegrity));
    page.lit(t4, "crossorigin=\"\">");
    page.lit(t3, "</script>");
    page.lit(t2, "<style>");
    page.lit(t3, "#map ");
    page.lit(t3, "{");
    page.lit(t4, "width: 1024px;");
    // Leaflet does not size its container, so without a height here the map would not show.
    page.lit(t4, "height:768px;");
    page.lit(t4, "border: 1px solid gray;");
    page.lit(t3, "}");
    page.lit(t3, ".circle ");
    page.lit(t3, "{");
    page.lit(t4, "background-color: red;");
    page.lit(t4, "border-radius: 7px;");
    page.lit(t4, "border-style: solid;");
    page.lit(t4, "border-width: 1px;");
    page.lit(t4, "width:5px;");
    page.lit(t4, "height:5px;");
    page.lit(t4, "font-weight:bold;");
    page.lit(t4, "color: white;");
    page.lit(t3, "}");
    page.lit(t3, "h1");
    page.lit(t3, "{");
    page.lit("\t\t\t    ", "background-color: black;");
    page.lit("\t\t\t    ", "color: white;");
    page.lit("\t\t\t    ", "opacity: 0.7;");
    page.lit(t3, "}");
    page.lit("", "");
    page.lit(t2, "</style>");
    page.lit(t1, "</head>");
    page.lit(t1, "<body>");
    // Must stand before the script, which looks the element up by this id as it runs.
    page.lit(t2, "<div id=\"map\"></div>");
    page.lit(t2, "");
}

// The script's start: the locator arithmetic, the map centred on the own locator and the marker maker.
void addScriptStart(PageLines& page, const QString& ownLocator)
{
    page.lit(t2, "<script>");
    page.lit(t4, "function    squareToLatLong(qth) ");
    page.lit(t4, "{");
    page.lit(t5, "qth = qth.toUpperCase();");
    // 65 is the code of "A" and 48 that of "0", so letters and digits count from zero; the
    // upper-casing above lets small letters work too.
    page.lit(t5, "a = qth.charCodeAt(0) - 65; ");
    page.lit(t5, "b = qth.charCodeAt(1) - 65; ");
    page.lit(t5, "c = qth.charCodeAt(2) - 48; ");
    page.lit(t5, "d = qth.charCodeAt(3) - 48; ");
    page.lit(t5, "e = qth.charCodeAt(4) - 65; ");
    page.lit(t5, "f = qth.charCodeAt(5) - 65; ");
    page.lit("\t\t\t\t  ", "");
    page.lit(t5, "var LatLng = [];");
    // The added 0.5 picks the middle of the subsquare. KN16SS gives a=10, b=13, c=1, d=6, e=f=18:
    // longitude 200 + 2 + 18.5/12 - 180 = 23.54, latitude 130 + 6 + 18.5/24 - 90 = 46.77.
    page.lit(t5, "LatLng['lon'] = (a*20) + (c*2) + ((e+0.5)/12) - 180;");
    page.lit(t5, "LatLng['lat']= (b*10) + d + ((f+0.5)/24) - 90;");
    page.lit(t5, "//console.log(LatLng['lat'],LatLng['lon']);");
    page.lit(t5, "return LatLng;");
    page.lit(t4, "}");
    // This global holds the own position; the map's centre and the own marker both read it later.
    page.add(t4, QLatin1String("var LatLng = squareToLatLong('") + ownLocator + QLatin1String("');"));
    page.lit(t4, "var map = L.map('map',{center: [LatLng.lat, LatLng.lon],zoom: 6});");
    page.lit(" ", "var createCircleMarker = function (latlng, call, qrb)");
    page.lit(t2, "{");
    page.lit(t3, "var marker = L.marker(latlng,");
    page.lit(t3, "{");
    page.lit(t4, "icon: L.divIcon(");
    page.lit(t4, "{");
    // The class name ties the marker to the ".circle" style in the head; rename both or neither.
    page.lit(t5, "className: 'circle', iconSize:[8, 8], iconAnchor:[5, 5]");
    page.lit(t4, "})");
    page.lit(t3, "});");
    // Leaflet shows a tooltip string as HTML, so call and qrb must arrive HTML-escaped as well as
    // script-escaped.
    page.lit(t3, "marker.bindTooltip(call + ' ' + qrb + ' Km', {permanent: false, direction: \"top\"});");
    page.lit(t3, "return marker;");
    page.lit(t2, "};");
}

// The script's end: the tiles, the own marker, the lines to the contacts and the heading.
void addScriptEnd(PageLines& page, const MapSources& sources, const QString& ownCall, const QString& contest)
{
    // The address is not shown as markup, so script escaping is enough; it leaves the {z}/{x}/{y}
    // placeholders intact for Leaflet to fill.
    page.add(b13, QLatin1String("L.tileLayer('") + JsStringEscaped(sources.tiles) + QLatin1String("', "));
    page.lit(b13, "{");
    page.lit(b17, "maxZoom: 19,");
    page.lit(b17, "attribution: '&copy; OpenStreetMap contributors'");
    page.lit(b13, "}).addTo(map);");
    page.lit(t4, "");
    // The own station is at distance 0 from itself.
    page.add(t4, QLatin1String("createCircleMarker([LatLng.lat, LatLng.lon], '") + markupInScript(ownCall) +
                     QLatin1String("', 0).addTo(map);"));
    page.lit(t4, "for (var i = 0; i < CoordonateQSO.length; i++) ");
    page.lit(t4, "{");
    // Entry fields by index: 0 own locator, 1 contact's locator, 2 callsign, 3 distance.
    page.lit(t5, "var LatLng1 = squareToLatLong(CoordonateQSO[i][0]);");
    page.lit(t5, "var LatLng2 = squareToLatLong(CoordonateQSO[i][1]);");
    page.lit(t5, "var toUnion = [[LatLng1.lat, LatLng1.lon],[LatLng2.lat, LatLng2.lon]];");
    page.lit(t5, "L.polyline(toUnion,{color:'#495e80', opacity:1, weight: 1}).addTo(map);");
    page.lit(t5,
             "createCircleMarker([LatLng2.lat, LatLng2.lon], CoordonateQSO[i][2], CoordonateQSO[i][3]).addTo(map);");
    page.lit(t4, "}\t");
    page.lit("", "");
    page.lit(t4, "var info = L.control();");
    // Leaflet calls onAdd from addTo, and onAdd calls update, so both functions must be assigned
    // before the addTo below.
    page.lit(t4, "info.onAdd = function (map)");
    page.lit(t4, "{");
    page.lit("\t\t\t\t    ", "this._div = L.DomUtil.create('div', 'info');");
    page.lit("\t\t\t\t    ", "this.update();");
    page.lit("\t\t\t\t    ", "return this._div;");
    page.lit(t4, "};");
    page.lit(t4, "info.update = function (props)");
    page.lit(t4, "{");
    page.add("\t\t\t\t    ", QLatin1String("this._div.innerHTML = '<h1>&nbsp") + markupInScript(ownCall) +
                                 QLatin1String(" - ") + markupInScript(contest) + QLatin1String("&nbsp</h1>';"));
    page.lit(t4, "};");
    page.lit(t4, "info.addTo(map);");
    page.lit(t2, "</script>");
    page.lit(t1, "</body>");
    page.lit("", "</html>");
    page.lit("", "");
}

} // namespace

QStringList BuildMapLines(const LogRows& grid, const IniStore& settings, const MapSources& sources)
{
    const QString ownCall = readSetting(settings, Setting::OwnCall, kNoCall);
    const QString ownLocator = JsStringEscaped(readSetting(settings, Setting::OwnLocator));
    const QString contest = contestName(settings);

    QStringList lines;
    lines.reserve(111 + grid.rowCount());
    PageLines page{lines};
    addHead(page, sources);
    addScriptStart(page, ownLocator);
    page.lit(t4, "var CoordonateQSO = ");
    page.lit(t5, "[");
    for (int r = 1; r < grid.rowCount(); ++r) {
        page.add(t6, QLatin1String("['") + ownLocator + QLatin1String("', '") +
                         JsStringEscaped(grid.cell(r, LogRows::ColLocator)) + QLatin1String("', '") +
                         markupInScript(grid.cell(r, LogRows::ColCall)) + QLatin1String("', '") +
                         markupInScript(grid.cell(r, LogRows::ColQrb)) + QLatin1String("'],"));
    }
    page.lit(t5, "];");
    addScriptEnd(page, sources, ownCall, contest);
    return lines;
}

QByteArray MapBytes(const LogRows& grid, const IniStore& settings, const MapSources& sources)
{
    return TextFile::toAnsi(TextFile::joinLines(BuildMapLines(grid, settings, sources)));
}
