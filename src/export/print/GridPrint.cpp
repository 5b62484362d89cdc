#include "export/print/GridPrint.h"

#include "log/LogRows.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTransform>

#include <cmath>
#include <optional>

namespace {

struct PaperGeometry
{
    int leftBorder;
    int rightDistance; // from W
    int firstColumnX;
};

constexpr PaperGeometry kA4{175, 200, 190};
constexpr PaperGeometry kLetter{100, 180, 110};
constexpr int kTableTop = 100;
constexpr int kBottomReserve = 200;
constexpr int kRowPitch = 40;
constexpr int kHeaderBandBottom = 156; // table top + 56
constexpr int kHeaderTextY = 110;
constexpr int kFirstRowY = 160;
constexpr int kRuleBelowText = 35;
constexpr int kColumnRuleLeft = 13;

// The printed face; "Courier New" resolves to a metric-compatible installed face through the program's
// font substitutions.
const QString kFace = QStringLiteral("Courier new");

// Draws on the printer in 0.1 mm, y upwards, with text upright: every point is mapped to the device here
// and drawn with the painter's own transform left alone, so a page of thousands of cells costs no save,
// restore or font change per cell. Text gets a font sized for the device, its top at the given y as the
// printer's text output does.
class MetricCanvas
{
public:
    MetricCanvas(QPainter& painter, QPaintDevice& device)
        : m_painter(painter), m_device(device), m_scale(device.logicalDpiX() / 254.0),
          m_toDevice(QTransform::fromScale(device.logicalDpiX() / 254.0, -device.logicalDpiY() / 254.0))
    {
        m_painter.resetTransform();
    }

    // A font whose cell (ascent + descent) is `height` units.
    void setFont(int height, bool bold)
    {
        QFont font(kFace);
        font.setBold(bold);
        font.setStyleHint(QFont::TypeWriter);
        const double target = height * m_device.logicalDpiY() / 254.0;
        font.setPixelSize(qMax(1, int(std::lround(target))));
        const double cell = QFontMetricsF(font, &m_device).height();
        if (cell > 0)
            font.setPixelSize(qMax(1, int(std::lround(target * font.pixelSize() / cell))));
        m_metrics.emplace(font, &m_device);
        m_painter.setFont(font);
        m_raw = QRawFont::fromFont(font);
    }

    // Width of a text in whole units.
    int textWidth(const QString& text) const
    {
        return int(m_metrics->horizontalAdvance(text) * 254.0 / m_device.logicalDpiX());
    }

    void text(int x, int y, const QString& text)
    {
        if (text.isEmpty())
            return;
        const QPointF top = m_toDevice.map(QPointF(x, y));
        m_painter.drawText(QPointF(top.x(), top.y() + m_metrics->ascent()), text);
    }

    // Texts at the given x on one line, drawn as one run of glyphs: one text object for a whole row
    // instead of one per cell, which is what makes a printed log of a hundred thousand rows quick.
    void textRow(const QList<int>& xs, int y, const QStringList& texts)
    {
        QList<quint32> glyphs;
        QList<QPointF> positions;
        for (qsizetype i = 0; i < texts.size() && i < xs.size(); ++i) {
            if (texts[i].isEmpty())
                continue;
            const QPointF top = m_toDevice.map(QPointF(xs[i], y));
            const QList<quint32> cell = m_raw.glyphIndexesForString(texts[i]);
            const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(cell);
            QPointF at(top.x(), top.y() + m_metrics->ascent());
            for (qsizetype g = 0; g < cell.size(); ++g) {
                glyphs.append(cell[g]);
                positions.append(at);
                at += advances.value(g);
            }
        }
        if (glyphs.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(m_raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        m_painter.drawGlyphRun(QPointF(0, 0), run);
    }

    void setPenWidth(int width) { m_painter.setPen(QPen(Qt::black, width * m_scale, Qt::SolidLine, Qt::FlatCap)); }
    void line(int x1, int y1, int x2, int y2) { m_painter.drawLine(m_toDevice.map(QLineF(x1, y1, x2, y2))); }

private:
    QPainter& m_painter;
    QPaintDevice& m_device;
    double m_scale;
    QTransform m_toDevice;
    std::optional<QFontMetricsF> m_metrics;
    QRawFont m_raw;
};

// The page size in 0.1 mm, truncated to whole millimetres. Taken from the paper's own size rather than a
// pixel count, which rounds A4's 210 mm to 209.9 at some resolutions and would lose a row on every page.
int wholeMmInTenths(double mm)
{
    return 10 * int(mm + 1e-6);
}

} // namespace

GridPrintLayout GridPrintLayoutFor(int pageWidth, int pageHeight, int gridRows)
{
    GridPrintLayout layout;
    layout.pageWidth = pageWidth;
    layout.pageHeight = pageHeight;
    // At least two slots, so that even a page too small for the table makes progress.
    layout.rowsPerPage = qMax(2, (pageHeight - kTableTop - kBottomReserve) / kRowPitch - 1);
    layout.pages = (gridRows + layout.rowsPerPage - 1) / layout.rowsPerPage;
    return layout;
}

namespace {

// The printed columns and where each starts (0.1 mm). A column the grid hides (the QTH outside moon
// contests) is not printed: no header, no cells, no rule.
void printedColumns(const QList<int>& columnWidths, int firstX, QList<int>& columns, QList<int>& columnX)
{
    int x = firstX;
    for (int c = 0; c < LogRows::ColumnCount; ++c) {
        const int width = columnWidths.value(c, -1);
        if (width < 0)
            continue;
        columns.append(c);
        columnX.append(x);
        x += 3 * width;
    }
}

} // namespace

bool PrintGrid(QPagedPaintDevice& device, const LogRows& grid, const QList<int>& columnWidths, const QString& title,
               bool a4Paper)
{
    device.setPageSize(QPageSize(a4Paper ? QPageSize::A4 : QPageSize::Letter));
    device.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing, false);

    const QRectF full = device.pageLayout().fullRect(QPageLayout::Millimeter);
    const int W = wholeMmInTenths(full.width());
    const int H = wholeMmInTenths(full.height());
    const GridPrintLayout layout = GridPrintLayoutFor(W, H, grid.rowCount());
    const int R = layout.rowsPerPage;
    const PaperGeometry& paper = a4Paper ? kA4 : kLetter;
    const int right = W - paper.rightDistance;

    QList<int> columns;
    QList<int> columnX;
    printedColumns(columnWidths, paper.firstColumnX, columns, columnX);

    MetricCanvas canvas(painter, device);
    for (int p = 1; p <= layout.pages; ++p) {
        canvas.setFont(33, true);
        for (int i = 0; i < columns.size(); ++i)
            canvas.text(columnX[i], -kHeaderTextY, grid.cell(0, columns[i]));
        canvas.setFont(33, false);
        int y = kFirstRowY;
        for (int i = p == 1 ? 2 : 1; i <= R; ++i) {
            const int row = (p - 1) * R + i - 1;
            if (row >= grid.rowCount())
                continue;
            const int ruleY = -(y + kRuleBelowText);
            canvas.setPenWidth(1);
            canvas.line(paper.leftBorder, ruleY, right, ruleY);
            QStringList cells;
            cells.reserve(columns.size());
            for (int c : columns)
                cells.append(grid.cell(row, c));
            canvas.textRow(columnX, -y, cells);
            y += kRowPitch;
        }
        y -= kRowPitch;
        // The column rules run from the header band to the last row's rule: drawn once for the page, they
        // cover what drawing them down to each row in turn would.
        if (y >= kFirstRowY) {
            canvas.setPenWidth(1);
            for (int c = 0; c < columnX.size(); ++c)
                canvas.line(columnX[c] - kColumnRuleLeft, -kHeaderBandBottom, columnX[c] - kColumnRuleLeft,
                            -(y + kRuleBelowText));
        }

        canvas.setFont(48, false);
        canvas.text(W / 2 - canvas.textWidth(title) / 2 - 100, -20, title);

        const int bottom = -(y + kRuleBelowText);
        canvas.setPenWidth(5);
        canvas.line(paper.leftBorder, -kTableTop, right, -kTableTop);
        canvas.line(paper.leftBorder, -kHeaderBandBottom, right, -kHeaderBandBottom);
        canvas.line(paper.leftBorder, bottom, right, bottom);

        canvas.setFont(36, false);
        const QString counter = QStringLiteral("Pagina : %1 din %2").arg(p).arg(layout.pages);
        canvas.text(W / 2 - canvas.textWidth(counter) / 2 - 100, 160 - H, counter);

        canvas.line(paper.leftBorder, -kTableTop, paper.leftBorder, bottom);
        canvas.line(right, -kTableTop, right, bottom);

        if (p < layout.pages)
            device.newPage();
    }
    return painter.end();
}

bool PrintGridToPdf(QIODevice& output, const LogRows& grid, const QList<int>& columnWidths, const QString& title,
                    bool a4Paper)
{
    QPdfWriter writer(&output);
    writer.setResolution(1200);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Vantrebisko"));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    return PrintGrid(writer, grid, columnWidths, title, a4Paper);
}
