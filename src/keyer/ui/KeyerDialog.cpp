#include "keyer/ui/KeyerDialog.h"

#include "keyer/MessageFields.h"
#include "keyer/VoiceOutput.h"
#include "platform/ui/SoundModule.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

KeyerDialog::KeyerDialog(const KeyerSettings& settings, const QString& programFolder, Language language,
                         VoiceOutput* voice, QWidget* parent)
    : QDialog(parent), m_initial(settings), m_programFolder(programFolder), m_texts(KeyerTextsFor(language)),
      m_voice(voice)
{
    setObjectName(QStringLiteral("KeyerDialog"));
    setWindowTitle(m_texts.title);
    auto* layout = new QVBoxLayout(this);
    buildOutput(settings);
    buildMessages(settings);
    m_recordState = new QLabel(this);
    m_recordState->setObjectName(QStringLiteral("recordState"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_texts.ok, QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("ok"));
    buttons->addButton(m_texts.cancel, QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(m_texts.output, m_output);
    form->addRow(m_texts.host, m_host);
    form->addRow(m_texts.port, m_port);
    form->addRow(m_texts.speedWpm, m_speed);
    form->addRow(m_texts.pttDelay, m_pttDelay);
    form->addRow(m_texts.autoCqSeconds, m_autoCq);
    layout->addLayout(form);
    layout->addLayout(m_grid);
    auto* fields = new QLabel(m_texts.fields + QLatin1Char(' ') + MessageFieldNames().join(QLatin1Char(' ')), this);
    fields->setObjectName(QStringLiteral("fieldNames"));
    layout->addWidget(fields);
    layout->addWidget(m_recordState);
    layout->addWidget(buttons);
    outputChanged();
    if (m_voice)
        connect(m_voice, &VoiceOutput::failed, this, [this] {
            if (m_playing >= 0)
                m_recordState->setText(m_texts.soundBroken.arg(m_rows[m_playing].sound->text()));
            m_playing = -1;
        });
}

KeyerDialog::~KeyerDialog()
{
    if (m_recorder && m_recording >= 0)
        QMetaObject::invokeMethod(m_recorder.get(), "stop");
}

void KeyerDialog::buildOutput(const KeyerSettings& settings)
{
    m_output = new QComboBox(this);
    m_output->setObjectName(QStringLiteral("output"));
    m_output->addItem(m_texts.outputCwDaemon, int(KeyerOutput::CwDaemon));
    m_output->addItem(m_texts.outputRadio, int(KeyerOutput::Radio));
    m_output->addItem(m_texts.outputNone, int(KeyerOutput::None));
    m_output->setCurrentIndex(m_output->findData(int(settings.output)));
    m_host = new QLineEdit(settings.host, this);
    m_host->setObjectName(QStringLiteral("host"));
    m_port = new QSpinBox(this);
    m_port->setObjectName(QStringLiteral("port"));
    m_port->setRange(1024, 65535);
    m_port->setValue(settings.port);
    m_speed = new QSpinBox(this);
    m_speed->setObjectName(QStringLiteral("speed"));
    m_speed->setRange(KeyerSettings::kMinSpeed, KeyerSettings::kMaxSpeed);
    m_speed->setValue(settings.speed);
    m_pttDelay = new QSpinBox(this);
    m_pttDelay->setObjectName(QStringLiteral("pttDelay"));
    m_pttDelay->setRange(0, 50);
    m_pttDelay->setValue(settings.pttDelayMs);
    m_autoCq = new QSpinBox(this);
    m_autoCq->setObjectName(QStringLiteral("autoCq"));
    m_autoCq->setRange(1, 600);
    m_autoCq->setValue(settings.autoCqSeconds);
    connect(m_output, &QComboBox::currentIndexChanged, this, &KeyerDialog::outputChanged);
}

void KeyerDialog::outputChanged()
{
    const bool daemon = m_output->currentData().toInt() == int(KeyerOutput::CwDaemon);
    m_host->setEnabled(daemon);
    m_port->setEnabled(daemon);
    m_pttDelay->setEnabled(daemon);
}

void KeyerDialog::buildMessages(const KeyerSettings& settings)
{
    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(6);
    const QStringList heads = {m_texts.key, m_texts.captionText, m_texts.cwText,
                               m_texts.phoneText + QStringLiteral(": ") + m_texts.soundFile};
    for (int c = 0; c < heads.size(); ++c)
        m_grid->addWidget(new QLabel(heads[c], this), 0, c == 3 ? 3 : c, 1, c == 3 ? 3 : 1);
    for (int i = 0; i < settings.messages.size(); ++i)
        addRow(m_grid, i + 1, settings.messages[i]);
    m_grid->setColumnStretch(2, 3);
    m_grid->setColumnStretch(3, 2);
}

void KeyerDialog::addRow(QGridLayout* grid, int line, const KeyerMessage& message)
{
    const int index = static_cast<int>(m_rows.size());
    const QString n = QString::number(message.functionKey);
    Row row;
    auto edit = [this](const QString& name, const QString& text, int width) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(name);
        e->setMinimumWidth(width);
        return e;
    };
    row.caption = edit(QStringLiteral("caption") + n, message.caption, 80);
    row.caption->setMaxLength(12);
    row.cw = edit(QStringLiteral("cw") + n, message.cw, 240);
    row.sound = edit(QStringLiteral("sound") + n, message.soundFile, 140);
    row.record = new QPushButton(m_texts.record, this);
    row.record->setObjectName(QStringLiteral("record") + n);
    row.record->setAutoDefault(false);
    row.play = new QPushButton(m_texts.play, this);
    row.play->setObjectName(QStringLiteral("play") + n);
    row.play->setAutoDefault(false);
    grid->addWidget(new QLabel(QStringLiteral("F") + n, this), line, 0);
    grid->addWidget(row.caption, line, 1);
    grid->addWidget(row.cw, line, 2);
    grid->addWidget(row.sound, line, 3);
    grid->addWidget(row.record, line, 4);
    grid->addWidget(row.play, line, 5);
    connect(row.record, &QPushButton::clicked, this, [this, index] { recordClicked(index); });
    connect(row.play, &QPushButton::clicked, this, [this, index] { playClicked(index); });
    m_rows << row;
}

QString KeyerDialog::soundPath(int index) const
{
    return QDir(m_programFolder).absoluteFilePath(m_rows[index].sound->text().trimmed());
}

void KeyerDialog::recordClicked(int index)
{
    if (!m_recorder)
        m_recorder.reset(NewSoundModuleObject("vantrebisko_new_voice_recorder"));
    if (!m_recorder) {
        m_recordState->setText(m_texts.recordFailed.arg(m_texts.noSoundInput));
        return;
    }
    bool ok = false;
    if (m_recording == index) {
        QMetaObject::invokeMethod(m_recorder.get(), "stop", Q_RETURN_ARG(bool, ok));
        m_recording = -1;
        m_rows[index].record->setText(m_texts.record);
        m_recordState->setText(ok ? QFileInfo(soundPath(index)).fileName() : QString());
    } else {
        if (m_recording >= 0)
            recordClicked(m_recording);
        const QString path = soundPath(index);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QMetaObject::invokeMethod(m_recorder.get(), "start", Q_RETURN_ARG(bool, ok), Q_ARG(QString, path));
        if (ok) {
            m_recording = index;
            m_rows[index].record->setText(m_texts.stopRecording);
            m_recordState->setText(m_texts.record + QStringLiteral(": ") + QFileInfo(path).fileName());
            return;
        }
    }
    if (!ok) {
        QString why;
        QMetaObject::invokeMethod(m_recorder.get(), "lastError", Q_RETURN_ARG(QString, why));
        if (why == QLatin1String("no-input"))
            why = m_texts.noSoundInput;
        else if (why == QLatin1String("input-fails"))
            why = m_texts.soundInputFails;
        else if (why == QLatin1String("nothing"))
            why = m_texts.nothingRecorded;
        m_recordState->setText(m_texts.recordFailed.arg(why));
    }
}

void KeyerDialog::playClicked(int index)
{
    const QString path = soundPath(index);
    if (!QFileInfo(path).isFile()) {
        m_recordState->setText(m_texts.soundMissing.arg(m_rows[index].sound->text()));
        return;
    }
    if (!m_voice)
        return;
    m_playing = index;
    m_recordState->setText(m_texts.play + QStringLiteral(": ") + m_rows[index].sound->text());
    m_voice->play(path);
}

KeyerSettings KeyerDialog::settings() const
{
    KeyerSettings s = m_initial;
    s.output = KeyerOutput(m_output->currentData().toInt());
    s.host = m_host->text().trimmed().isEmpty() ? KeyerSettings().host : m_host->text().trimmed();
    s.port = m_port->value();
    s.speed = m_speed->value();
    s.pttDelayMs = m_pttDelay->value();
    s.autoCqSeconds = m_autoCq->value();
    for (int i = 0; i < m_rows.size() && i < s.messages.size(); ++i) {
        s.messages[i].caption = m_rows[i].caption->text().trimmed();
        s.messages[i].cw = m_rows[i].cw->text().trimmed();
        s.messages[i].soundFile = m_rows[i].sound->text().trimmed();
    }
    return s;
}
