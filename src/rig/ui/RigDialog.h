#pragma once

#include "i18n/Languages.h"
#include "rig/Hamlib.h"
#include "rig/RigClient.h"
#include "rig/RigSettings.h"
#include "rig/RigTexts.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class QThread;

// The rig settings: the model from Hamlib's own list (searchable), the device, the speed, whether the
// mode box follows the radio, and a "Test" that opens the rig once and shows what it read or why not.
// Hamlib is only called from other threads: the model list loads in the background, the test runs
// through a rig client of its own.
class RigDialog : public QDialog
{
    Q_OBJECT
public:
    RigDialog(const RigSettings& settings, Language language, QWidget* parent = nullptr);
    ~RigDialog() override;

    // What the operator chose (the settings given when nothing was changed).
    RigSettings settings() const;
    bool modelsLoaded() const { return m_modelsLoaded; }

signals:
    void modelsReady();
    void testFinished(const QString& result);

private:
    // The dialog's parts: the searchable model list, the device, speed and follow-mode fields, the test
    // and the buttons, then their layout.
    void buildModelList();
    void buildStationFields(const RigSettings& settings);
    void buildTestAndButtons();
    void layOut();
    void showModels(const QList<RigModelInfo>& models);
    void searchChanged(const QString& text);
    void selectionChanged();
    void testClicked();
    void testReading(const RigReading& reading);
    void selectModel(int model);

    RigSettings m_initial;
    RigTexts m_texts;
    int m_model = 0;
    bool m_modelsLoaded = false;
    QThread* m_loader = nullptr;
    RigClient m_probe;

    QLineEdit* m_search = nullptr;
    QTableView* m_models = nullptr;
    QStandardItemModel* m_items = nullptr;
    QSortFilterProxyModel* m_filter = nullptr;
    QComboBox* m_device = nullptr;
    QComboBox* m_speed = nullptr;
    QCheckBox* m_follow = nullptr;
    QPushButton* m_test = nullptr;
    QLabel* m_result = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
