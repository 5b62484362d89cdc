#pragma once

#include <QDialog>
#include <functional>

class ClusterClient;
class IniStore;
class MessageTable;
class Platform;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// The spot announcement dialog: shows the own station and the last contact, takes the operating
// frequency in kHz and sends "DX <call> <frequency> <own locator><TR><locator>" to the cluster node.
// Created for one use and shown modally; sent() tells the caller whether the announcement went out.
class TForm3 : public QDialog
{
    Q_OBJECT
public:
    // dxCall, dxLocator: the callsign and locator cells of the log's last row. spotAlreadySent is
    // asked at each send. frequency presets Edit3 (for instance from the radio).
    TForm3(IniStore& settings, Platform& platform, const MessageTable& messages, ClusterClient& client,
           std::function<bool()> spotAlreadySent, const QString& dxCall, const QString& dxLocator,
           QWidget* parent = nullptr, const QString& frequency = QString());
    ~TForm3() override;

    // Fills the frequency field (kHz, digits) before the dialog is shown.
    void setFrequencyText(const QString& kHz);
    bool sent() const { return m_sent; }

    void BitBtn1Click();
    void BitBtn2Click();

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void FormCreate(const QString& dxCall, const QString& dxLocator);
    // False drops the key.
    bool Edit3KeyPress(QKeyEvent* event);
    void refuse(const QString& text);

    IniStore& m_settings;
    Platform& m_platform;
    const MessageTable& m_msg;
    ClusterClient& m_client;
    std::function<bool()> m_spotAlreadySent;
    bool m_sent = false;
};
