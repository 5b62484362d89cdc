#pragma once

#include "i18n/Languages.h"
#include "rig/RotatorClient.h"
#include "rig/RotatorTexts.h"

#include <QObject>
#include <QPointer>

class QLabel;
class QWidget;

// Binds the rotator client to the main window: the azimuth in one small label of the rig state's strip,
// turning and stopping, and the settings dialog. With no rotator configured in "rot.ini" the label stays
// hidden and nothing is asked of Hamlib.
class RotatorControl : public QObject
{
    Q_OBJECT
public:
    RotatorControl(const QString& programFolder, QLabel* stateLabel, QObject* parent = nullptr);
    ~RotatorControl() override;

    QString settingsPath() const { return m_settingsPath; }
    RotatorSettings settings() const;
    // The beam width of the settings in force (for the map's sector).
    int beamWidth() const { return m_beamWidth; }

    void setLanguage(Language language);
    const RotatorTexts& texts() const { return m_texts; }

    // Reads "rot.ini" and starts reading the rotator when a model is set.
    void start();
    void shutdown();

    // The settings dialog; what the operator accepts is written to "rot.ini" (OperationError when it
    // cannot be) and the client restarts with it.
    void showSettings(QWidget* parent);

    // Turns the antenna to a bearing, or stops it; false, and nothing asked, while no rotator answers.
    bool turnTo(int bearing);
    bool stopTurning();

    const RotatorReading& reading() const { return m_client.reading(); }
    RotatorClient& client() { return m_client; }
    void refreshState();

signals:
    void readingChanged(const RotatorReading& reading);

private:
    void clientReadingChanged(const RotatorReading& reading);

    QString m_settingsPath;
    QPointer<QLabel> m_label;
    RotatorClient m_client;
    RotatorTexts m_texts;
    Language m_language = Language::None;
    int m_beamWidth = 30;
};
