#include "app/ui/StatisticsWiring.h"

#include "session/ContestSession.h"

#include "app/ui/DirectionTools.h"
#include "app/ui/TForm1.h"
#include "log/LogRows.h"
#include "platform/Platform.h"
#include "rig/RotatorReading.h"
#include "rig/ui/RotatorControl.h"
#include "stats/ContestStatistics.h"
#include "stats/StatisticsHtml.h"
#include "stats/ui/StatisticsWindow.h"
#include "storage/ContestSettings.h"
#include "storage/IniStore.h"

#include <QAction>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPalette>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>

namespace {
constexpr int kClockMs = 15000;
const QString kSection = QStringLiteral("Statistics");
const QString kHtmlKey = QStringLiteral("HtmlLog");
} // namespace

StatisticsWiring::StatisticsWiring(TForm1& window)
    : QObject(&window), w(window), m_stats(std::make_unique<ContestStatistics>())
{
    setObjectName(QStringLiteral("StatisticsWiring"));
    buildControls();
    connect(&w.logRows(), &LogRows::layoutReset, this, &StatisticsWiring::logChanged);
    connect(&w.session(), &ContestSession::bandsChanged, this, &StatisticsWiring::logChanged);
    connect(&w.logRows(), &LogRows::cellChanged, this, [this](int row) {
        if (row > 0) // the header's texts are not contacts
            logChanged();
    });
    connect(w.ui().LOC, &QLineEdit::textChanged, this, &StatisticsWiring::refreshTyped);
    connect(&w.directionTools().rotator(), &RotatorControl::readingChanged, this, &StatisticsWiring::refreshAntenna);
    m_clock = new QTimer(this);
    m_clock->setInterval(kClockMs);
    connect(m_clock, &QTimer::timeout, this, &StatisticsWiring::refreshNow);
    m_clock->start();
    setLanguage(w.settings() ? LanguageFromSetting(languageSetting(*w.settings())) : Language::English);
    refreshNow();
}

StatisticsWiring::~StatisticsWiring()
{
    if (m_window && m_window->isVisible())
        m_window->hide(); // keeps its place for the next start
}

void StatisticsWiring::buildControls()
{
    m_item = new QAction(w.ui().Log1);
    m_item->setObjectName(QStringLiteral("Statistics1"));
    // Beside the station map, the other window that shows the log.
    w.ui().Log1->insertAction(w.ui().Log1->findChild<QAction*>(QStringLiteral("RotatorSeparator")), m_item);
    connect(m_item, &QAction::triggered, this, [this] { w.guarded([this] { Statistics1Click(); }); });

    m_htmlItem = new QAction(w.ui().Export2);
    m_htmlItem->setObjectName(QStringLiteral("HtmlStatistics1"));
    m_htmlItem->setCheckable(true);
    m_htmlItem->setChecked(IniStore(settingsPath()).readBool(kSection, kHtmlKey, false));
    const QList<QAction*> exports = w.ui().Export2->actions();
    const qsizetype html = exports.indexOf(w.ui().ExportHTML1);
    w.ui().Export2->insertAction(html >= 0 && html + 1 < exports.size() ? exports[html + 1] : nullptr, m_htmlItem);
    connect(m_htmlItem, &QAction::toggled, this, &StatisticsWiring::storeHtmlChoice);

    auto* corner = new QWidget(w.ui().TabCtrl);
    corner->setObjectName(QStringLiteral("StatisticsStrip"));
    // Opaque: a new figure repaints the strip alone, not the tabs behind it.
    corner->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(corner);
    row->setContentsMargins(0, 0, 6, 0);
    row->setSpacing(12);
    m_newSquare = new QLabel(corner);
    m_newSquare->setObjectName(QStringLiteral("NewSquare"));
    QFont bold = m_newSquare->font();
    bold.setBold(true);
    m_newSquare->setFont(bold);
    QPalette green = m_newSquare->palette();
    green.setColor(QPalette::WindowText, QColor(0x00, 0x70, 0x00));
    m_newSquare->setPalette(green);
    m_rateLine = new QLabel(corner);
    m_rateLine->setObjectName(QStringLiteral("RateLine"));
    QPalette navy = m_rateLine->palette();
    navy.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    m_rateLine->setPalette(navy);
    row->addWidget(m_newSquare);
    row->addWidget(m_rateLine);
    w.ui().TabCtrl->setCornerWidget(corner, Qt::TopRightCorner);
    corner->show();
}

void StatisticsWiring::setLanguage(Language language)
{
    m_language = language;
    m_texts = StatisticsTextsFor(language);
    m_item->setText(m_texts.menuItem);
    m_htmlItem->setText(m_texts.htmlOption);
    if (m_window)
        m_window->applyLanguage(language);
    // The strip's labels keep the width of their longest text: a new figure repaints them only, and never
    // lays out the tabs again after every contact.
    const QFontMetrics rate(m_rateLine->font());
    m_rateLine->setFixedWidth(rate.horizontalAdvance(m_texts.rateLine.arg(9999).arg(9999).arg(9999)) + 4);
    const QFontMetrics square(m_newSquare->font());
    m_newSquare->setFixedWidth(square.horizontalAdvance(m_texts.newSquare) + 4);
    showRate();
    refreshTyped();
}

void StatisticsWiring::Statistics1Click()
{
    if (!m_window) {
        m_window = new StatisticsWindow(w.programFolder(), w.platform(), &w);
        m_window->applyLanguage(m_language);
    }
    m_window->showAndRaise();
    refreshNow();
    refreshAntenna();
}

// A contact changes several cells and rows at once: the figures follow once, before the next frame.
void StatisticsWiring::logChanged()
{
    if (m_queued)
        return;
    m_queued = true;
    QTimer::singleShot(0, this, &StatisticsWiring::refreshNow);
}

void StatisticsWiring::refreshNow()
{
    m_queued = false;
    if (!w.settings())
        return;
    const IniStore& settings = *w.settings();
    // The band shown first (the rate line and "new square" are its), then the contest's other bands.
    QVector<BandLog> logs{{bandLabel(settings), &w.logRows()}};
    const BandLogs& bands = w.session().bands();
    for (int i = 0; i < bands.count(); ++i)
        if (i != bands.shown())
            logs.append({bands.at(i).band, &w.session().bandRows(i)});
    m_stats->update(logs, StatisticsSetupFromSettings(settings));
    showRate();
    refreshTyped();
    if (m_window && m_window->isVisible())
        m_window->showFigures(*m_stats, w.platform().nowUtc().toSecsSinceEpoch());
}

void StatisticsWiring::showRate()
{
    const RateFigures rate = m_stats->rate(w.platform().nowUtc().toSecsSinceEpoch(), 0);
    const QString line = m_texts.rateLine.arg(rate.last10).arg(rate.last60).arg(m_stats->squareCount(0));
    if (line != m_rateLine->text())
        m_rateLine->setText(line);
}

void StatisticsWiring::refreshTyped()
{
    const QString square = SquareOfLocator(w.ui().LOC->text());
    const bool fresh = !square.isEmpty() && m_stats->bandCount() > 0 && !m_stats->squareWorked(0, square);
    const QString hint = fresh ? m_texts.newSquare : QString();
    if (hint != m_newSquare->text())
        m_newSquare->setText(hint);
}

void StatisticsWiring::refreshAntenna()
{
    if (!m_window)
        return;
    const RotatorReading& r = w.directionTools().rotator().reading();
    m_window->setAntenna(r.connected() ? std::optional<double>(r.azimuth) : std::nullopt);
}

QString StatisticsWiring::settingsPath() const
{
    return QDir(w.programFolder()).filePath(QString::fromLatin1(kStatisticsSettingsFile));
}

void StatisticsWiring::storeHtmlChoice(bool on)
{
    try {
        IniStore(settingsPath()).writeBool(kSection, kHtmlKey, on);
    } catch (...) {
        // A folder that cannot be written costs the choice its keeping, nothing more.
    }
}

QStringList StatisticsWiring::htmlAppendix()
{
    if (!m_htmlItem->isChecked())
        return {};
    refreshNow();
    return StatisticsHtmlLines(*m_stats, w.platform().nowUtc().toSecsSinceEpoch(), m_texts);
}

QStringList HtmlStatisticsAppendix(TForm1& window)
{
    auto* wiring = window.findChild<StatisticsWiring*>(QStringLiteral("StatisticsWiring"), Qt::FindDirectChildrenOnly);
    return wiring ? wiring->htmlAppendix() : QStringList();
}

StatisticsWiring* AttachStatistics(TForm1& window)
{
    return new StatisticsWiring(window);
}
