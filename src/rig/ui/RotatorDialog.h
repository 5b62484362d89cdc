#pragma once

#include "i18n/Languages.h"
#include "rig/HamlibRotator.h"
#include "rig/RotatorClient.h"
#include "rig/RotatorSettings.h"
#include "rig/RotatorTexts.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QThread;

// The rotator settings: the model from Hamlib's own list (searchable), the device, the speed, the antenna's
// beam width, and a "Test" that opens the rotator once and shows the azimuth read or Hamlib's error.
// Hamlib is only called from other threads: the list loads in the background, the test runs through a
// rotator client of its own.
class RotatorDialog : public QDialog
{
    Q_OBJECT
public:
    RotatorDialog(const RotatorSettings& settings, Language language, QWidget* parent = nullptr);
    ~RotatorDialog() override;

    RotatorSettings settings() const;
    bool modelsLoaded() const { return m_modelsLoaded; }

signals:
    void modelsReady();
    void testFinished(const QString& result);

private:
    void buildModelList();
    void buildStationFields(const RotatorSettings& settings);
    void buildTestAndButtons();
    void layOut();
    void showModels(const QList<RotatorModelInfo>& models);
    void searchChanged(const QString& text);
    void selectionChanged();
    void testClicked();
    void testReading(const RotatorReading& reading);
    void selectModel(int model);

    RotatorSettings m_initial;
    RotatorTexts m_texts;
    int m_model = 0;
    bool m_modelsLoaded = false;
    QThread* m_loader = nullptr;
    RotatorClient m_probe;

    QLineEdit* m_search = nullptr;
    QTableView* m_models = nullptr;
    QStandardItemModel* m_items = nullptr;
    QSortFilterProxyModel* m_filter = nullptr;
    QComboBox* m_device = nullptr;
    QComboBox* m_speed = nullptr;
    QSpinBox* m_beamWidth = nullptr;
    QPushButton* m_test = nullptr;
    QLabel* m_result = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
