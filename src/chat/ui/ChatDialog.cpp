#include "chat/ui/ChatDialog.h"

#include "chat/ChatRooms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

ChatDialog::ChatDialog(const ChatTexts& t, const ChatSettings& s, QWidget* parent)
    : QDialog(parent), m_settings(s), m_enabled(new QCheckBox(t.enabled, this)), m_host(new QLineEdit(s.host, this)),
      m_port(new QSpinBox(this)), m_call(new QLineEdit(s.call, this)), m_password(new QLineEdit(s.password, this)),
      m_room(new QComboBox(this)), m_name(new QLineEdit(s.name, this)), m_sound(new QCheckBox(t.sound, this))
{
    setObjectName(QStringLiteral("ChatDialog"));
    setWindowTitle(t.dialogTitle);
    m_enabled->setObjectName(QStringLiteral("ChatEnabled"));
    m_enabled->setChecked(s.enabled);
    m_host->setObjectName(QStringLiteral("ChatHost"));
    m_port->setObjectName(QStringLiteral("ChatPort"));
    m_port->setRange(1, 65535);
    m_port->setValue(s.port);
    m_call->setObjectName(QStringLiteral("ChatCall"));
    m_call->setPlaceholderText(t.callHint);
    m_call->setMaxLength(20);
    m_password->setObjectName(QStringLiteral("ChatPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_room->setObjectName(QStringLiteral("ChatRoomSetting"));
    m_room->addItem(t.roomFromBand, 0);
    for (int r = 1; r <= ChatRoomCount(); ++r)
        m_room->addItem(QStringLiteral("%1 %2").arg(r).arg(ChatRoomName(r)), r);
    m_room->setCurrentIndex(qMax(0, m_room->findData(s.room)));
    m_name->setObjectName(QStringLiteral("ChatName"));
    m_name->setMaxLength(40);
    m_sound->setObjectName(QStringLiteral("ChatSound"));
    m_sound->setChecked(s.sound);

    auto* form = new QFormLayout;
    form->addRow(m_enabled);
    form->addRow(t.host, m_host);
    form->addRow(t.port, m_port);
    form->addRow(t.call, m_call);
    form->addRow(t.password, m_password);
    form->addRow(t.room, m_room);
    form->addRow(t.name, m_name);
    form->addRow(m_sound);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(t.ok);
    buttons->button(QDialogButtonBox::Cancel)->setText(t.cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    m_host->setMinimumWidth(m_host->fontMetrics().horizontalAdvance(QStringLiteral("www.on4kst.org.example")));
}

ChatSettings ChatDialog::settings() const
{
    ChatSettings s = m_settings;
    s.enabled = m_enabled->isChecked();
    s.host = m_host->text().trimmed();
    if (s.host.isEmpty())
        s.host = ChatSettings().host;
    s.port = m_port->value();
    s.call = m_call->text().trimmed().toUpper();
    s.password = m_password->text();
    s.room = m_room->currentData().toInt();
    s.name = m_name->text().trimmed();
    s.sound = m_sound->isChecked();
    return s;
}
