#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The new-log name dialog: asks for a log file name without extension. Its captions follow the
// interface language stored in the settings file at the path given.
class TLogDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TLogDialog(const QString& settingsPath, QWidget* parent = nullptr);

    // Shows the dialog modally. OK: LogName = the typed name, true. Otherwise LogName is empty, false.
    bool Execute();

    // False for a name that could leave the program folder or is not a file name at all: empty,
    // "." or "..", or holding one of the refused characters.
    static bool IsAcceptableLogName(const QString& name);
    // The characters a log name may not contain: \ / : * ? " < > |
    static bool IsRefusedCharacter(QChar c);

    QString LogName;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(const QString& settingsPath);

    QLabel* m_label2 = nullptr;
    QLabel* m_label1 = nullptr;
    QLineEdit* m_edit1 = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
