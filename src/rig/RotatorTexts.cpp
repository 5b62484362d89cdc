#include "rig/RotatorTexts.h"

#include <cmath>

namespace {

// The rotator's own words: menu item, title, no model, device hint, then turn, stop, no rotator, beam width.
RotatorTexts rotatorTexts(Language language, const QStringList& own)
{
    RotatorTexts t;
    static_cast<HamlibTexts&>(t) = HamlibTextsFor(language);
    t.menuItem = own[0];
    t.title = own[1];
    t.noModel = own[2];
    t.deviceHint = own[3];
    t.turn = own[4];
    t.stop = own[5];
    t.noRotator = own[6];
    t.beamWidth = own[7];
    return t;
}

} // namespace

RotatorTexts RotatorTextsFor(Language language)
{
    switch (language) {
    case Language::English:
        return rotatorTexts(language, {QStringLiteral("Rotator (Hamlib)"),
                                       QStringLiteral("Rotator connection (Hamlib)"), QStringLiteral("(no rotator)"),
                                       QStringLiteral("/dev/ttyUSB0, or host:port of rotctld (model 2)"),
                                       QStringLiteral("Turn antenna"), QStringLiteral("Stop antenna"),
                                       QStringLiteral("No rotator"), QStringLiteral("Beam width (°)")});
    case Language::Czech:
        return rotatorTexts(language, {QStringLiteral("Rotátor (Hamlib)"),
                                       QStringLiteral("Připojení rotátoru (Hamlib)"), QStringLiteral("(bez rotátoru)"),
                                       QStringLiteral("/dev/ttyUSB0, nebo host:port rotctld (model 2)"),
                                       QStringLiteral("Natočit anténu"), QStringLiteral("Zastavit anténu"),
                                       QStringLiteral("Bez rotátoru"), QStringLiteral("Šířka svazku (°)")});
    default: // also for a language not set
        return rotatorTexts(language, {QStringLiteral("Rotor (Hamlib)"), QStringLiteral("Legatura cu rotorul (Hamlib)"),
                                       QStringLiteral("(fara rotor)"),
                                       QStringLiteral("/dev/ttyUSB0, sau host:port al rotctld (model 2)"),
                                       QStringLiteral("Roteste antena"), QStringLiteral("Opreste antena"),
                                       QStringLiteral("Fara rotor"), QStringLiteral("Deschidere fascicul (°)")});
    }
}

QString AzimuthText(double azimuth)
{
    // Rounded before it is wrapped, so that 359.6 becomes 360 and then 0; the other way round it
    // would show as 360°.
    const int whole = static_cast<int>(std::lround(azimuth));
    // The remainder of a negative number is negative in C++, hence the added turn: -90 gives -90,
    // then 270.
    return QStringLiteral("Az %1°").arg(((whole % 360) + 360) % 360);
}

QString RotatorStateText(const RotatorReading& reading, const RotatorTexts& texts)
{
    switch (reading.status) {
    case RotatorReading::Status::Off:
        return {};
    case RotatorReading::Status::Connecting:
        return QStringLiteral("Az: ") + texts.connecting;
    case RotatorReading::Status::Connected: {
        QString text = AzimuthText(reading.azimuth);
        if (reading.turning())
            text += QStringLiteral(" → %1°").arg(static_cast<int>(std::lround(reading.requested)) % 360);
        return text;
    }
    case RotatorReading::Status::Lost:
        break;
    }
    return QStringLiteral("Az: ") + HamlibFaultText(reading.fault, reading.error, texts);
}

QString RotatorStateToolTip(const RotatorReading& reading, const RotatorTexts& texts)
{
    // In the other states the strip's text says it all, and an empty tooltip also clears the one
    // left from a lost connection.
    if (reading.status != RotatorReading::Status::Lost)
        return {};
    QString tip = texts.noRotator + QStringLiteral(", ") + texts.retrying + QStringLiteral(":\n") + reading.error;
    // The trail gets its own line, and without one the tip does not end in an empty line.
    if (!reading.detail.isEmpty())
        tip += QLatin1Char('\n') + reading.detail;
    return tip;
}
