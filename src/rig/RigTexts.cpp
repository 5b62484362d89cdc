#include "rig/RigTexts.h"

namespace {

// The rig's own words: menu item, title, no model, device hint, then the state's name, no rig, slow, follow.
RigTexts rigTexts(Language language, const QStringList& own)
{
    RigTexts t;
    static_cast<HamlibTexts&>(t) = HamlibTextsFor(language);
    t.menuItem = own[0];
    t.title = own[1];
    t.noModel = own[2];
    t.deviceHint = own[3];
    t.rig = own[4];
    t.noRig = own[5];
    t.slow = own[6];
    t.followMode = own[7];
    return t;
}

} // namespace

RigTexts RigTextsFor(Language language)
{
    switch (language) {
    case Language::English:
        return rigTexts(language,
                        {QStringLiteral("Radio (Hamlib)"), QStringLiteral("Radio connection (Hamlib)"),
                         QStringLiteral("(no rig)"), QStringLiteral("/dev/ttyUSB0, or host:port of rigctld (model 2)"),
                         QStringLiteral("Rig"), QStringLiteral("No rig"), QStringLiteral("slow"),
                         QStringLiteral("The mode box follows the radio")});
    case Language::Czech:
        return rigTexts(language,
                        {QStringLiteral("Transceiver (Hamlib)"), QStringLiteral("Připojení transceiveru (Hamlib)"),
                         QStringLiteral("(bez TRX)"), QStringLiteral("/dev/ttyUSB0, nebo host:port rigctld (model 2)"),
                         QStringLiteral("TRX"), QStringLiteral("Bez TRX"), QStringLiteral("odpovídá pomalu"),
                         QStringLiteral("Druh provozu sleduje transceiver")});
    default:
        return rigTexts(language, {QStringLiteral("Statie radio (Hamlib)"),
                                   QStringLiteral("Legatura cu statia radio (Hamlib)"), QStringLiteral("(fara statie)"),
                                   QStringLiteral("/dev/ttyUSB0, sau host:port al rigctld (model 2)"),
                                   // the strip's words: "Radio", apart from the network's "Statia"
                                   QStringLiteral("Radio"), QStringLiteral("Fara radio"),
                                   QStringLiteral("raspunde greu"), QStringLiteral("Modul urmeaza statia")});
    }
}

QString RigFrequencyText(const RigReading& reading)
{
    // Dividing by 1000.0 keeps the part below one kilohertz: 144300500 Hz gives "144300.5 kHz".
    // QString::number writes a decimal point whatever the interface language.
    QString text = QString::number(reading.frequencyHz / 1000.0, 'f', 1) + QStringLiteral(" kHz");
    // Without a mode the text ends at "kHz", with no trailing space.
    if (!reading.mode.isEmpty())
        text += QLatin1Char(' ') + reading.mode;
    return text;
}

QString RigStateText(const RigReading& reading, const RigTexts& texts)
{
    switch (reading.status) {
    case RigReading::Status::Off:
        return {};
    case RigReading::Status::Connecting:
        return texts.rig + QStringLiteral(": ") + texts.connecting;
    case RigReading::Status::Connected:
        return texts.rig + QStringLiteral(": ") + RigFrequencyText(reading);
    case RigReading::Status::Slow:
        return texts.rig + QStringLiteral(": ") + RigFrequencyText(reading) + QStringLiteral(", ") + texts.slow;
    case RigReading::Status::Lost:
        break;
    }
    // The radio is there, but what it said is no reading: not "no rig".
    if (reading.fault == RigFault::BadReading)
        return texts.rig + QStringLiteral(": ") + texts.badReading + QStringLiteral(", ") + texts.retrying;
    return texts.noRig + QStringLiteral(": ") + HamlibFaultText(reading.fault, reading.error, texts) +
           QStringLiteral(", ") + texts.retrying;
}
