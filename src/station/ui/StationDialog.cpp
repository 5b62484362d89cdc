#include "station/ui/StationDialog.h"

#include "station/StationProbe.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

StationDialog::StationDialog(const StationTexts& texts, const StationSettings& s, QWidget* parent)
    : QDialog(parent), m_texts(texts), m_probe(new StationProbe(this))
{
    setObjectName(QStringLiteral("StationDialog"));
    setWindowTitle(texts.dialogTitle);
    // Wide enough for the test's result to read on two or three lines, not one word a line.
    setMinimumWidth(460);
    auto* form = new QFormLayout;
    const auto line = [&](const QString& name, const QString& value, const QString& caption) {
        auto* edit = new QLineEdit(value, this);
        edit->setObjectName(name);
        form->addRow(caption, edit);
        return edit;
    };
    m_enabled = new QCheckBox(texts.enabled, this);
    m_enabled->setObjectName(QStringLiteral("Enabled"));
    m_enabled->setChecked(s.enabled);
    form->addRow(m_enabled);
    m_host = line(QStringLiteral("Host"), s.host, texts.host);
    m_port = new QSpinBox(this);
    m_port->setObjectName(QStringLiteral("Port"));
    m_port->setRange(1, 65535);
    m_port->setValue(s.port);
    form->addRow(texts.port, m_port);
    m_tls = new QCheckBox(texts.tls, this);
    m_tls->setObjectName(QStringLiteral("Tls"));
    m_tls->setChecked(s.tls);
    form->addRow(m_tls);
    m_caFile = line(QStringLiteral("CaFile"), s.caFile, texts.caFile);
    m_user = line(QStringLiteral("User"), s.user, texts.user);
    m_password = line(QStringLiteral("Password"), s.password, texts.password);
    m_password->setEchoMode(QLineEdit::Password);
    m_position = line(QStringLiteral("Position"), s.position, texts.position);
    m_contest = line(QStringLiteral("Contest"), s.contest, texts.contest);

    m_test = new QPushButton(texts.test, this);
    m_test->setObjectName(QStringLiteral("Test"));
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("TestResult"));
    m_result->setTextFormat(Qt::PlainText);
    m_result->setWordWrap(true);
    auto* restore = new QPushButton(texts.restore, this);
    restore->setObjectName(QStringLiteral("Restore"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(texts.ok, QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("OK"));
    buttons->addButton(texts.cancel, QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("Cancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_test);
    layout->addWidget(m_result);
    layout->addWidget(restore);
    layout->addWidget(buttons);

    connect(m_test, &QPushButton::clicked, this, &StationDialog::test);
    connect(restore, &QPushButton::clicked, this, &StationDialog::restoreAsked);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (hostRefused())
            return;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_probe, &StationProbe::finished, this, [this](bool ok, const QString& text) {
        m_test->setEnabled(true);
        m_result->setText(ok ? m_texts.testOk : m_texts.testFailed.arg(text));
    });
}

StationDialog::~StationDialog() = default;

StationSettings StationDialog::settings() const
{
    StationSettings s;
    s.enabled = m_enabled->isChecked();
    s.host = m_host->text().trimmed();
    s.port = m_port->value();
    s.tls = m_tls->isChecked();
    s.caFile = m_caFile->text().trimmed();
    s.user = m_user->text().trimmed();
    s.password = m_password->text();
    s.position = m_position->text().trimmed();
    s.contest = m_contest->text().trimmed();
    return s;
}

bool StationDialog::hostRefused()
{
    if (!IsDigitsOnlyHost(m_host->text()))
        return false;
    m_result->setText(m_texts.hostDigitsOnly.arg(m_host->text().trimmed()));
    m_host->setFocus();
    m_host->selectAll();
    return true;
}

void StationDialog::test()
{
    if (hostRefused())
        return;
    m_test->setEnabled(false);
    m_result->setText(m_texts.testing);
    m_probe->start(settings(), m_testTimeoutMs);
}
