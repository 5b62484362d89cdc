#include "app/ui/KnownStationsWiring.h"

#include "app/ui/TForm1.h"
#include "export/KnownStationsImport.h"
#include "i18n/ImportMessages.h"
#include "platform/Platform.h"
#include "storage/FileWriter.h"
#include "storage/KnownStations.h"
#include "storage/OperationError.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace {
const QString kObjectName = QStringLiteral("KnownStationsWiring");
} // namespace

KnownStationsWiring::KnownStationsWiring(TForm1& window) : QObject(&window), w(window)
{
    setObjectName(kObjectName);
    m_item = new QAction(w.ui().Log1);
    m_item->setObjectName(QStringLiteral("StationsFromEdi1"));
    // After the imports of contacts: the item right after "Contacts from WSJT-X".
    const QList<QAction*> actions = w.ui().Log1->actions();
    QAction* before = nullptr;
    for (qsizetype i = 0; i + 1 < actions.size(); ++i)
        if (actions[i]->objectName() == QLatin1String("WSJTX1"))
            before = actions[i + 1];
    w.ui().Log1->insertAction(before, m_item);
    connect(m_item, &QAction::triggered, this, [this] { w.guarded([this] { addStationsFromFiles(); }); });
    setLanguage(Language::English);
}

KnownStationsWiring* KnownStationsWiring::attach(TForm1& window)
{
    return new KnownStationsWiring(window);
}

KnownStationsWiring* KnownStationsWiring::of(TForm1& window)
{
    return window.findChild<KnownStationsWiring*>(kObjectName, Qt::FindDirectChildrenOnly);
}

void KnownStationsWiring::setLanguage(Language language)
{
    if (language == Language::None)
        return;
    m_language = language;
    m_item->setText(ImportCaption(language, ImportMessage::MenuStationsFromEdi));
}

void KnownStationsWiring::addStationsFromFiles()
{
    Platform::FileDialog dialog;
    dialog.title = ImportCaption(m_language, ImportMessage::MenuStationsFromEdi).remove(QStringLiteral("..."));
    dialog.filter = QStringLiteral("EDI files (.edi)|*.edi;*.EDI|Call history (.txt)|*.txt|All files |*.*");
    dialog.directory = QDir::currentPath();
    const QStringList files = w.platform().getOpenFileNames(&w, dialog);
    QDir::setCurrent(w.programFolder());
    if (files.isEmpty())
        return;
    const QDir folder(w.programFolder());
    KnownStationsImport import(folder.filePath(QLatin1String(kLocatorListFile)),
                               folder.filePath(QLatin1String(kQthListFile)));
    // Every file is read before a list is touched; a refused one is told and nothing is added.
    for (const QString& file : files)
        import.readFile(file);
    // The window's own lists may still have a rewrite on its way: it goes first, or it would put back the
    // lines it holds over the stations added here. Their next use reads the file again.
    w.session().writeLists();
    const KnownStationsSummary s = import.apply();
    QStringList lines;
    lines << ImportCaption(m_language, ImportMessage::StationsAdded)
                 .arg(QLatin1String(kLocatorListFile))
                 .arg(s.added)
                 .arg(s.same)
                 .arg(s.differing);
    if (s.qthListPresent)
        lines << ImportCaption(m_language, ImportMessage::StationsAdded)
                     .arg(QLatin1String(kQthListFile))
                     .arg(s.qthAdded)
                     .arg(s.qthSame)
                     .arg(s.qthDiffering);
    constexpr int kShown = 20;
    const QStringList details = s.differences + s.notes;
    lines += details.mid(0, kShown);
    if (details.size() > kShown)
        lines << QStringLiteral("… +%1").arg(details.size() - kShown);
    w.platform().messageBox(&w, w.windowTitle(), lines.join(QStringLiteral("\r\n")), Platform::Icon::Information,
                            Platform::Ok);
}
