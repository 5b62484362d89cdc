#include "stats/ui/BandSummaryWindow.h"

#include "i18n/BandTexts.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
enum Column
{
    ColBand,
    ColContacts,
    ColPoints,
    ColOdx,
    ColumnCount
};
}

BandSummaryWindow::BandSummaryWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("BandSummary"));
    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setObjectName(QStringLiteral("BandSummaryTable"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus); // a table to read: no current cell framed
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QHeaderView* heads = m_table->horizontalHeader();
    heads->setSectionResizeMode(QHeaderView::ResizeToContents);
    heads->setSectionResizeMode(ColOdx, QHeaderView::Stretch);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_table);
    applyLanguage(Language::None);
    resize(520, 220);
}

void BandSummaryWindow::applyLanguage(Language language)
{
    m_language = language;
    setWindowTitle(BandCaption(language, BandText::SummaryTitle));
    m_table->setHorizontalHeaderLabels(
        {BandCaption(language, BandText::SummaryBand), BandCaption(language, BandText::SummaryContacts),
         BandCaption(language, BandText::SummaryPoints), BandCaption(language, BandText::SummaryOdx)});
    showSummary(m_shown);
}

void BandSummaryWindow::showSummary(const BandSummary& summary)
{
    m_shown = summary;
    const QVector<BandSummaryLine>& bands = summary.bands();
    m_table->setRowCount(int(bands.size()) + 1);
    for (int i = 0; i < bands.size(); ++i)
        setLine(i, bands[i], bands[i].band, false);
    setLine(int(bands.size()), summary.total(), BandCaption(m_language, BandText::SummaryTotal), true);
}

void BandSummaryWindow::fitToLines()
{
    m_table->resizeRowsToContents();
    const int frame = 2 * m_table->frameWidth();
    const int height = m_table->horizontalHeader()->sizeHint().height() + m_table->verticalHeader()->length() + frame;
    const QMargins margins = layout()->contentsMargins();
    resize(width(), height + margins.top() + margins.bottom());
}

void BandSummaryWindow::setLine(int row, const BandSummaryLine& line, const QString& band, bool bold)
{
    const QString odx =
        line.odx ? QStringLiteral("%1  %2  %3 km").arg(line.odx->call, line.odx->locator).arg(line.odx->km) : QString();
    const QString cells[ColumnCount] = {band, QString::number(line.contacts), QString::number(line.points), odx};
    for (int c = 0; c < ColumnCount; ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        if (c == ColContacts || c == ColPoints)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (bold) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
        }
        m_table->setItem(row, c, item);
    }
}
