#pragma once

#include <QDialog>
#include <QHash>

enum class Language;
class IniStore;
struct ConfigurationAnswer;
struct ConfigurationFields;
class MessageTable;
class Platform;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The configuration dialog: contest and station data kept in the settings store.
//
// Given names and their roles:
//   FormCreate            loads every field from the store (run by the constructor)
//   Button1Click          "SALVEZ": validates, writes all keys, closes
//   Button2Click          "RENUNT": closes (the close protocol asks about unsaved edits)
//   FormCloseQuery        the close protocol, run by every way of closing
//   FormKeyPress          sees every typed character first; Esc closes
//   ora_et1_startKeyPress digits-only filter of the eight hour and minute edits
//   Edit2KeyPress         locator mask of Edit2; in Edit31 it only marks the dialog changed
//   CheckBox2Click        enables or disables stage 2
//   CheckBox1Click, DateTimePicker1Change, Edit17Change, Edit25Change   mark the dialog changed
//
// Key handlers take the typed character and may set it to the null character to drop it.
class TForm2 : public QDialog
{
    Q_OBJECT

public:
    TForm2(IniStore& settings, Platform& platform, const MessageTable& messages, QWidget* parent = nullptr);

    // True while no edit of the dialog is waiting to be written.
    bool ConfigSaved() const { return m_configSaved; }

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void FormCloseQuery(bool& canClose);
    void FormKeyPress(QChar& key);
    void ora_et1_startKeyPress(QObject* sender, QChar& key);
    void Edit2KeyPress(QObject* sender, QChar& key);
    void CheckBox2Click();
    void CheckBox1Click();
    void DateTimePicker1Change();
    void Edit17Change();
    void Edit25Change();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct StageFields
    {
        QDateTimeEdit* picker;
        QLineEdit* hour;
        QLineEdit* minute;
    };

    void buildUi();
    QWidget* buildContestPage();
    QWidget* buildOperatorPage();
    QWidget* buildResponsiblePage();
    QWidget* buildOperatorsPage();
    QWidget* buildEquipmentPage();
    QWidget* buildQsoPage();
    QWidget* buildSavePage();
    QLineEdit* addEdit(const QString& name, bool upper = true);
    QLineEdit* edit(const char* name) const { return m_edits.value(QLatin1String(name)); }
    QLabel* addLabel(const QString& name);
    QDateTimeEdit* addPicker(const QString& name);
    QLineEdit* addTimeEdit(const QString& name, const QString& designText);
    void setCaptions(Language language);
    // Sizes the tab captions so that the seven tabs show whole in one row.
    void fitPageTabs();
    // A stored stage instant (seconds since 1970) on its picker; 0, never set, shows the current time.
    void setPickerFromStore(QDateTimeEdit* picker, qint64 seconds);
    void setPickerToNow(QDateTimeEdit* picker);
    void showInformation(const QString& text);
    // The loading of the contest's own fields (stages, section, band, equipment) and of the statistics page.
    void loadContestFields();
    void loadStatistics();
    // The save: the fields copied out, checked and written by the core, its answer shown.
    bool saveSettings();
    ConfigurationFields fieldValues() const;
    void showAnswer(const ConfigurationAnswer& answer);
    void closeDialog(int result);

    IniStore& m_settings;
    Platform& m_platform;
    const MessageTable& m_messages;
    bool m_configSaved = false;
    bool m_closing = false;

    QHash<QString, QLineEdit*> m_edits;
    QHash<QString, QLabel*> m_labels;
    QTabWidget* m_pages = nullptr;
    StageFields m_stage[4] = {};    // stage 1 start, stage 1 stop, stage 2 start, stage 2 stop
    QLineEdit* m_timeEdits[8] = {}; // in the order the save checks them
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QLabel* Label34 = nullptr;
    QLabel* Label35 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit26 = nullptr;
    QLineEdit* Edit31 = nullptr;
    QPushButton* Salvez = nullptr;
    QPushButton* Renunt = nullptr;
};
