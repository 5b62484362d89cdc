#include "keyer/KeyerSettings.h"

#include "storage/IniStore.h"

namespace {
const QString kSection = QStringLiteral("Keyer");

KeyerOutput outputFromName(const QString& name, KeyerOutput fallback)
{
    for (KeyerOutput o : {KeyerOutput::CwDaemon, KeyerOutput::Radio, KeyerOutput::None})
        if (name.compare(KeyerOutputName(o), Qt::CaseInsensitive) == 0)
            return o;
    return fallback;
}

int inRange(int value, int low, int high, int fallback)
{
    return value >= low && value <= high ? value : fallback;
}
} // namespace

QString KeyerOutputName(KeyerOutput output)
{
    switch (output) {
    case KeyerOutput::CwDaemon:
        return QStringLiteral("cwdaemon");
    case KeyerOutput::Radio:
        return QStringLiteral("radio");
    case KeyerOutput::None:
        break;
    }
    return QStringLiteral("none");
}

// F3 finds the next match and F4 opens the band and mode lists, so TU sits on F6 instead of N1MM's F3.
QList<KeyerMessage> KeyerSettings::defaultMessages()
{
    auto m = [](int key, const char* cw, const char* caption) {
        return KeyerMessage{key, QString::fromLatin1(cw), QString::fromLatin1(caption),
                            QStringLiteral("voice/F%1.wav").arg(key)};
    };
    return {m(1, "CQ {MYCALL} {MYCALL} TEST", "CQ"),
            m(2, "{CALL} {RST} {NR} {MYLOC}", "Exch"),
            m(4, "{MYCALL}", "My call"),
            m(5, "{CALL}", "His call"),
            m(6, "TU {MYCALL} TEST", "TU"),
            m(7, "AGN?", "AGN?"),
            m(8, "QRZ?", "QRZ?")};
}

const KeyerMessage* KeyerSettings::message(int functionKey) const
{
    for (const KeyerMessage& m : messages)
        if (m.functionKey == functionKey)
            return &m;
    return nullptr;
}

KeyerSettings KeyerSettings::load(const QString& path)
{
    const IniStore ini(path);
    KeyerSettings s;
    s.output = outputFromName(ini.readString(kSection, QStringLiteral("Output"), QString()), s.output);
    s.host = ini.readString(kSection, QStringLiteral("Host"), s.host);
    if (s.host.isEmpty())
        s.host = KeyerSettings().host;
    s.port = inRange(ini.readInteger(kSection, QStringLiteral("Port"), s.port), 1024, 65535, s.port);
    s.speed = inRange(ini.readInteger(kSection, QStringLiteral("Speed"), s.speed), kMinSpeed, kMaxSpeed, s.speed);
    s.pttDelayMs = inRange(ini.readInteger(kSection, QStringLiteral("PttDelay"), 0), 0, 50, 0);
    s.autoCqSeconds = inRange(ini.readInteger(kSection, QStringLiteral("AutoCq"), s.autoCqSeconds), 1, 600, 5);
    for (KeyerMessage& m : s.messages) {
        const QString key = QStringLiteral("F%1").arg(m.functionKey);
        m.cw = ini.readString(kSection, key, m.cw);
        m.caption = ini.readString(kSection, key + QStringLiteral("Caption"), m.caption);
        m.soundFile = ini.readString(kSection, key + QStringLiteral("Sound"), m.soundFile);
    }
    return s;
}

void KeyerSettings::save(const QString& path) const
{
    IniStore ini(path);
    IniStore::Batch batch(ini);
    ini.writeString(kSection, QStringLiteral("Output"), KeyerOutputName(output));
    ini.writeString(kSection, QStringLiteral("Host"), host);
    ini.writeInteger(kSection, QStringLiteral("Port"), port);
    ini.writeInteger(kSection, QStringLiteral("Speed"), speed);
    ini.writeInteger(kSection, QStringLiteral("PttDelay"), pttDelayMs);
    ini.writeInteger(kSection, QStringLiteral("AutoCq"), autoCqSeconds);
    for (const KeyerMessage& m : messages) {
        const QString key = QStringLiteral("F%1").arg(m.functionKey);
        ini.writeString(kSection, key, m.cw);
        ini.writeString(kSection, key + QStringLiteral("Caption"), m.caption);
        ini.writeString(kSection, key + QStringLiteral("Sound"), m.soundFile);
    }
    batch.commit();
}
