#include "app/ui/ContactImports.h"

#include "session/ContactLogger.h"
#include "app/WsjtxMessage.h"
#include "app/ui/AdifFileReading.h"
#include "app/ui/LogFileFlows.h"
#include "app/ui/LogGrid.h"
#include "app/ui/WsjtxSerials.h"
#include "app/ui/TForm1.h"
#include "export/AdifReader.h"
#include "export/ui/ExportActions.h"
#include "i18n/ImportMessages.h"
#include "platform/Platform.h"
#include "platform/ui/PassingNote.h"
#include "session/ContactMerge.h"
#include "storage/ContestSettings.h"
#include "export/EdiImport.h"
#include "storage/IniStore.h"
#include "storage/OperationError.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace {

// While a dialog or box is open the log may be mid-change (a new log configured, an edit confirmed): a
// contact from WSJT-X waits for it, checked this often.
constexpr int kWaitForDialogMs = 300;

QAction* makeItem(QObject* owner, const QString& name)
{
    auto* a = new QAction(owner);
    a->setObjectName(name);
    return a;
}

// The action right after `item` in its menu (null when it is the last one).
QAction* actionAfter(QMenu* menu, QAction* item)
{
    const QList<QAction*> actions = menu->actions();
    const qsizetype i = actions.indexOf(item);
    // Null serves the callers as it is: QWidget::insertAction appends when it is given no action
    // to insert before.
    return i >= 0 && i + 1 < actions.size() ? actions[i + 1] : nullptr;
}

} // namespace

ContactImports::ContactImports(TForm1& window) : QObject(&window), w(window)
{
    buildMenuItems();
    applyLanguage(Language::None);
    // The datagrams read in one turn of the event loop are logged together once it is back: a burst costs one
    // save, not one a contact, and the window keeps answering.
    connect(&m_listener, &WsjtxListener::qsoLogged, this, [this](const Wsjtx::QsoLogged& qso) {
        m_waiting.append(qso);
        if (m_scheduled)
            return;
        m_scheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_scheduled = false;
            logWaitingContacts();
        });
    });
}

ContactImports::~ContactImports() = default;

void ContactImports::buildMenuItems()
{
    ImportEDI1 = makeItem(w.ui().Log1, QStringLiteral("ImportEDI1"));
    ImportADIF1 = makeItem(w.ui().Log1, QStringLiteral("ImportADIF1"));
    QAction* afterOpen = actionAfter(w.ui().Log1, w.ui().IncarcaLOG1);
    w.ui().Log1->insertAction(afterOpen, ImportEDI1);
    w.ui().Log1->insertAction(afterOpen, ImportADIF1);
    WSJTX1 = makeItem(w.ui().Log1, QStringLiteral("WSJTX1"));
    WSJTX1->setCheckable(true);
    w.ui().Log1->insertAction(afterOpen, WSJTX1); // Radio1 stays the menu's last item
    ExportCabrillo1 = makeItem(w.ui().Export2, QStringLiteral("ExportCabrillo1"));
    w.ui().Export2->insertAction(actionAfter(w.ui().Export2, w.ui().ExportADIF1), ExportCabrillo1);

    auto wire = [this](QAction* item, void (ContactImports::*handler)()) {
        connect(item, &QAction::triggered, this, [this, handler] { w.guarded([this, handler] { (this->*handler)(); }); });
    };
    wire(ImportEDI1, &ContactImports::ImportEDI1Click);
    wire(ImportADIF1, &ContactImports::ImportADIF1Click);
    wire(WSJTX1, &ContactImports::WSJTX1Click);
    wire(ExportCabrillo1, &ContactImports::ExportCabrillo1Click);
}

void ContactImports::applyLanguage(Language language)
{
    m_language = language;
    ImportEDI1->setText(ImportCaption(language, ImportMessage::MenuImportEdi));
    ImportADIF1->setText(ImportCaption(language, ImportMessage::MenuImportAdif));
    WSJTX1->setText(ImportCaption(language, ImportMessage::MenuWsjtx));
    ExportCabrillo1->setText(ImportCaption(language, ImportMessage::MenuExportCabrillo));
}

QString ContactImports::text(ImportMessage message) const
{
    return ImportCaption(m_language, message);
}

// --- EDI and ADIF files ----------------------------------------------------------------------------------

QString ContactImports::askFileToImport(const QString& title, const QString& filter)
{
    Platform::FileDialog dialog;
    dialog.title = title;
    dialog.filter = filter;
    dialog.directory = QDir::currentPath();
    const QString chosen = w.platform().getOpenFileName(&w, dialog);
    QDir::setCurrent(w.programFolder());
    return chosen;
}

void ContactImports::ImportEDI1Click()
{
    const QString edi = askFileToImport(QStringLiteral("Import an EDI file as a new log"),
                                        QStringLiteral("EDI files (.edi)|*.edi|All files |*.*"));
    if (edi.isEmpty())
        return;
    Platform::FileDialog dialog;
    dialog.title = QStringLiteral("Save the imported log as");
    dialog.fileName = QFileInfo(edi).completeBaseName() + QStringLiteral(".log");
    dialog.filter = QStringLiteral("LOG files (.log)|*.log");
    dialog.defaultSuffix = QStringLiteral("log");
    dialog.directory = w.programFolder();
    const QString logPath = w.platform().getSaveFileName(&w, dialog);
    QDir::setCurrent(w.programFolder());
    if (logPath.isEmpty())
        return;
    // A log is never replaced by an import: its contacts would be lost.
    if (QFileInfo::exists(logPath)) {
        w.platform().messageBox(&w, w.windowTitle(), w.messages()[MsgLogExists], Platform::Icon::Warning, Platform::Ok);
        return;
    }
    // The station and contest settings in force are the base the file's header goes over.
    const EdiImportResult result = ImportEdiFile(edi, logPath, w.settings()->lines());
    const QString summary =
        text(ImportMessage::EdiImported).arg(result.logPath).arg(result.contacts).arg(result.dupes);
    w.platform().messageBox(&w, w.windowTitle(), summary + EdiImportNotesText(result), Platform::Icon::Information,
                            Platform::Ok);
    LogFileFlows(w).openLogFile(result.logPath);
}

void ContactImports::ImportADIF1Click()
{
    if (w.logFilePath().isEmpty())
        throw OperationError(kNoLogOpenText);
    const QString adif = askFileToImport(QStringLiteral("Import an ADIF file into the log"),
                                         QStringLiteral("ADIF files (.adi)|*.adi;*.adif|All files |*.*"));
    if (adif.isEmpty())
        return;
    // Everything is read and checked before the log is touched, on a thread of its own with a progress bar;
    // stopped, nothing is taken.
    // The menu's own words for a title: the window's long title would be cut in a small dialog.
    const AdifFileReading::Texts texts{text(ImportMessage::MenuImportAdif).remove(QStringLiteral("...")),
                                       text(ImportMessage::AdifReading).arg(QFileInfo(adif).fileName()),
                                       text(ImportMessage::AdifReadingCancel)};
    const std::optional<QVector<IncomingContact>> read =
        AdifFileReading::read(&w, adif, readSetting(*w.settings(), Setting::Band), texts);
    if (!read)
        return;
    const QVector<IncomingContact>& contacts = *read;
    // An edit in progress ends without writing: the rows it numbers move under the merge.
    if (w.editMode())
        w.clearClick();
    MergeOptions options;
    options.source = adif;
    const GridView view = gridView();
    const MergeResult result = w.session().takeIncoming(contacts, options);
    const QStringList problems = showMergedContacts(result, view);
    w.platform().messageBox(&w, w.windowTitle(), adifSummary(adif, result), Platform::Icon::Information, Platform::Ok);
    if (!problems.isEmpty())
        w.platform().showError(&w, problems.join(QStringLiteral("\r\n")));
}

QString ContactImports::adifSummary(const QString& file, const MergeResult& result) const
{
    QString leftOut;
    for (const SkippedContact& s : result.skipped)
        if (s.reason == SkipReason::BadValue)
            leftOut += QStringLiteral("\r\n") + text(ImportMessage::LeftOutValue).arg(s.call, s.detail);
    return counts(file, result) + leftOut;
}

QString ContactImports::counts(const QString& file, const MergeResult& result) const
{
    const int otherBand = result.skippedFor(SkipReason::OtherBand);
    const int noGrid = result.skippedFor(SkipReason::NoGrid);
    const int inLog = result.skippedFor(SkipReason::AlreadyInLog);
    const int outside = result.skippedFor(SkipReason::OutsideContest);
    const QString outsideText = outside > 0 ? text(ImportMessage::AdifOutsideContest).arg(outside) : QString();
    if (result.added == 0)
        return text(ImportMessage::AdifNothingAdded).arg(file).arg(otherBand).arg(noGrid).arg(inLog) + outsideText;
    return text(ImportMessage::AdifImported)
        .arg(result.added)
        .arg(file)
        .arg(result.dupes)
        .arg(otherBand)
        .arg(noGrid)
        .arg(inLog) + outsideText;
}

QStringList ContactImports::showMergedContacts(const MergeResult& result, const GridView& before)
{
    // The session saved them, recorded their stations and told the serial. While the operator types (or
    // edits), the grid keeps what it showed: the same contact selected, the same rows in view, though rows
    // were put before them; otherwise it shows the newest.
    const bool typing = w.editMode() || !w.ui().call->text().isEmpty() || !w.ui().LOC->text().isEmpty();
    if (result.added > 0 && !result.addedRows.isEmpty()) {
        if (typing) {
            auto shifted = [&result](int row) {
                int moved = row;
                for (int added : result.addedRows)
                    moved += added <= moved ? 1 : 0;
                return moved;
            };
            w.logRows().selectRow(shifted(before.selected));
            w.ui().Log->setTopRow(shifted(before.top));
        } else {
            w.logRows().selectRow(*std::max_element(result.addedRows.begin(), result.addedRows.end()));
        }
    }
    if (result.added > 0) {
        w.RefreshMemos();
        w.ui().Log->AdjustLogScrollBar();
        w.RefreshStationSummary();
    }
    return result.problems;
}

ContactImports::GridView ContactImports::gridView() const
{
    return {w.logRows().selectedRow(), w.ui().Log->topRow()};
}

void ContactImports::ExportCabrillo1Click()
{
    ::ExportCabrillo1Click(&w, w.platform(), w.logRows(), *w.settings(), w.messages(), w.programFolder());
}

// --- WSJT-X ------------------------------------------------------------------------------------------------

QString ContactImports::settingsPath() const
{
    return w.programFolder() + kWsjtxSettingsFile;
}

bool ContactImports::startListener(const WsjtxSettings& settings)
{
    QString error;
    if (m_listener.start(settings, &error))
        return true;
    w.platform().messageBox(&w, w.windowTitle(), text(ImportMessage::WsjtxCannotListen).arg(error),
                            Platform::Icon::Warning, Platform::Ok);
    return false;
}

void ContactImports::startStoredListener()
{
    const WsjtxSettings settings = LoadWsjtxSettings(settingsPath());
    // The tick shows whether the listener really runs, not just what the file says. When the file
    // says off, no port is tried. setChecked does not emit triggered, so WSJTX1Click does not run
    // and the stored setting stays as it was even if the port cannot be bound.
    WSJTX1->setChecked(settings.enabled && startListener(settings));
}

void ContactImports::WSJTX1Click()
{
    // Read afresh at each click, so an address or port edited in the file counts the next time the
    // item is ticked.
    WsjtxSettings settings = LoadWsjtxSettings(settingsPath());
    // Qt flips a checkable item before it emits triggered, so this is the state the operator asked
    // for.
    const bool on = WSJTX1->isChecked();
    if (on && !startListener(settings)) {
        // The tick is taken back and nothing is saved, so the file keeps its earlier choice.
        WSJTX1->setChecked(false);
        return;
    }
    if (!on)
        m_listener.stop();
    settings.enabled = on;
    SaveWsjtxSettings(settingsPath(), settings);
}

void ContactImports::logWaitingContacts()
{
    // A dialog may be changing the log or its settings; the contacts wait until it is closed.
    if (QApplication::activeModalWidget() || w.newLogInProgress()) {
        QTimer::singleShot(kWaitForDialogMs, this, [this] { logWaitingContacts(); });
        return;
    }
    if (m_waiting.size() == 1) {
        logWsjtxContact(m_waiting.takeFirst());
        return;
    }
    if (!m_waiting.isEmpty())
        logWsjtxBurst(std::exchange(m_waiting, {}));
}

void ContactImports::logWsjtxBurst(const QVector<Wsjtx::QsoLogged>& burst)
{
    QVector<IncomingContact> contacts;
    for (const Wsjtx::QsoLogged& qso : burst)
        contacts.append(Wsjtx::ContactFromQsoLogged(qso));
    if (w.logFilePath().isEmpty()) {
        tellInStrip(QStringLiteral("WSJT-X: %1 - %2").arg(contacts.size()).arg(kNoLogOpenText));
        return;
    }
    MergeOptions options;
    options.refuseOutsideContest = false; // logged whatever the time, as a typed contact is
    options.source = QStringLiteral("WSJT-X");
    try {
        const GridView view = gridView();
        const MergeResult result = w.session().takeIncoming(contacts, options);
        const QStringList problems = showMergedContacts(result, view);
        tellInStrip(text(ImportMessage::WsjtxBurst).arg(result.added).arg(contacts.size()).arg(result.skipped.size()));
        if (!problems.isEmpty())
            w.platform().showError(&w, problems.join(QStringLiteral("\r\n")));
    } catch (const OperationError&) {
        // A malformed one among them refuses the burst: each is logged on its own, so only that one is told.
        for (const Wsjtx::QsoLogged& qso : burst)
            logWsjtxContact(qso);
    }
}

void ContactImports::logWsjtxContact(const Wsjtx::QsoLogged& qso)
{
    const IncomingContact contact = Wsjtx::ContactFromQsoLogged(qso);
    if (w.logFilePath().isEmpty()) {
        tellInStrip(QStringLiteral("WSJT-X: %1 - %2").arg(ShownValue(contact.call), kNoLogOpenText));
        return;
    }
    MergeOptions options;
    options.refuseOutsideContest = false; // logged whatever the time, as a typed contact is
    options.source = QStringLiteral("WSJT-X");
    const QString nextBefore = w.ui().nrsend->text();
    MergeResult result;
    GridView view;
    try {
        view = gridView();
        result = w.session().takeIncoming({contact}, options);
    } catch (const OperationError& e) {
        // Not saved: the operator must know, yet no box may stop the contacts that follow.
        w.PlayAlertSound();
        tellInStrip(text(ImportMessage::WsjtxNotSaved).arg(ShownValue(contact.call), e.messageWithCause()));
        return;
    }
    if (result.added > 0) {
        const QStringList problems = showMergedContacts(result, view);
        // The serial WSJT-X sent is the log's: the next one goes past it, and a serial sent twice is told.
        const int row = result.addedRows.value(0);
        const int other = TakeWsjtxSentSerial(w, contact, row, nextBefore);
        // A contact put before the last row by its time: the strip says where it went.
        const bool before = row + 1 < w.logRows().rowCount();
        tellInStrip(other == 0 ? (before ? text(ImportMessage::WsjtxLoggedInRow).arg(contact.call).arg(row)
                                         : text(ImportMessage::WsjtxLogged).arg(contact.call))
                               : text(ImportMessage::WsjtxSerialUsed)
                                     .arg(contact.call, w.logRows().cell(row, LogRows::ColNrSent))
                                     .arg(other));
        if (!problems.isEmpty())
            w.platform().showError(&w, problems.join(QStringLiteral("\r\n")));
        return;
    }
    if (result.skipped.isEmpty())
        return;
    const SkippedContact& skipped = result.skipped.first();
    switch (skipped.reason) {
    case SkipReason::OtherBand:
        tellInStrip(text(ImportMessage::WsjtxOtherBand)
                        .arg(skipped.call, skipped.detail.isEmpty() ? contact.bandText : skipped.detail,
                             bandLabel(*w.settings())));
        break;
    case SkipReason::NoGrid:
        tellInStrip(text(ImportMessage::WsjtxNoGrid).arg(skipped.call));
        break;
    case SkipReason::AlreadyInLog:
        tellInStrip(text(ImportMessage::WsjtxAlreadyInLog).arg(skipped.call));
        break;
    case SkipReason::BadValue:
        tellInStrip(text(ImportMessage::WsjtxLeftOutValue).arg(skipped.call, skipped.detail));
        break;
    case SkipReason::OutsideContest: // a live contact is logged whatever the time
        break;
    }
}

void ContactImports::tellInStrip(const QString& message)
{
    // A piece of its own: the radio's reading beside it stays in view, the message goes after a few seconds.
    w.ui().StripNote->say(message);
}
