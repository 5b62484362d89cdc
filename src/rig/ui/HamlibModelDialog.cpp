#include "rig/ui/HamlibModelDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

namespace {

const QList<int> kSpeeds = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

// Serial ports an operator is likely to use: stable names first, then the plain device nodes.
QStringList serialDevices()
{
    QStringList devices;
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    for (const QString& name : byId.entryList(QDir::Files | QDir::System, QDir::Name))
        devices << byId.filePath(name);
    const QDir dev(QStringLiteral("/dev"));
    for (const QString& name :
         dev.entryList({QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")}, QDir::System, QDir::Name))
        devices << dev.filePath(name);
    return devices;
}

} // namespace

HamlibModelDialog::HamlibModelDialog(const HamlibPortSettings& settings, const HamlibDeviceTexts& texts,
                                     const QString& defaultHost, ModelLoader loadModels, QWidget* parent)
    : QDialog(parent), m_texts(texts), m_model(settings.model)
{
    setWindowTitle(m_texts.title);

    buildModelList();
    buildPortFields(settings, defaultHost);
    buildTestAndButtons();
    layOut();
    connect(m_search, &QLineEdit::textChanged, this, &HamlibModelDialog::searchChanged);
    connect(m_models->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HamlibModelDialog::selectionChanged);
    connect(m_test, &QPushButton::clicked, this, &HamlibModelDialog::testClicked);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Hamlib's list is read off the GUI thread; the dialog waits for the reader when it closes early.
    m_loader = QThread::create([this, loadModels = std::move(loadModels)] {
        const QList<HamlibModelInfo> models = loadModels();
        QMetaObject::invokeMethod(
            this, [this, models] { showModels(models); }, Qt::QueuedConnection);
    });
    m_loader->start();
    m_search->setFocus();
}

HamlibModelDialog::~HamlibModelDialog()
{
    m_loader->wait();
    delete m_loader;
}

HamlibPortSettings HamlibModelDialog::portSettings() const
{
    HamlibPortSettings s;
    s.model = m_model;
    s.device = m_device->currentText().trimmed();
    s.speed = m_speed->currentData().toInt();
    return s;
}

void HamlibModelDialog::addOption(const QString& label, QWidget* field)
{
    m_form->addRow(label, field);
}

void HamlibModelDialog::showModels(const QList<HamlibModelInfo>& models)
{
    auto row = [](int model, const QString& maker, const QString& name) {
        auto* number = new QStandardItem;
        number->setData(model, Qt::DisplayRole);
        return QList<QStandardItem*>{number, new QStandardItem(maker), new QStandardItem(name)};
    };
    m_items->appendRow(row(0, QString(), m_texts.noModel));
    for (const HamlibModelInfo& m : models)
        m_items->appendRow(row(m.model, m.manufacturer, m.name));
    m_models->resizeColumnsToContents();
    m_modelsLoaded = true;
    selectModel(m_model);
    emit modelsReady();
}

void HamlibModelDialog::selectModel(int model)
{
    for (int r = 0; r < m_filter->rowCount(); ++r) {
        const QModelIndex index = m_filter->index(r, 0);
        if (index.data().toInt() == model) {
            m_models->selectRow(r);
            m_models->scrollTo(index, QAbstractItemView::PositionAtCenter);
            return;
        }
    }
}

void HamlibModelDialog::searchChanged(const QString& text)
{
    m_filter->setFilterFixedString(text.trimmed());
    // The first match becomes the choice when the chosen model is filtered out.
    if (!m_models->selectionModel()->hasSelection() && m_filter->rowCount() > 0)
        m_models->selectRow(0);
}

void HamlibModelDialog::selectionChanged()
{
    const QModelIndexList rows = m_models->selectionModel()->selectedRows(0);
    if (!rows.isEmpty())
        m_model = rows.first().data().toInt();
}

void HamlibModelDialog::testClicked()
{
    if (!portSettings().configured()) {
        m_result->setText(m_texts.chooseModel);
        emit testFinished(m_result->text());
        return;
    }
    m_test->setEnabled(false);
    m_result->setStyleSheet(QString());
    m_result->setText(m_texts.testing);
    startProbe();
}

void HamlibModelDialog::showTestAnswer(const QString& text)
{
    finishTest(QStringLiteral("color: #006400"), text);
}

void HamlibModelDialog::showTestFailure(const QString& error, const QString& detail)
{
    finishTest(QStringLiteral("color: #c00000"), detail.isEmpty() ? error : error + QLatin1Char('\n') + detail);
}

void HamlibModelDialog::finishTest(const QString& color, const QString& text)
{
    m_result->setStyleSheet(color);
    m_result->setText(text);
    m_test->setEnabled(true);
    // One reading answers the test; the probe is closed once this signal has been handled.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_test->isEnabled()) // no newer test has started meanwhile
                stopProbe();
        },
        Qt::QueuedConnection);
    emit testFinished(m_result->text());
}

void HamlibModelDialog::buildModelList()
{
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(m_texts.search);
    m_search->setClearButtonEnabled(true);

    m_items = new QStandardItemModel(0, 3, this);
    m_items->setHorizontalHeaderLabels({m_texts.number, m_texts.manufacturer, m_texts.model});
    m_filter = new QSortFilterProxyModel(this);
    m_filter->setSourceModel(m_items);
    m_filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_filter->setFilterKeyColumn(-1);
    m_models = new QTableView(this);
    m_models->setObjectName(QStringLiteral("models"));
    m_models->setModel(m_filter);
    m_models->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_models->setSelectionMode(QAbstractItemView::SingleSelection);
    m_models->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_models->verticalHeader()->hide();
    m_models->verticalHeader()->setDefaultSectionSize(m_models->fontMetrics().height() + 6);
    m_models->horizontalHeader()->setStretchLastSection(true);
    m_models->setMinimumSize(460, 260);
}

void HamlibModelDialog::buildPortFields(const HamlibPortSettings& settings, const QString& defaultHost)
{
    m_device = new QComboBox(this);
    m_device->setObjectName(QStringLiteral("device"));
    m_device->setEditable(true);
    m_device->addItems(serialDevices());
    m_device->addItem(defaultHost);
    m_device->setCurrentText(settings.device);
    m_device->lineEdit()->setPlaceholderText(m_texts.deviceHint);
    m_device->setMinimumWidth(320);

    m_speed = new QComboBox(this);
    m_speed->setObjectName(QStringLiteral("speed"));
    m_speed->addItem(m_texts.speedDefault, 0);
    for (int speed : kSpeeds)
        m_speed->addItem(QString::number(speed), speed);
    if (settings.speed > 0 && !kSpeeds.contains(settings.speed))
        m_speed->addItem(QString::number(settings.speed), settings.speed);
    m_speed->setCurrentIndex(qMax(0, m_speed->findData(settings.speed)));
}

void HamlibModelDialog::buildTestAndButtons()
{
    m_test = new QPushButton(m_texts.test, this);
    m_test->setObjectName(QStringLiteral("test"));
    m_test->setAutoDefault(false);
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("testResult"));
    m_result->setWordWrap(true);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_result->setMinimumHeight(48);

    m_buttons = new QDialogButtonBox(this);
    m_buttons->addButton(m_texts.ok, QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("ok"));
    m_buttons->addButton(m_texts.cancel, QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cancel"));
}

void HamlibModelDialog::layOut()
{
    m_form = new QFormLayout;
    m_form->addRow(m_texts.device, m_device);
    m_form->addRow(m_texts.speed, m_speed);
    auto* testRow = new QHBoxLayout;
    testRow->addWidget(m_test, 0, Qt::AlignTop);
    testRow->addWidget(m_result, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(m_models, 1);
    layout->addLayout(m_form);
    layout->addLayout(testRow);
    layout->addWidget(m_buttons);
}
