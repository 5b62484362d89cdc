#pragma once

#include <QList>
#include <QString>

class LogRows;
class QIODevice;
class QPagedPaintDevice;

// The printed log: the whole grid as a ruled table on landscape A4 or Letter, the grid's header row on
// every page, the contest name as title and "Pagina : p din P" at the foot. Geometry in 0.1 mm with y
// growing upwards from the top of the printable area, as the printer's metric mapping mode has it.
struct GridPrintLayout
{
    int pageWidth = 0;   // W, 0.1 mm
    int pageHeight = 0;  // H, 0.1 mm
    int rowsPerPage = 0; // R: slots under the header; page 1 uses one less
    int pages = 0;       // P
};

// The page figures for a grid of `gridRows` rows (header included) on a page of W x H (0.1 mm).
GridPrintLayout GridPrintLayoutFor(int pageWidth, int pageHeight, int gridRows);

// Sets the paper and landscape on `device`, begins the document and draws every page. `columnWidths` are
// the grid's on-screen widths in pixels (-1 for a hidden column). Returns false when the device refuses
// to begin, and then nothing was drawn.
bool PrintGrid(QPagedPaintDevice& device, const LogRows& grid, const QList<int>& columnWidths, const QString& title,
               bool a4Paper);

// The same pages as a PDF document written to `output` (margins of nothing, like a borderless printer).
// Returns false when it cannot be written.
bool PrintGridToPdf(QIODevice& output, const LogRows& grid, const QList<int>& columnWidths, const QString& title,
                    bool a4Paper);
