#include "keyer/ui/KeyerStrip.h"

#include "platform/ui/StripPiece.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QColor kFault(192, 0, 0);
const QColor kState(0, 0, 128);

QPushButton* stripButton(const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus); // the entry keeps the focus
    b->setAutoDefault(false);
    return b;
}

void paint(QLabel* label, const QColor& color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}
} // namespace

KeyerStrip::KeyerStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KeyerStrip"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    auto* keys = new QHBoxLayout;
    keys->setSpacing(3);
    column->addLayout(keys);
    m_keyRow = new QHBoxLayout; // the function keys' buttons, made as many as there are keys
    m_keyRow->setSpacing(3);
    keys->addLayout(m_keyRow);
    keys->addSpacing(8);
    m_slower = stripButton(QStringLiteral("KeyerSlower"), this);
    m_slower->setText(QStringLiteral("PgDn −"));
    m_speed = new StripPiece(this);
    m_speed->setObjectName(QStringLiteral("KeyerSpeed"));
    m_faster = stripButton(QStringLiteral("KeyerFaster"), this);
    m_faster->setText(QStringLiteral("PgUp +"));
    keys->addWidget(m_slower);
    keys->addWidget(m_speed);
    keys->addWidget(m_faster);
    keys->addStretch(1);
    connect(m_slower, &QPushButton::clicked, this, [this] { emit speedClicked(-1); });
    connect(m_faster, &QPushButton::clicked, this, [this] { emit speedClicked(+1); });

    auto* lines = new QHBoxLayout;
    column->addLayout(lines);
    m_line = new StripPiece(this);
    m_line->setObjectName(QStringLiteral("KeyerState"));
    m_plan = new StripPiece(this);
    m_plan->setObjectName(QStringLiteral("BandPlanWarning"));
    paint(m_plan, kFault);
    // The warning and the speed take their text's width while there is room; the line takes the rest.
    for (QLabel* sized : {m_speed, m_plan})
        sized->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_line->setMinimumHeight(m_line->fontMetrics().height()); // the window keeps its height when a line comes
    lines->addWidget(m_line, 1);
    lines->addWidget(m_plan);
}

void KeyerStrip::showKeys(const QList<KeyerMessage>& messages, bool phone)
{
    while (m_keys.size() < messages.size()) {
        auto* b = stripButton(QString(), this);
        m_keyRow->addWidget(b);
        m_keys << b;
        connect(b, &QPushButton::clicked, this, [this, b] { emit keyClicked(b->property("functionKey").toInt()); });
    }
    for (int i = 0; i < m_keys.size(); ++i) {
        QPushButton* b = m_keys[i];
        if (i >= messages.size()) {
            b->hide();
            continue;
        }
        const KeyerMessage& m = messages[i];
        b->setObjectName(QStringLiteral("KeyerF%1").arg(m.functionKey));
        b->setProperty("functionKey", m.functionKey);
        b->setText(QStringLiteral("F%1 %2").arg(m.functionKey).arg(m.caption));
        b->setToolTip(phone ? m.soundFile : m.cw);
        b->show();
    }
}

void KeyerStrip::showSpeed(int wpm, const KeyerTexts& texts)
{
    m_speed->setText(texts.speed.arg(wpm));
}

void KeyerStrip::showLine(const QString& line, bool fault)
{
    m_line->setText(line);
    m_line->setToolTip(line);
    paint(m_line, fault ? kFault : kState);
}

void KeyerStrip::showBandPlanWarning(const QString& warning)
{
    m_plan->setText(warning);
    m_plan->setVisible(!warning.isEmpty());
}
