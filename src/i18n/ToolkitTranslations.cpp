/*
 * Keeps at most one translator installed in the application for the toolkit's own texts. Each call
 * takes out the one from the call before, picks a new one by language and installs it if there is
 * one. Czech is loaded from a file, while Romanian is answered from a small table in the code.
 */
#include "i18n/ToolkitTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

// The standard button texts in Romanian, written without diacritics like the rest of the interface.
class RomanianToolkitTexts : public QTranslator
{
public:
    // Nothing is loaded from a file, so the base class would report this translator as empty, and
    // installTranslator() returns false for an empty one.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        // Only these contexts are answered. A null string means "no translation", so Qt goes on to
        // other translators and finally to the source text.
        if (qstrcmp(context, "QPlatformTheme") != 0 && qstrcmp(context, "QDialogButtonBox") != 0
            && qstrcmp(context, "QMessageBox") != 0)
            return QString();
        static const struct
        {
            const char* english;
            const char* romanian;
        } texts[] = {
            {"OK", "OK"},           {"&OK", "&OK"},         {"Cancel", "Anulare"},  {"&Cancel", "&Anulare"},
            {"Yes", "Da"},          {"&Yes", "&Da"},        {"No", "Nu"},           {"&No", "&Nu"},
            {"Close", "Inchide"},   {"&Close", "&Inchide"}, {"Save", "Salveaza"},   {"Open", "Deschide"},
            {"Apply", "Aplica"},    {"Help", "Ajutor"},     {"Abort", "Abandon"},   {"Retry", "Reincearca"},
            {"Ignore", "Ignora"},   {"Discard", "Renunta"}, {"Yes to &All", "Da la &tot"},
            {"N&o to All", "N&u la tot"},
        };
        // The match is exact, ampersand included, which is why "Yes" and "&Yes" are separate
        // entries.
        for (const auto& t : texts)
            if (qstrcmp(sourceText, t.english) == 0)
                return QString::fromLatin1(t.romanian);
        return QString();
    }
};

// Owns the installed translator between calls, as the application keeps only a plain pointer to
// it.
std::unique_ptr<QTranslator>& installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

void InstallToolkitTranslations(Language language)
{
    std::unique_ptr<QTranslator>& current = installed();
    if (current) {
        // Taken out of the application while the object still exists; reset() then destroys it.
        QCoreApplication::removeTranslator(current.get());
        current.reset();
    }
    if (language == Language::Czech) {
        auto translator = std::make_unique<QTranslator>();
        // If the file cannot be loaded, current stays empty, nothing is installed and the buttons
        // keep their source texts.
        if (translator->load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            current = std::move(translator);
    } else if (language == Language::Romanian) {
        current = std::make_unique<RomanianToolkitTexts>();
    }
    if (current)
        QCoreApplication::installTranslator(current.get());
}
