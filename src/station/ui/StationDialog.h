#pragma once

#include "station/StationSettings.h"
#include "station/StationTexts.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class StationProbe;

// The station network's settings: broker, login, position and contest; "Test" connects once and says how it
// went; the restore button asks the owner to rebuild a position's log.
class StationDialog : public QDialog
{
    Q_OBJECT
public:
    StationDialog(const StationTexts& texts, const StationSettings& settings, QWidget* parent = nullptr);
    ~StationDialog() override;

    StationSettings settings() const;
    // How long "Test" waits for the broker's answer to the login.
    void setTestTimeout(int ms) { m_testTimeoutMs = ms; }

signals:
    void restoreAsked();

private:
    void test();
    // A host of digits only is said in the result line and keeps the dialog open.
    bool hostRefused();

    const StationTexts m_texts;
    QCheckBox* m_enabled;
    QLineEdit* m_host;
    QSpinBox* m_port;
    QCheckBox* m_tls;
    QLineEdit* m_caFile;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QLineEdit* m_position;
    QLineEdit* m_contest;
    QPushButton* m_test;
    QLabel* m_result;
    StationProbe* m_probe;
    int m_testTimeoutMs = 10000;
};
