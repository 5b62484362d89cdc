#include "map/ui/StationMapWindow.h"

#include "map/ui/StationMapView.h"
#include "platform/ui/ToolWindowShow.h"
#include "storage/IniStore.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString kSection = QStringLiteral("StationMap");
}

StationMapWindow::StationMapWindow(const QString& programFolder, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_settingsPath(QDir(programFolder).filePath(QString::fromLatin1(kStationMapSettingsFile))),
      m_texts(StationMapTextsFor(Language::None))
{
    setObjectName(QStringLiteral("StationMap"));
    m_view = new StationMapView(this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StationMapStatus"));
    m_squaresLayer = new QCheckBox(this);
    m_squaresLayer->setObjectName(QStringLiteral("WorkedSquaresLayer"));
    m_squaresLayer->setChecked(IniStore(m_settingsPath).readBool(kSection, QStringLiteral("WorkedSquares"), false));
    m_view->scene().setWorkedSquaresShown(m_squaresLayer->isChecked());
    m_bandFilter = new QComboBox(this);
    m_bandFilter->setObjectName(QStringLiteral("BandFilter"));
    m_bandFilter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_bandFilter->setFocusPolicy(Qt::NoFocus); // the keys stay the map's (zoom)
    m_bandFilter->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->setSpacing(2);
    layout->addWidget(m_view, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(m_bandFilter);
    bottom->addWidget(m_squaresLayer);
    layout->addLayout(bottom);
    connect(m_view, &StationMapView::hovered, this, &StationMapWindow::hovered);
    connect(m_squaresLayer, &QCheckBox::toggled, this, &StationMapWindow::showSquaresLayer);
    connect(m_bandFilter, &QComboBox::activated, this, &StationMapWindow::filterChosen);
    applyLanguage(Language::None);
    resize(640, 680);
}

void StationMapWindow::applyLanguage(Language language)
{
    m_texts = StationMapTextsFor(language);
    setWindowTitle(m_texts.title);
    m_status->setText(m_texts.hint);
    m_squaresLayer->setText(m_texts.squaresLayer);
    m_bandFilter->setToolTip(m_texts.bandFilter);
    m_filterBands.clear(); // "All bands" in the new language
    showBands();
}

void StationMapWindow::showBands()
{
    const StationMapScene& scene = m_view->scene();
    const QStringList& bands = scene.bands();
    if (bands == m_filterBands && m_bandFilter->count() == bands.size() + 1) {
        m_bandFilter->setCurrentIndex(std::max(0, scene.filteredBand() + 1));
        return; // after every contact: the same bands
    }
    m_filterBands = bands;
    // The first item is every band (no data); then each band, its label as its data.
    m_bandFilter->clear();
    m_bandFilter->addItem(m_texts.allBands, QString());
    for (const QString& band : bands)
        m_bandFilter->addItem(StationMapView::dotIcon(StationMapView::bandColour(band)), band, band);
    m_bandFilter->setCurrentIndex(std::max(0, scene.filteredBand() + 1));
    m_bandFilter->setVisible(bands.size() > 1);
}

void StationMapWindow::filterChosen(int index)
{
    m_view->scene().setBandFilter(m_bandFilter->itemData(index).toString());
    m_view->sceneChanged();
}

void StationMapWindow::showSquaresLayer(bool shown)
{
    m_view->scene().setWorkedSquaresShown(shown);
    m_view->sceneChanged();
    try {
        IniStore(m_settingsPath).writeBool(kSection, QStringLiteral("WorkedSquares"), shown);
    } catch (...) {
        // A folder that cannot be written costs the choice its keeping, nothing more.
    }
}

void StationMapWindow::hovered(const QString& text)
{
    m_status->setText(text.isEmpty() ? m_texts.hint : text);
}

void StationMapWindow::showAndRaise()
{
    if (!m_placed) {
        restorePlace();
        m_placed = true;
    }
    ShowWithoutTakingFocus(*this);
    rememberOpen(true);
}

bool StationMapWindow::wasOpenAtClose(const QString& programFolder)
{
    const IniStore ini(QDir(programFolder).filePath(QString::fromLatin1(kStationMapSettingsFile)));
    return ini.readInteger(kSection, QStringLiteral("Open"), 0) == 1;
}

void StationMapWindow::rememberOpen(bool open) const
{
    try {
        IniStore ini(m_settingsPath);
        if (ini.readInteger(kSection, QStringLiteral("Open"), 0) != int(open))
            ini.writeInteger(kSection, QStringLiteral("Open"), open ? 1 : 0);
    } catch (...) {
        // A folder that cannot be written costs the map its reopening, nothing more.
    }
}

void StationMapWindow::closeEvent(QCloseEvent* event)
{
    rememberOpen(false); // closed by the operator: the next start opens no map
    QWidget::closeEvent(event);
}

void StationMapWindow::restorePlace()
{
    const IniStore ini(m_settingsPath);
    const int width = ini.readInteger(kSection, QStringLiteral("Width"), 0);
    const int height = ini.readInteger(kSection, QStringLiteral("Height"), 0);
    // No place kept yet (or one too small to use): the default size stays. The window's own minimum is not
    // known before its first show, so the map's is the measure.
    const QSize smallest = minimumSizeHint().expandedTo(m_view->minimumSize());
    if (width < smallest.width() || height < smallest.height())
        return;
    const QPoint place(ini.readInteger(kSection, QStringLiteral("Left"), 0),
                       ini.readInteger(kSection, QStringLiteral("Top"), 0));
    resize(width, height);
    // A place on a screen that is no longer there is left to the window system.
    if (QGuiApplication::screenAt(place + QPoint(20, 20)))
        move(place);
}

void StationMapWindow::savePlace() const
{
    try {
        IniStore ini(m_settingsPath);
        ini.writeInteger(kSection, QStringLiteral("Left"), x());
        ini.writeInteger(kSection, QStringLiteral("Top"), y());
        ini.writeInteger(kSection, QStringLiteral("Width"), width());
        ini.writeInteger(kSection, QStringLiteral("Height"), height());
    } catch (...) {
        // A folder that cannot be written costs the window its place, nothing more.
    }
}

void StationMapWindow::hideEvent(QHideEvent* event)
{
    savePlace();
    QWidget::hideEvent(event);
}
