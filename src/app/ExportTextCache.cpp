/*
 * Compares a revision of the contacts and one of the settings with those noted at the last build,
 * and rebuilds only when either differs. The contacts' revision is counted here from the grid's
 * signals, so a change that emits neither signal leaves the old text in use.
 */
#include "app/ExportTextCache.h"

#include "export/AdifBuilder.h"
#include "export/EdiBuilder.h"
#include "log/LogRows.h"
#include "storage/IniStore.h"

ExportTextCache::ExportTextCache(LogRows& rows) : m_rows(rows)
{
    m_cellChanged = QObject::connect(&rows, &LogRows::cellChanged, [this] { ++m_logRevision; });
    m_layoutReset = QObject::connect(&rows, &LogRows::layoutReset, [this] { ++m_logRevision; });
}

ExportTextCache::~ExportTextCache()
{
    QObject::disconnect(m_cellChanged);
    QObject::disconnect(m_layoutReset);
}

const QString& ExportTextCache::ediText(const IniStore& settings)
{
    if (!m_edi.current(m_logRevision, settings.revision()))
        adoptEdiText(settings, BuildEdiText(m_rows, settings));
    return m_ediText;
}

void ExportTextCache::forgetEdiText()
{
    m_ediText = QString();
    m_edi = Built{};
}

void ExportTextCache::adoptEdiText(const IniStore& settings, const QString& text)
{
    m_ediText = text;
    m_edi = Built{m_logRevision, settings.revision(), true};
}

std::function<QString()> ExportTextCache::adifSourceIfChanged(const IniStore& settings)
{
    if (m_adif.current(m_logRevision, settings.revision()))
        return {};
    // Marked as handed out before anything is built: a caller that drops the returned function
    // gets an empty one until the next change.
    m_adif = Built{m_logRevision, settings.revision(), true};
    auto rows = std::make_shared<LogRows>();
    rows->copyFrom(m_rows);
    auto copy = std::make_shared<const IniStore>(settings.detachedCopy());
    return [rows, copy] { return BuildAdifText(*rows, *copy); };
}
