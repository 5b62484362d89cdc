#pragma once

#include "keyer/KeyerSettings.h"
#include "keyer/KeyerTexts.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

// The keyer's row under the entry: a button per function key with what it sends in the mode in use
// ("F1 CQ"), the speed with its keys, and one line of state (what goes out, or a fault) with the band plan's
// warning. A click on a key's button sends as the key does.
class KeyerStrip : public QWidget
{
    Q_OBJECT
public:
    explicit KeyerStrip(QWidget* parent = nullptr);

    // The buttons for these messages, captioned for phone (SSB, FM) or CW.
    void showKeys(const QList<KeyerMessage>& messages, bool phone);
    void showSpeed(int wpm, const KeyerTexts& texts);
    void showLine(const QString& line, bool fault);
    void showBandPlanWarning(const QString& warning);

signals:
    void keyClicked(int functionKey);
    void speedClicked(int delta);

private:
    QHBoxLayout* m_keyRow = nullptr;
    QList<QPushButton*> m_keys;
    QPushButton* m_slower = nullptr;
    QPushButton* m_faster = nullptr;
    QLabel* m_speed = nullptr;
    QLabel* m_line = nullptr;
    QLabel* m_plan = nullptr;
};
