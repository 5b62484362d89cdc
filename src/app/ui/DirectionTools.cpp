#include "app/ui/DirectionTools.h"

#include "contest/Locator.h"
#include "log/LogRows.h"
#include "map/StationMapTexts.h"
#include "map/ui/StationMapView.h"
#include "map/ui/StationMapWindow.h"
#include "rig/ui/RotatorControl.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>

namespace {

bool isFullLocator(const QString& text)
{
    // Anchored at both ends, so only the six-character form such as "JO22NB" passes; "JO22" does
    // not.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-R]{2}[0-9]{2}[A-X]{2}")),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text).hasMatch();
}

// The QTF the entry shows for a locator: none for an incomplete one or the own square's exact locator.
int bearingTo(const QString& own, const QString& other)
{
    // -1 means no bearing, since 0 is a real direction; callers test for >= 0.
    if (!isFullLocator(other) || !isFullLocator(own) || other.compare(own, Qt::CaseInsensitive) == 0)
        return -1;
    return ContactQtf(own, other);
}

} // namespace

DirectionTools::DirectionTools(Parts parts, QObject* parent) : QObject(parent), m_parts(std::move(parts))
{
    // Created before buildMenu, which takes its captions from it. The calls to rotatorStarted need
    // the menu items in turn, so the order of these steps matters.
    m_rotator = new RotatorControl(m_parts.programFolder, m_parts.rotatorState, this);
    buildMenu();
    connect(m_rotator, &RotatorControl::readingChanged, this, &DirectionTools::rotatorStarted);
    connect(m_rotator, &RotatorControl::readingChanged, this, &DirectionTools::refreshAntenna);
    connect(m_parts.rows, &LogRows::layoutReset, this, &DirectionTools::logChanged);
    connect(m_parts.rows, &LogRows::cellChanged, this, &DirectionTools::logChanged);
    connect(m_parts.locator, &QLineEdit::textChanged, this, &DirectionTools::refreshTyped);
    rotatorStarted();
}

void DirectionTools::start()
{
    m_rotator->start();
    rotatorStarted();
    if (StationMapWindow::wasOpenAtClose(m_parts.programFolder))
        showStationMap();
}

DirectionTools::~DirectionTools()
{
    if (m_map && m_map->isVisible())
        m_map->hide(); // keeps its place for the next start
}

void DirectionTools::buildMenu()
{
    auto add = [this](const QString& name, const QString& caption, void (DirectionTools::*handler)()) {
        QAction* a = m_parts.logMenu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this,
                [this, handler] { m_parts.guarded([this, handler] { (this->*handler)(); }); });
        return a;
    };
    m_parts.logMenu->addSeparator()->setObjectName(QStringLiteral("MapSeparator"));
    m_mapItem = add(QStringLiteral("StationMap1"), StationMapTextsFor(Language::None).menuItem,
                    &DirectionTools::showStationMap);
    const RotatorTexts& t = m_rotator->texts();
    m_parts.logMenu->addSeparator()->setObjectName(QStringLiteral("RotatorSeparator"));
    m_rotatorItem = add(QStringLiteral("Rotator1"), t.menuItem, &DirectionTools::rotatorSettings);
    m_turnItem = add(QStringLiteral("TurnAntenna1"), t.turn, &DirectionTools::turnAntenna);
    m_turnItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    m_stopItem = add(QStringLiteral("StopAntenna1"), t.stop, &DirectionTools::stopAntenna);
    m_stopItem->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    for (QAction* a : {m_turnItem, m_stopItem}) {
        a->setShortcutContext(Qt::WindowShortcut);
        m_parts.window->addAction(a); // the keys work with the menu closed
    }
}

void DirectionTools::applyLanguage(Language language)
{
    // Remembered for a map that has not been opened yet; showStationMap applies it on creation.
    m_language = language;
    m_mapItem->setText(StationMapTextsFor(language).menuItem);
    if (m_map)
        m_map->applyLanguage(language);
    // Has to precede texts(), which supplies the three captions below.
    m_rotator->setLanguage(language);
    const RotatorTexts& t = m_rotator->texts();
    m_rotatorItem->setText(t.menuItem);
    m_turnItem->setText(t.turn);
    m_stopItem->setText(t.stop);
}

// Turning and stopping are offered only while a rotator is configured: without one nothing changes.
void DirectionTools::rotatorStarted()
{
    const bool configured = m_rotator->client().running();
    m_turnItem->setVisible(configured);
    m_stopItem->setVisible(configured);
    // Disabling also silences the shortcuts, which belong to the window and would otherwise work
    // with the items hidden.
    m_turnItem->setEnabled(configured);
    m_stopItem->setEnabled(configured);
}

int DirectionTools::targetBearing() const
{
    const QString own = m_parts.ownLocator();
    const QString typed = m_parts.locator->text().trimmed();
    // Anything typed takes over from the log. A call without a full locator gives -1 and not the
    // selected row's bearing, so the antenna is not turned towards a different station.
    if (!typed.isEmpty() || !m_parts.callsign->text().trimmed().isEmpty())
        return bearingTo(own, typed);
    const int row = m_parts.rows->selectedRow();
    // Contacts are looked for from row 1 on; with no selection, or an empty log, there is no
    // target.
    if (row < 1 || row >= m_parts.rows->rowCount() || m_parts.rows->isEmptyLog())
        return -1;
    return bearingTo(own, m_parts.rows->cell(row, LogRows::ColLocator).trimmed());
}

void DirectionTools::rotatorSettings()
{
    m_rotator->showSettings(m_parts.window);
    // The dialog may have switched the rotator on or off, so the items are checked again.
    rotatorStarted();
}

void DirectionTools::turnAntenna()
{
    const int bearing = targetBearing();
    if (bearing >= 0)
        m_rotator->turnTo(bearing);
}

void DirectionTools::stopAntenna()
{
    m_rotator->stopTurning();
}

StationMapWindow* DirectionTools::stationMap() const
{
    return m_map;
}

void DirectionTools::showStationMap()
{
    // Built on first use and then kept, so later openings only refresh it.
    if (!m_map) {
        m_map = new StationMapWindow(m_parts.programFolder, m_parts.window);
        m_map->applyLanguage(m_language);
        m_map->addActions({m_turnItem, m_stopItem}); // the antenna's keys work over the map too
        Coastlines coast;
        if (coast.readFile(m_parts.coastlinePath)) // without the file the map has no coastlines, nothing worse
            m_map->view().scene().setCoastlines(std::move(coast));
    }
    // The scene is filled before the window appears. refreshTyped returns while the map is hidden,
    // so on opening it is refreshContacts that brings in the typed locator.
    refreshContacts();
    refreshTyped();
    refreshAntenna();
    m_map->showAndRaise();
}

// A logged contact changes many cells at once: the map is brought up to date once, before the next frame.
void DirectionTools::logChanged()
{
    // One flag covers a burst: if ten cells change in one go, the first queues the update and the
    // other nine return here.
    if (!m_map || m_contactsQueued)
        return;
    m_contactsQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the refresh, so a change made from then on queues a new one. A hidden map
        // is skipped, as showStationMap refreshes it on opening.
        m_contactsQueued = false;
        if (m_map && m_map->isVisible())
            refreshContacts();
    });
}

void DirectionTools::refreshContacts()
{
    if (!m_map)
        return;
    StationMapScene& scene = m_map->view().scene();
    scene.setOwnLocator(m_parts.ownLocator());
    const StageWindow stage = m_parts.stage ? m_parts.stage() : StageWindow();
    const QVector<MapBandLog> bands = m_parts.bandLogs ? m_parts.bandLogs() : QVector<MapBandLog>();
    if (bands.isEmpty())
        scene.setContacts(*m_parts.rows, stage.start, stage.end);
    else
        scene.setBandContacts(bands, stage.start, stage.end);
    scene.setTypedLocator(m_parts.locator->text());
    m_map->showBands();
    m_map->view().sceneChanged();
}

void DirectionTools::refreshTyped()
{
    if (!m_map || !m_map->isVisible())
        return;
    StationMapScene& scene = m_map->view().scene();
    // Compared before and after, so keystrokes that leave the typed station unchanged cause no
    // redraw.
    const std::optional<MapPoint> before = scene.typedStation();
    scene.setTypedLocator(m_parts.locator->text());
    if (scene.typedStation() != before)
        m_map->view().overlayChanged();
}

void DirectionTools::refreshAntenna()
{
    if (!m_map)
        return;
    const RotatorReading& r = m_rotator->reading();
    // Stays empty while the rotator is not connected, and is still passed on, so that an old
    // antenna sector does not remain on the map.
    std::optional<AntennaSector> antenna;
    if (r.connected())
        antenna = AntennaSector{r.azimuth, double(m_rotator->beamWidth()), r.requested};
    m_map->view().scene().setAntenna(antenna);
    m_map->view().overlayChanged();
}
