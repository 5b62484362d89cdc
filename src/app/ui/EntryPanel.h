#pragma once

#include "session/ContactEntry.h"

#include <QWidget>

#include <functional>

struct ClockTick;
struct DupeQuery;
class MessageTable;
class Platform;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;

// The entry row of the main window: the date, time, band, mode, callsign, exchange and sent-report groups,
// their key filters, the focus cycle, the completion of date, time and serials (NormalizeEntryFields), the
// range rules of the date and time fields, the report rule of the mode and the 100 ms highlighting
// (Timer2Timer). The controls keep their given object names; the window reads the entry as a ContactEntry.
class EntryPanel : public QWidget
{
    Q_OBJECT
public:
    EntryPanel(Platform& platform, const MessageTable& messages, QWidget* parent);
    ~EntryPanel() override;

    enum class Skip { None, Day, Month, Year, Hour, Minute, NrRcvd, NrSend };

    // The entry as typed; the mode is the mode box's text.
    ContactEntry entry() const;
    // The fields of a row being edited (call, serials, locator, QTH).
    void showRow(const ContactEntry& entry);
    // The date and time fields.
    void showDateAndTime(const QString& year, const QString& month, const QString& day, const QString& hour,
                         const QString& minute);
    // The clock's date and time (online logging), each field set only when its text changes.
    void showClock(const ClockTick& tick);
    // The callsign, mode, date and time the dupe check asks about.
    DupeQuery dupeQuery() const;
    // LOG QSO refused the entry: the field to type is focused (a wrong locator or callsign emptied first);
    // returns the message the window shows in a box, MsgSlotCount for none.
    int showRefusal(EntryRefusal refusal);
    // The callsign, serial received, locator and QTH emptied.
    void clearContact();

    // The reports of the mode chosen in the mode box (modesChange): CW and DIGI 599, SSB and FM 59.
    void applyModeReports();
    // Selects a mode by its text without running the operator's mode change; false when unknown.
    bool selectMode(const QString& mode);
    // The mode box's text as the current mode (bandChange and LOG QSO).
    void takeModeFromBox();
    void selectBand(const QString& label);

    void NormalizeEntryFields(Skip skip);
    // Moves the focus for the operator's next keys: an entry field ends up with its whole text selected.
    void focusField(QWidget* target);
    // The next (or previous) enabled field of the cycle after `from`; from the ends when from is null.
    void moveFocus(QWidget* from, bool backwards);
    // The date, time and serial-to-send fields: typed in offline logging and while editing a row.
    void setTypedFieldsEnabled(bool enabled);
    // The field colours and the bold frame of the focused group.
    void Timer2Timer();
    // The callsign frame: "Dupe!" in red, or the callsign caption.
    void setDupeState(bool dupe);
    bool dupeShown() const { return m_dupeShown; }
    // The QTH field and the taller exchange group of moon contests.
    void applyMoonLayout(bool moon);
    // QRB and QTF of the typed locator from the own locator; empty for a locator under six characters.
    void showDistance(const QString& ownLocator);
    // Backspace empties the whole field (the "Sterge tot" choice) instead of one character.
    void setBackspaceClearsAll(bool all) { m_backspaceClearsAll = all; }

    // The range rules of the date and time fields, and the report rule of the received report.
    void ZiuaUTCChange();
    void LunaUTCChange();
    void orautcChange();
    void minutulutcChange();
    void rstrcvdChange();

    // The locator was typed before the callsign: the callsign is looked up from the locator, not the reverse.
    bool LocatorFirst = false;
    QString CurrentMode = QStringLiteral("SSB");

    QGroupBox* dateGroup = nullptr;     // GroupBox7
    QGroupBox* timeGroup = nullptr;     // Time
    QGroupBox* bandGroup = nullptr;     // GroupBox6
    QGroupBox* modeGroup = nullptr;     // GroupBox4
    QGroupBox* callsignGroup = nullptr; // GroupBox1
    QGroupBox* exchangeGroup = nullptr; // GroupBox3
    QGroupBox* sentGroup = nullptr;     // GroupBox2
    QLineEdit* dayEdit = nullptr;       // ZiuaUTC
    QLineEdit* monthEdit = nullptr;     // lunautc
    QLineEdit* yearEdit = nullptr;      // anulutc
    QLineEdit* hourEdit = nullptr;      // orautc
    QLineEdit* minuteEdit = nullptr;    // minutulutc
    QComboBox* bandBox = nullptr;       // band
    QComboBox* modeBox = nullptr;       // modes
    QLineEdit* callsignEdit = nullptr;  // call
    QLineEdit* rstReceivedEdit = nullptr; // rstrcvd
    QLineEdit* nrReceivedEdit = nullptr;  // nrrcvd
    QLineEdit* locatorEdit = nullptr;   // LOC
    QLineEdit* qthEdit = nullptr;       // QTH
    QLineEdit* rstSentEdit = nullptr;   // rstsend
    QLineEdit* nrSentEdit = nullptr;    // nrsend
    QLabel* qrbLabel = nullptr;         // Label1
    QLabel* qtfLabel = nullptr;         // Label2
    QLabel* dateHint = nullptr;         // Label3
    QLabel* timeHint = nullptr;         // Label4

    // ALT+W: the focused field of the nine highlighted ones emptied.
    void clearFocusedField();

signals:
    // The dupe mark came or went: the grid repaints its selected row.
    void dupeStateChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDateAndTime();
    void buildBandAndMode();
    void buildContactFields();
    void setTabOrder();
    QLineEdit* makeEdit(QWidget* parent, const QString& name, int maxLength, bool centred, bool upper);
    QGroupBox* makeGroup(const QString& name, const QString& caption, const QRect& geometry);
    QLabel* makeHint(QWidget* parent, const QString& name, const QString& text, const QRect& geometry);
    // Key filters: return false to drop the key.
    bool callKeyPress(QLineEdit* field, QKeyEvent* event);
    bool LOCKeyPress(QLineEdit* field, QKeyEvent* event);
    bool comboKeyPress(QComboBox* box, QKeyEvent* event);
    void fieldEntered(QObject* field);
    void selectOnEntry(QObject* watched, Qt::FocusReason reason);
    QList<QLineEdit*> highlightedFields() const;
    // Runs a step; an OperationError is shown in the standard error box and ends the step.
    void guarded(const std::function<void()>& step);

    Platform& m_platform;
    QMetaObject::Connection m_focusFollower; // the highlighting following the focus
    const MessageTable& m_messages;
    bool m_dupeShown = false;
    bool m_backspaceClearsAll = false;
};
