#pragma once

#include <QMetaObject>
#include <QString>

#include <functional>

class IniStore;
class LogRows;

// The EDI text of the open log, built once per change of the contacts or the settings (the EDI tab, the
// journal's snapshots and the EDI export share it), and the moment the ADIF tab was last given its source.
class ExportTextCache
{
public:
    explicit ExportTextCache(LogRows& rows);
    ~ExportTextCache();
    ExportTextCache(const ExportTextCache&) = delete;
    ExportTextCache& operator=(const ExportTextCache&) = delete;

    // The EDI text of the contacts and these settings as they stand.
    const QString& ediText(const IniStore& settings);
    // Lets the text go (it is built again when next asked for): a contact about to be logged builds the
    // new one, and the two are then never held together.
    void forgetEdiText();
    // A text built from the contacts and these settings as they stand, kept instead of building it again.
    void adoptEdiText(const IniStore& settings, const QString& text);
    // Once per change of the contacts or settings: what builds the ADIF text of this moment's contacts and
    // settings (shared copies that cost nothing now); empty when nothing changed since the last one.
    std::function<QString()> adifSourceIfChanged(const IniStore& settings);

private:
    struct Built
    {
        quint64 logRevision = 0, settingsRevision = 0;
        bool valid = false;
        bool current(quint64 log, quint64 settings) const
        {
            return valid && logRevision == log && settingsRevision == settings;
        }
    };
    LogRows& m_rows;
    quint64 m_logRevision = 0;
    Built m_edi, m_adif;
    QString m_ediText;
    QMetaObject::Connection m_cellChanged, m_layoutReset;
};
