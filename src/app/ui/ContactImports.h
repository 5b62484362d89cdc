#pragma once

#include "app/WsjtxListener.h"
#include "i18n/ImportMessages.h"
#include "i18n/Languages.h"

#include <QObject>
#include <QStringList>
#include <QVector>

class QAction;
class TForm1;
struct MergeResult;

// The main window's contacts from other programs: "Import EDI..." (a new log, then opened like a log opened
// from the menu), "Import ADIF into the log..." (merged into the open log in one save), the WSJT-X check item
// (its "QSO Logged" messages logged as they come) and "Export Cabrillo". It adds its own menu items
// (ImportEDI1, ImportADIF1, WSJTX1, ExportCabrillo1) to the window's Log and Export menus.
class ContactImports : public QObject
{
    Q_OBJECT
public:
    explicit ContactImports(TForm1& window);
    ~ContactImports() override;

    void applyLanguage(Language language);
    // Starts the listener when wsjtx.ini says it was on.
    void startStoredListener();
    quint16 wsjtxPort() const { return m_listener.boundPort(); }

    void ImportEDI1Click();
    void ImportADIF1Click();
    void WSJTX1Click();
    void ExportCabrillo1Click();

private:
    void buildMenuItems();
    QString settingsPath() const;
    bool startListener(const WsjtxSettings& settings);
    QString askFileToImport(const QString& title, const QString& filter);
    void logWaitingContacts();
    void logWsjtxContact(const Wsjtx::QsoLogged& qso);
    // Several contacts that came in one turn of the event loop, saved in one step.
    void logWsjtxBurst(const QVector<Wsjtx::QsoLogged>& burst);
    // The window after contacts were merged in: the stations recorded, the next serial, the tabs; gives the
    // failures that did not cost a contact.
    // What the grid showed before contacts were put in: the selected row and the top row in view.
    struct GridView
    {
        int selected = 1;
        int top = 0;
    };
    GridView gridView() const;
    QStringList showMergedContacts(const MergeResult& result, const GridView& before);
    QString adifSummary(const QString& file, const MergeResult& result) const;
    QString counts(const QString& file, const MergeResult& result) const;
    void tellInStrip(const QString& message);
    QString text(ImportMessage message) const;

    TForm1& w;
    WsjtxListener m_listener;
    Language m_language = Language::None;
    QVector<Wsjtx::QsoLogged> m_waiting; // contacts from WSJT-X not yet logged (a dialog is open)
    bool m_scheduled = false;            // their logging is on its way

public:
    QAction* ImportEDI1 = nullptr;
    QAction* ImportADIF1 = nullptr;
    QAction* WSJTX1 = nullptr;
    QAction* ExportCabrillo1 = nullptr;
};
