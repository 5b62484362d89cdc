#pragma once

#include "i18n/Languages.h"
#include "keyer/KeyerSettings.h"
#include "keyer/KeyerTexts.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class VoiceOutput;

// The keyer's messages and where CW goes: per function key its caption, its CW/DIGI text (with the fields
// listed under the table) and the sound file of its SSB/FM message, which can be recorded here from the
// sound input and played back; the output (cwdaemon's host and port, the radio, none), the speed and the
// repeat's pause.
class KeyerDialog : public QDialog
{
    Q_OBJECT
public:
    KeyerDialog(const KeyerSettings& settings, const QString& programFolder, Language language, VoiceOutput* voice,
                QWidget* parent = nullptr);
    ~KeyerDialog() override;

    KeyerSettings settings() const;

private:
    struct Row
    {
        QLineEdit* caption = nullptr;
        QLineEdit* cw = nullptr;
        QLineEdit* sound = nullptr;
        QPushButton* record = nullptr;
        QPushButton* play = nullptr;
    };
    void buildOutput(const KeyerSettings& settings);
    void buildMessages(const KeyerSettings& settings);
    void addRow(QGridLayout* grid, int line, const KeyerMessage& message);
    void recordClicked(int index);
    void playClicked(int index);
    QString soundPath(int index) const;
    void outputChanged();

    KeyerSettings m_initial;
    QString m_programFolder;
    KeyerTexts m_texts;
    VoiceOutput* m_voice = nullptr;
    std::unique_ptr<QObject> m_recorder;
    int m_recording = -1;
    int m_playing = -1; // the row played back, while it plays

    QComboBox* m_output = nullptr;
    QLineEdit* m_host = nullptr;
    QSpinBox* m_port = nullptr;
    QSpinBox* m_speed = nullptr;
    QSpinBox* m_pttDelay = nullptr;
    QSpinBox* m_autoCq = nullptr;
    QList<Row> m_rows;
    QLabel* m_recordState = nullptr;
    QGridLayout* m_grid = nullptr;
};
