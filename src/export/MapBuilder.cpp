#include "export/MapBuilder.h"

#include "export/WebText.h"
#include "log/LogRows.h"
#include "storage/IniStore.h"
#include "storage/TextFile.h"

namespace {

// For a value the page shows through innerHTML (the heading, the marker tooltips).
QString markupInScript(const QString& value)
{
    return JsStringEscaped(HtmlEscaped(value));
}

} // namespace

const MapSources& DefaultMapSources()
{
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

QStringList BuildMapLines(const LogRows& grid, const IniStore& settings, const MapSources& sources)
{
    const QString edi = QStringLiteral("EDI");
    const QString ownCall = settings.readString(edi, QStringLiteral("PCall"), QStringLiteral("NoCall"));
    const QString ownLocator =
        JsStringEscaped(settings.readString(edi, QStringLiteral("PWWLo"), QStringLiteral("KN24EK")));
    const QString contest = settings.readString(edi, QStringLiteral("TName"), QString());

    QStringList lines;
    lines.reserve(111 + grid.rowCount());
    auto add = [&lines](const char* indent, const QString& text) { lines.append(QLatin1String(indent) + text); };
    auto lit = [&add](const char* indent, const char* text) { add(indent, QLatin1String(text)); };
    // Attribute values come from the program's own sources, never from a log; quoted all the same.
    auto attribute = [](const char* name, const QString& value) {
        return QLatin1String(name) + u'"' + HtmlEscaped(value) + u'"';
    };
    const char* t1 = "\t";
    const char* t2 = "\t\t";
    const char* t3 = "\t\t\t";
    const char* t4 = "\t\t\t\t";
    const char* t5 = "\t\t\t\t\t";
    const char* t6 = "\t\t\t\t\t\t";
    const char* b13 = "             ";
    const char* b17 = "                 ";

    lit("", "<!DOCTYPE html>");
    lit("", "<html>");
    lit(t1, "<head>");
    lit(t2, "<title>Leaflet Web Map</title>");
    lit("\t\t   ", "<link");
    lit(t4, "rel=\"stylesheet\"");
    add(t4, attribute("href=", sources.stylesheet));
    add(t4, attribute("integrity=", sources.stylesheetIntegrity));
    lit(t4, "crossorigin=\"\"");
    lit(t3, "/>");
    lit(t3, "<script");
    add(t4, attribute("src=", sources.script));
    add(t4, attribute("integrity=", sources.scriptIntegrity));
    lit(t4, "crossorigin=\"\">");
    lit(t3, "</script>");
    lit(t2, "<style>");
    lit(t3, "#map ");
    lit(t3, "{");
    lit(t4, "width: 1024px;");
    lit(t4, "height:768px;");
    lit(t4, "border: 1px solid gray;");
    lit(t3, "}");
    lit(t3, ".circle ");
    lit(t3, "{");
    lit(t4, "background-color: red;");
    lit(t4, "border-radius: 7px;");
    lit(t4, "border-style: solid;");
    lit(t4, "border-width: 1px;");
    lit(t4, "width:5px;");
    lit(t4, "height:5px;");
    lit(t4, "font-weight:bold;");
    lit(t4, "color: white;");
    lit(t3, "}");
    lit(t3, "h1");
    lit(t3, "{");
    lit("\t\t\t    ", "background-color: black;");
    lit("\t\t\t    ", "color: white;");
    lit("\t\t\t    ", "opacity: 0.7;");
    lit(t3, "}");
    lit("", "");
    lit(t2, "</style>");
    lit(t1, "</head>");
    lit(t1, "<body>");
    lit(t2, "<div id=\"map\"></div>");
    lit(t2, "");
    lit(t2, "<script>");
    lit(t4, "function    squareToLatLong(qth) ");
    lit(t4, "{");
    lit(t5, "qth = qth.toUpperCase();");
    lit(t5, "a = qth.charCodeAt(0) - 65; ");
    lit(t5, "b = qth.charCodeAt(1) - 65; ");
    lit(t5, "c = qth.charCodeAt(2) - 48; ");
    lit(t5, "d = qth.charCodeAt(3) - 48; ");
    lit(t5, "e = qth.charCodeAt(4) - 65; ");
    lit(t5, "f = qth.charCodeAt(5) - 65; ");
    lit("\t\t\t\t  ", "");
    lit(t5, "var LatLng = [];");
    lit(t5, "LatLng['lon'] = (a*20) + (c*2) + ((e+0.5)/12) - 180;");
    lit(t5, "LatLng['lat']= (b*10) + d + ((f+0.5)/24) - 90;");
    lit(t5, "//console.log(LatLng['lat'],LatLng['lon']);");
    lit(t5, "return LatLng;");
    lit(t4, "}");
    add(t4, QLatin1String("var LatLng = squareToLatLong('") + ownLocator + QLatin1String("');"));
    lit(t4, "var map = L.map('map',{center: [LatLng.lat, LatLng.lon],zoom: 6});");
    lit(" ", "var createCircleMarker = function (latlng, call, qrb)");
    lit(t2, "{");
    lit(t3, "var marker = L.marker(latlng,");
    lit(t3, "{");
    lit(t4, "icon: L.divIcon(");
    lit(t4, "{");
    lit(t5, "className: 'circle', iconSize:[8, 8], iconAnchor:[5, 5]");
    lit(t4, "})");
    lit(t3, "});");
    lit(t3, "marker.bindTooltip(call + ' ' + qrb + ' Km', {permanent: false, direction: \"top\"});");
    lit(t3, "return marker;");
    lit(t2, "};");
    lit(t4, "var CoordonateQSO = ");
    lit(t5, "[");
    for (int r = 1; r < grid.rowCount(); ++r) {
        add(t6, QLatin1String("['") + ownLocator + QLatin1String("', '") +
                    JsStringEscaped(grid.cell(r, LogRows::ColLocator)) + QLatin1String("', '") +
                    markupInScript(grid.cell(r, LogRows::ColCall)) + QLatin1String("', '") +
                    markupInScript(grid.cell(r, LogRows::ColQrb)) + QLatin1String("'],"));
    }
    lit(t5, "];");
    add(b13, QLatin1String("L.tileLayer('") + JsStringEscaped(sources.tiles) + QLatin1String("', "));
    lit(b13, "{");
    lit(b17, "maxZoom: 19,");
    lit(b17, "attribution: '&copy; OpenStreetMap contributors'");
    lit(b13, "}).addTo(map);");
    lit(t4, "");
    add(t4, QLatin1String("createCircleMarker([LatLng.lat, LatLng.lon], '") + markupInScript(ownCall) +
                QLatin1String("', 0).addTo(map);"));
    lit(t4, "for (var i = 0; i < CoordonateQSO.length; i++) ");
    lit(t4, "{");
    lit(t5, "var LatLng1 = squareToLatLong(CoordonateQSO[i][0]);");
    lit(t5, "var LatLng2 = squareToLatLong(CoordonateQSO[i][1]);");
    lit(t5, "var toUnion = [[LatLng1.lat, LatLng1.lon],[LatLng2.lat, LatLng2.lon]];");
    lit(t5, "L.polyline(toUnion,{color:'#495e80', opacity:1, weight: 1}).addTo(map);");
    lit(t5, "createCircleMarker([LatLng2.lat, LatLng2.lon], CoordonateQSO[i][2], CoordonateQSO[i][3]).addTo(map);");
    lit(t4, "}\t");
    lit("", "");
    lit(t4, "var info = L.control();");
    lit(t4, "info.onAdd = function (map)");
    lit(t4, "{");
    lit("\t\t\t\t    ", "this._div = L.DomUtil.create('div', 'info');");
    lit("\t\t\t\t    ", "this.update();");
    lit("\t\t\t\t    ", "return this._div;");
    lit(t4, "};");
    lit(t4, "info.update = function (props)");
    lit(t4, "{");
    add("\t\t\t\t    ", QLatin1String("this._div.innerHTML = '<h1>&nbsp") + markupInScript(ownCall) +
                            QLatin1String(" - ") + markupInScript(contest) + QLatin1String("&nbsp</h1>';"));
    lit(t4, "};");
    lit(t4, "info.addTo(map);");
    lit(t2, "</script>");
    lit(t1, "</body>");
    lit("", "</html>");
    lit("", "");
    return lines;
}

QByteArray MapBytes(const LogRows& grid, const IniStore& settings, const MapSources& sources)
{
    return TextFile::toAnsi(TextFile::joinLines(BuildMapLines(grid, settings, sources)));
}
