#include "app/ui/PartialMatchControls.h"

#include "app/ui/PartialMatchList.h"
#include "log/LogRows.h"
#include "storage/OperationError.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSaveFile>
#include <QTimer>

namespace {

// Every language but English and Czech, Language::None included, gets the Romanian caption.
QString SwitchCaption(Language language)
{
    switch (language) {
    case Language::English:
        return QStringLiteral("Check partial");
    case Language::Czech:
        return QString::fromUtf8("Kontrola části značky");
    default:
        return QStringLiteral("Verificare partiala");
    }
}

// The list's last row when it shows only some of the matches: "8 of 76".
QString CountLine(Language language, int shown, int total)
{
    switch (language) {
    case Language::English:
        return QStringLiteral("%1 of %2").arg(shown).arg(total);
    case Language::Czech:
        return QStringLiteral("%1 z %2").arg(shown).arg(total);
    default:
        return QStringLiteral("%1 din %2").arg(shown).arg(total);
    }
}

} // namespace

PartialMatchControls::PartialMatchControls(QLineEdit& callField, LogRows& rows, QMenu& menu, QString programFolder,
                                           Sources sources)
    : QObject(&callField), m_field(callField), m_rows(rows),
      m_stateFile(programFolder + QLatin1String(kStateFile)), m_sources(std::move(sources))
{
    m_list = new PartialMatchList(callField.window());
    connect(m_list, &PartialMatchList::matchTaken, this, &PartialMatchControls::take);
    m_list->setKeepClear(m_sources.keepClear);

    m_switch = menu.addAction(SwitchCaption(m_sources.language()));
    m_switch->setObjectName(QStringLiteral("CheckPartial"));
    m_switch->setCheckable(true);
    QFile state(m_stateFile);
    m_switch->setChecked(!(state.open(QIODevice::ReadOnly) && state.readAll().trimmed() == "0"));
    connect(m_switch, &QAction::toggled, this, &PartialMatchControls::setOn);
    connect(&menu, &QMenu::aboutToShow, this, [this] { m_switch->setText(SwitchCaption(m_sources.language())); });

    m_poll = new QTimer(this);
    m_poll->setInterval(20);
    connect(m_poll, &QTimer::timeout, this, &PartialMatchControls::adoptIndex);

    connect(&callField, &QLineEdit::textChanged, this, &PartialMatchControls::refresh);
    connect(&rows, &LogRows::layoutReset, this, [this] { m_loggedStale = true; });
    connect(&rows, &LogRows::cellChanged, this, [this] { m_loggedStale = true; });
    callField.installEventFilter(this);
}

PartialMatchControls::~PartialMatchControls()
{
    // The future is valid only between the start of a build and its adoption; a build still
    // running is waited for before any member goes.
    if (m_indexing.valid())
        m_indexing.wait();
}

bool PartialMatchControls::isOn() const
{
    return m_switch->isChecked();
}

void PartialMatchControls::applyLanguage(Language language)
{
    // The item's text is its accessible name too: it follows the language at once, not at the next opening.
    m_switch->setText(SwitchCaption(language));
}

void PartialMatchControls::setOn(bool on)
{
    // The old file is replaced only at commit(), so a failed write keeps the earlier choice on
    // disk while the switch still acts for this run.
    QSaveFile file(m_stateFile);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(on ? "1\r\n" : "0\r\n");
        file.commit();
    }
    refresh();
}

void PartialMatchControls::startIndexing()
{
    // Set before the read, so a list that cannot be read is not tried again at every key; matches
    // then come from the log alone.
    m_indexStarted = true;
    KnownStationList::SharedLines lines;
    try {
        lines = m_sources.knownLines();
    } catch (const OperationError&) {
        return; // the callsign lookup tells why the list cannot be read
    }
    // Sorting the suffixes of a long list takes longer than a key may: it is done on another thread.
    // The lines are let go once indexed: the list changing later then copies nothing for the index.
    auto locatorOf = m_sources.knownLocator;
    // The task owns its lines and lookup and fills a new object, so it shares no member with
    // refresh(), which goes on using m_completion meanwhile.
    m_indexing = std::async(std::launch::async, [lines = std::move(lines), locatorOf = std::move(locatorOf)]() mutable {
        auto built = std::make_shared<CallCompletion>();
        built->setKnownStations(std::move(lines), std::move(locatorOf));
#ifdef __GLIBC__
        // The working copies were freed in this thread's own heap, which nothing else reuses: hand that
        // memory back rather than keep it for the life of the program.
        malloc_trim(0);
#endif
        return built;
    });
    m_poll->start();
}

void PartialMatchControls::adoptIndex()
{
    if (!m_indexing.valid() || m_indexing.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    m_poll->stop();
    m_completion = *m_indexing.get();
    // The adopted object knows no logged stations yet, and it replaced the one that did.
    m_loggedStale = true;
    refresh();
}

void PartialMatchControls::waitForIndex()
{
    if (!m_indexStarted)
        startIndexing();
    if (m_indexing.valid())
        m_indexing.wait();
    adoptIndex();
}

void PartialMatchControls::refresh()
{
    const QString typed = m_field.text().trimmed();
    // A callsign put in while the operator is elsewhere (a spot taken) lists nothing.
    if (!isOn() || typed.size() < CallCompletion::kMinimumTyped || !m_field.hasFocus()) {
        m_list->showMatches({}, m_field);
        return;
    }
    if (!m_indexStarted)
        startIndexing();
    if (m_loggedStale) {
        m_completion.setLoggedStations(m_rows);
        m_loggedStale = false;
    }
    int total = 0;
    const QList<PartialMatch> shown = m_completion.matches(typed, m_sources.ownLocator(), m_sources.worked,
                                                           CallCompletion::kDefaultLimit, &total);
    const QString countLine =
        total > shown.size() ? CountLine(m_sources.language(), int(shown.size()), total) : QString();
    m_list->showMatches(shown, m_field, countLine);
}

bool PartialMatchControls::takeHighlighted()
{
    const int row = m_list->highlighted();
    if (!m_list->isVisible() || row < 0 || row >= m_list->matches().size())
        return false;
    take(m_list->matches()[row].call);
    return true;
}

void PartialMatchControls::take(QString call)
{
    m_list->showMatches({}, m_field);
    // As if typed: the field's own change handling (dupe check, locator and QTH) runs.
    m_field.setText(call);
    m_field.setCursorPosition(int(call.size()));
    m_field.setFocus();
}

bool PartialMatchControls::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_field) {
        if (event->type() == QEvent::FocusOut) {
            m_list->showMatches({}, m_field);
        } else if (event->type() == QEvent::KeyPress && m_list->isVisible()) {
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
                (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
                m_list->moveHighlight(key->key() == Qt::Key_Down ? 1 : -1);
                return true;
            }
            const int n = key->key() - Qt::Key_1;
            if ((key->modifiers() & Qt::AltModifier) && n >= 0 && n < m_list->matches().size()) {
                take(m_list->matches()[n].call);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
