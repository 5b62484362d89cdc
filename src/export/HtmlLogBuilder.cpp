#include "export/HtmlLogBuilder.h"
#include "storage/ContestSettings.h"

#include "export/WebText.h"
#include "log/LogRows.h"
#include "storage/IniStore.h"
#include "storage/TextFile.h"

#include <QBuffer>

namespace {

// Both strings go into the page unescaped. The width is a ready piece of TD attributes, which is
// how the first column can set a height along with it.
struct HtmlColumn
{
    const char* width;
    const char* header;
};

// The first thirteen columns of the grid; the QTH column is not part of the page.
constexpr HtmlColumn kColumns[] = {
    {"width=50 height=20", "NrCrt"},
    {"width=90", "Data"},
    {"width=42", "Ora"},
    {"width=130", "Indicativ"},
    {"width=50", "Modul"},
    {"width=50", "RST-T"},
    {"width=42", "NR-T"},
    {"width=50", "RST-R"},
    {"width=42", "NR-R"},
    {"width=90", "Locatorul"},
    {"width=50", "QRB"},
    {"width=42", "Puncte"},
    {"width=34", "Dubla"},
};

const char* const kHead[] = {
    "<Html>",
    "<head>",
    "<style type=\"text/css\">",
    ".ws10 {font-size: 13px;}",
    ".ws12 {font-size: 16px;}",
    ".ws18 {font-size: 24px;}",
    ".wpmd {font-size: 13px;font-family: 'Arial';font-style: normal;font-weight: normal;}",
    "DIV, UL, OL /* Left */",
    "{",
    "margin-top: 0px;",
    "margin-bottom: 0px;",
    "}",
    "</style>",
    "</head>",
    "<body bgColor=\"#FFFFCE\">",
    "<H2><body bgColor=\"#FFFFCE\">",
    "<p style=\"text-align: center; color: BLUE\">",
};

const char* const kClosing[] = {
    "</table>",
    "<H3><body bgColor=\"#FFFFCE\">",
    "<p style=\"text-align: center; color: BLUE\">",
    "Exportat din Vantrebisko",
    "</p></H3>",
    "</body>",
    "</Html>",
};

// Hands each line of the page to `line`, in order.
template <typename LineSink>
void forEachHtmlLine(const LogRows& grid, const IniStore& settings, const QStringList& appendix, LineSink&& sink)
{
    struct Lines
    {
        LineSink& sink;
        void append(const QString& text) { sink(QStringView(text)); }
        void append(QLatin1String text) { sink(QString(text)); }
    } lines{sink};
    for (const char* line : kHead)
        lines.append(QLatin1String(line));
    lines.append(HtmlEscaped(readSetting(settings, Setting::ContestName)));
    lines.append(QStringLiteral("</p></H2>"));
    lines.append(QStringLiteral("<H3><body bgColor=\"#FFFFCE\">"));
    lines.append(QStringLiteral("<p style=\"text-align: center\"><font color=\"blue\">"));
    lines.append(QStringLiteral("Fisa de concurs:"));
    lines.append(QStringLiteral("<font color=\"red\">"));
    lines.append(HtmlEscaped(readSetting(settings, Setting::OwnCall, kNoCall)));
    lines.append(QStringLiteral("</p></H3>"));
    lines.append(QStringLiteral("<div id=\"table1\" ><div align=\"center\"><div class=\"wpmd\">"));
    lines.append(QStringLiteral("<div><TABLE bgcolor=\"#FFFFFF\" border=1 bordercolorlight=\"#C0C0C0\" "
                                "bordercolordark=\"#808080\" Cellspacing=0>"));

    lines.append(QStringLiteral("<TR valign=top>"));
    for (const HtmlColumn& column : kColumns) {
        lines.append(QStringLiteral("<TD %1 bgcolor=\"blue\"><div class=\"wpmd\">").arg(QLatin1String(column.width)));
        lines.append(QStringLiteral("<div><font class=\"ws10\" color=\"#FFFFFF\" face=\"Courier New\">%1</font></div>")
                         .arg(QLatin1String(column.header)));
        lines.append(QStringLiteral("</div>"));
        lines.append(QStringLiteral("</TD>"));
    }
    lines.append(QStringLiteral("</TR>"));

    // One line buffer reused for every cell: a long log makes millions of these lines.
    QString cellLine;
    cellLine.reserve(256);
    const QString tr = QStringLiteral("<TR valign=top>");
    const QString endTr = QStringLiteral("</TR>");
    const QString endDiv = QStringLiteral("</div>");
    const QString endTd = QStringLiteral("</TD>");
    for (int r = 1; r < grid.rowCount(); ++r) {
        const QLatin1String colour(r % 2 == 1 ? "#FFFFB3" : "#DFFFEB");
        lines.append(tr);
        for (int c = 0; c <= LogRows::ColDupe; ++c) {
            cellLine.clear();
            cellLine += QLatin1String("<TD ");
            cellLine += QLatin1String(kColumns[c].width);
            cellLine += QLatin1String(" bgcolor=");
            cellLine += colour;
            cellLine += QLatin1String("><div class=\"wpmd\">");
            lines.append(cellLine);
            cellLine.clear();
            cellLine += QLatin1String(c == LogRows::ColDupe
                                          ? "<div><font color=\"navy\" face=\"Courier New\">"
                                          : "<div><font class=\"ws10\" color=\"navy\" face=\"Courier New\">");
            AppendHtmlEscaped(cellLine, grid.cell(r, c));
            cellLine += QLatin1String("</font></div>");
            lines.append(cellLine);
            lines.append(endDiv);
            lines.append(endTd);
        }
        lines.append(endTr);
    }

    lines.append(QLatin1String(kClosing[0])); // the table's end
    for (const QString& line : appendix)
        lines.append(line);
    for (size_t i = 1; i < std::size(kClosing); ++i)
        lines.append(QLatin1String(kClosing[i]));
}

} // namespace

QStringList BuildHtmlLogLines(const LogRows& grid, const IniStore& settings, const QStringList& appendix)
{
    QStringList lines;
    lines.reserve(27 + 54 * grid.rowCount() + 7 + appendix.size());
    forEachHtmlLine(grid, settings, appendix, [&lines](QStringView line) { lines.append(line.toString()); });
    return lines;
}

bool WriteHtmlLog(QIODevice& out, const LogRows& grid, const IniStore& settings, const QStringList& appendix)
{
    // A piece of the page at a time: a long log never stands whole in memory, as lines or as bytes.
    constexpr qsizetype kPiece = 64 * 1024;
    QString piece;
    piece.reserve(kPiece + 1024);
    bool ok = true;
    auto flush = [&] {
        const QByteArray bytes = TextFile::toAnsi(piece);
        ok = ok && out.write(bytes) == bytes.size();
        piece.clear();
    };
    forEachHtmlLine(grid, settings, appendix, [&](QStringView line) {
        piece += line;
        piece += QLatin1String("\r\n");
        if (piece.size() >= kPiece)
            flush();
    });
    flush();
    return ok;
}

QByteArray HtmlLogBytes(const LogRows& grid, const IniStore& settings, const QStringList& appendix)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    WriteHtmlLog(buffer, grid, settings, appendix);
    return bytes;
}
