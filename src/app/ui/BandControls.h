#pragma once

#include "i18n/Languages.h"

#include <QObject>
#include <QPointer>
#include <QVector>

class BandSummaryWindow;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class TForm1;

// The contest's band logs in the main window (serves the Band menu and Log → "Add band"): an item per band
// with Ctrl+1 … Ctrl+9, the next and previous band (Ctrl+PgDown, Ctrl+PgUp), the bands a log can be added
// for, and under the entry the line of the other bands on which the callsign being typed was worked. A
// switch keeps what is typed in the entry; the session re-binds the rows and settings, the window shows them.
class BandControls : public QObject
{
    Q_OBJECT
public:
    explicit BandControls(TForm1& window);

    void applyLanguage(Language language);
    // The menu and the line follow the session's bands (held, added, another shown).
    void showBands();
    // The line of the other bands for the callsign in the entry (empty for a one-band contest).
    void showOtherBands();

    // The other band logs of the open log's contest held beside it (after a log is loaded, opened or made);
    // those that cannot be are said in one box.
    void holdBands();
    // Another band of the contest is shown: the window follows its rows and settings; the entry keeps what
    // is typed and is checked again on this band.
    void showShownBand();
    void switchBand(int index);
    void nextBand(int step);
    void addBand(const QString& band);
    // Export → "EDI of every band": each band's EDI file written as its own export would, the first band's
    // file chosen in the dialog, the others beside it under their own proposed names.
    void exportEdiOfEveryBand();
    // Export → "Export Cabrillo of every band": one file with every band's contacts.
    void exportCabrilloOfEveryBand();
    // The radio's frequency moved: into another band of the contest, that band's log is shown.
    void followRadio(qint64 frequencyHz);
    // Band → "Summary of every band": the window of each band's contacts, points and ODX and the total, kept up
    // to date while it is open.
    void showSummary();
    BandSummaryWindow* summaryWindow() const;
    // The Band menu's two settings stored in bands.ini.
    void storeSettings();

private:
    void buildMenus();
    QString proposedPath(const QString& band) const;
    void refreshSummary();

    TForm1& w;
    Language m_language = Language::None;
    QMenu* m_bandMenu = nullptr;
    QMenu* m_addMenu = nullptr;
    QAction* m_next = nullptr;
    QAction* m_previous = nullptr;
    QActionGroup* m_group = nullptr;
    QVector<QAction*> m_bandItems;
    QLabel* m_otherBands = nullptr;
    int m_fittedWidth = -1; // the line's width when its text was last fitted
    QAction* m_radioPicks = nullptr;
    QAction* m_oneSerial = nullptr;
    QAction* m_exportAll = nullptr;
    QAction* m_cabrilloAll = nullptr;
    QAction* m_summaryItem = nullptr;
    QPointer<BandSummaryWindow> m_summary;
};
