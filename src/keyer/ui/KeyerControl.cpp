#include "keyer/ui/KeyerControl.h"

#include "keyer/ui/KeyerDialog.h"
#include "keyer/ui/KeyerStrip.h"
#include "keyer/ui/ModuleVoiceOutput.h"
#include "rig/RigClient.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>

namespace {
// The function keys the program keeps for itself: F3 finds the next match everywhere.
bool keptByProgram(int functionKey, QWidget* focus)
{
    // F4 opens the band and mode lists.
    return functionKey == 3 || (functionKey == 4 && qobject_cast<QComboBox*>(focus));
}
} // namespace

KeyerControl::KeyerControl(Parts parts, QObject* parent)
    : QObject(parent), m_programFolder(parts.programFolder),
      m_settingsPath(QDir(parts.programFolder).filePath(QString::fromLatin1(kKeyerSettingsFile))), m_strip(parts.strip),
      m_rig(parts.rig), m_voice(new ModuleVoiceOutput(this))
{
    Keyer::Context context = std::move(parts.context);
    context.frequencyHz = [this] {
        return m_rig && m_rig->reading().connected() ? m_rig->reading().frequencyHz : qint64(-1);
    };
    m_keyer.setContext(std::move(context));
    m_keyer.setRig(m_rig);
    m_keyer.setVoice(m_voice);
    connect(&m_keyer, &Keyer::lineChanged, this, &KeyerControl::showLine);
    connect(&m_keyer, &Keyer::speedChanged, this, [this](int wpm) {
        if (m_strip)
            m_strip->showSpeed(wpm, m_keyer.texts());
    });
    if (m_strip) {
        connect(m_strip, &KeyerStrip::keyClicked, this, [this](int key) { m_keyer.functionKey(key); });
        connect(m_strip, &KeyerStrip::speedClicked, &m_keyer, &Keyer::changeSpeed);
    }
    if (m_rig)
        connect(m_rig, &RigClient::readingChanged, this, &KeyerControl::refresh);
}

KeyerControl::~KeyerControl()
{
    disconnect(&m_keyer, nullptr, this, nullptr);
}

void KeyerControl::start()
{
    m_keyer.setSettings(KeyerSettings::load(m_settingsPath), m_programFolder);
    refresh();
}

void KeyerControl::setLanguage(Language language)
{
    m_language = language;
    m_keyer.setLanguage(language);
    refresh();
}

void KeyerControl::refresh()
{
    if (!m_strip)
        return;
    m_strip->showKeys(m_keyer.settings().messages, m_keyer.phoneMode());
    m_strip->showSpeed(m_keyer.speed(), m_keyer.texts());
    m_strip->showBandPlanWarning(m_keyer.bandPlanWarning());
}

void KeyerControl::showLine()
{
    if (m_strip)
        m_strip->showLine(m_keyer.line(), m_keyer.lineIsFault());
}

bool KeyerControl::handleKey(QWidget* focus, QKeyEvent* key)
{
    const int code = key->key();
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (code == Qt::Key_Escape && mods == Qt::NoModifier)
        return m_keyer.stop();
    if (code >= Qt::Key_F1 && code <= Qt::Key_F12) {
        const int functionKey = code - Qt::Key_F1 + 1;
        if (keptByProgram(functionKey, focus) || key->isAutoRepeat())
            return false;
        if (functionKey == 1 && mods == Qt::ShiftModifier) {
            m_keyer.startAutoCq();
            return true;
        }
        return mods == Qt::NoModifier && m_keyer.functionKey(functionKey);
    }
    if ((code == Qt::Key_PageUp || code == Qt::Key_PageDown) && mods == Qt::NoModifier &&
        !qobject_cast<QAbstractItemView*>(focus)) { // the log grid pages with them
        m_keyer.changeSpeed(code == Qt::Key_PageUp ? +1 : -1);
        return true;
    }
    if (!key->text().isEmpty())
        m_keyer.keyTyped();
    return false;
}

void KeyerControl::showSettings(QWidget* parent)
{
    KeyerDialog dialog(KeyerSettings::load(m_settingsPath), m_programFolder, m_language, m_voice, parent);
    if (dialog.exec() == QDialog::Accepted) {
        const KeyerSettings chosen = dialog.settings();
        chosen.save(m_settingsPath);
        m_keyer.setSettings(chosen, m_programFolder);
    }
    refresh();
}
