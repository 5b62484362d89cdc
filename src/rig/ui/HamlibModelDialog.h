#pragma once

#include "rig/Hamlib.h"
#include "rig/HamlibTexts.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class QThread;

// The settings dialog of a Hamlib device: the model from Hamlib's own list (searchable), the device, the
// speed, the device's own options below them, and a "Test" that opens the device once and shows what it read
// or why not. Hamlib is only called from other threads: the model list loads in the background, the test
// runs through a client of the device's own (startProbe/stopProbe).
class HamlibModelDialog : public QDialog
{
    Q_OBJECT
public:
    using ModelLoader = std::function<QList<HamlibModelInfo>()>;

    // defaultHost: the device list's entry for the device's network daemon ("localhost:4532").
    HamlibModelDialog(const HamlibPortSettings& settings, const HamlibDeviceTexts& texts, const QString& defaultHost,
                      ModelLoader loadModels, QWidget* parent = nullptr);
    ~HamlibModelDialog() override;

    bool modelsLoaded() const { return m_modelsLoaded; }

signals:
    void modelsReady();
    void testFinished(const QString& result);

protected:
    // The model, device and speed as chosen now.
    HamlibPortSettings portSettings() const;
    // A row of the device's own below the speed; an empty label for a check box.
    void addOption(const QString& label, QWidget* field);
    // The test asks a client of the device's own to open it with the chosen settings.
    virtual void startProbe() = 0;
    virtual void stopProbe() = 0;
    // The answer of the probe: what it read, or why it could not (error and Hamlib's detail).
    void showTestAnswer(const QString& text);
    void showTestFailure(const QString& error, const QString& detail);

private:
    void buildModelList();
    void buildPortFields(const HamlibPortSettings& settings, const QString& defaultHost);
    void buildTestAndButtons();
    void layOut();
    void showModels(const QList<HamlibModelInfo>& models);
    void searchChanged(const QString& text);
    void selectionChanged();
    void testClicked();
    void finishTest(const QString& color, const QString& text);
    void selectModel(int model);

    HamlibDeviceTexts m_texts;
    int m_model = 0;
    bool m_modelsLoaded = false;
    QThread* m_loader = nullptr;

    QLineEdit* m_search = nullptr;
    QTableView* m_models = nullptr;
    QStandardItemModel* m_items = nullptr;
    QSortFilterProxyModel* m_filter = nullptr;
    QFormLayout* m_form = nullptr;
    QComboBox* m_device = nullptr;
    QComboBox* m_speed = nullptr;
    QPushButton* m_test = nullptr;
    QLabel* m_result = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
