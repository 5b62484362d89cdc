#pragma once

#include "chat/ChatSettings.h"
#include "chat/ChatTexts.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The chat's settings: log in at start, server and port, callsign and password, room, name, alert sound.
// The password is typed blind and never shown.
class ChatDialog : public QDialog
{
    Q_OBJECT
public:
    ChatDialog(const ChatTexts& texts, const ChatSettings& settings, QWidget* parent);

    // What the dialog holds now (the window's place and what it does not edit kept from the settings given).
    ChatSettings settings() const;

private:
    ChatSettings m_settings;
    QCheckBox* m_enabled;
    QLineEdit* m_host;
    QSpinBox* m_port;
    QLineEdit* m_call;
    QLineEdit* m_password;
    QComboBox* m_room;
    QLineEdit* m_name;
    QCheckBox* m_sound;
};
