#pragma once

#include "i18n/Languages.h"
#include "keyer/Keyer.h"

#include <QObject>
#include <QPointer>
#include <functional>

class KeyerStrip;
class ModuleVoiceOutput;
class QKeyEvent;
class QWidget;
class RigClient;

// Binds the keyer to the main window: "keyer.ini" read at the start, the keys typed anywhere in the window
// (F1, F2, F4… send, Shift+F1 repeats CQ, Escape stops, PgUp/PgDn change the speed), the strip's captions
// following the mode, the band plan's warning following the radio, and the messages dialog.
class KeyerControl : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        QString programFolder;
        KeyerStrip* strip = nullptr;
        RigClient* rig = nullptr;
        Keyer::Context context;
    };

    explicit KeyerControl(Parts parts, QObject* parent = nullptr);
    ~KeyerControl() override;

    QString settingsPath() const { return m_settingsPath; }
    // Reads "keyer.ini" (defaults when missing) and shows the keys.
    void start();
    void setLanguage(Language language);
    const KeyerTexts& texts() const { return m_keyer.texts(); }

    // A key typed in the window (focus: the widget it goes to): true when the keyer took it.
    bool handleKey(QWidget* focus, QKeyEvent* key);
    // The mode or the radio changed: the captions and the band plan's warning again.
    void refresh();
    // The messages dialog; what the operator accepts is written to "keyer.ini" (OperationError when it cannot
    // be) and used from the next key on.
    void showSettings(QWidget* parent);

    Keyer& keyer() { return m_keyer; }

private:
    void showLine();

    QString m_programFolder;
    QString m_settingsPath;
    QPointer<KeyerStrip> m_strip;
    QPointer<RigClient> m_rig;
    Keyer m_keyer;
    ModuleVoiceOutput* m_voice = nullptr;
    Language m_language = Language::None;
};
