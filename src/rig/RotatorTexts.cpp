/*
 * Supplies the rotator's captions in one of three languages and formats a rotator reading for the
 * state strip and its tooltip. The caller fetches a RotatorTexts once per language and passes it
 * in with each reading; nothing is kept here between calls. The strip's text stays short, with
 * only the reason when the rotator is lost, while the tooltip adds the retrying note and Hamlib's
 * own messages. Both give an empty string when they have nothing to show.
 */
#include "rig/RotatorTexts.h"

#include <cmath>

namespace {

RotatorTexts englishRotatorTexts()
{
    // Filled by position in the field order of RotatorTexts. That order is not the one of
    // RigTexts: turn and stop follow the menu item, and there is no text for a slow answer. As all
    // fields are QString, the compiler does not notice a swapped pair, so a new field has to go in
    // at the same place in all three tables.
    return {QStringLiteral("Rotator (Hamlib)"),
            QStringLiteral("Turn antenna"),
            QStringLiteral("Stop antenna"),
            QStringLiteral("No rotator"),
            QStringLiteral("connecting…"),
            QStringLiteral("retrying"),
            QStringLiteral("no connection"),
            QStringLiteral("no answer"),
            QStringLiteral("garbled answer"),
            QStringLiteral("wrong settings"),
            QStringLiteral("Rotator connection (Hamlib)"),
            QStringLiteral("Search"),
            QStringLiteral("No."),
            QStringLiteral("Manufacturer"),
            QStringLiteral("Model"),
            QStringLiteral("(no rotator)"),
            QStringLiteral("Device"),
            QStringLiteral("/dev/ttyUSB0, or host:port of rotctld (model 2)"),
            QStringLiteral("Speed"),
            QStringLiteral("model's own"),
            QStringLiteral("Beam width (°)"),
            QStringLiteral("TEST"),
            QStringLiteral("Testing…"),
            QStringLiteral("OK"),
            QStringLiteral("CANCEL"),
            QStringLiteral("Choose a model first.")};
}

RotatorTexts czechRotatorTexts()
{
    return {QStringLiteral("Rotátor (Hamlib)"),
            QStringLiteral("Natočit anténu"),
            QStringLiteral("Zastavit anténu"),
            QStringLiteral("Bez rotátoru"),
            QStringLiteral("připojuji…"),
            QStringLiteral("zkouším znovu"),
            QStringLiteral("bez spojení"),
            QStringLiteral("neodpovídá"),
            QStringLiteral("chybná odpověď"),
            QStringLiteral("chybné nastavení"),
            QStringLiteral("Připojení rotátoru (Hamlib)"),
            QStringLiteral("Hledat"),
            QStringLiteral("Č."),
            QStringLiteral("Výrobce"),
            QStringLiteral("Model"),
            QStringLiteral("(bez rotátoru)"),
            QStringLiteral("Zařízení"),
            QStringLiteral("/dev/ttyUSB0, nebo host:port rotctld (model 2)"),
            QStringLiteral("Rychlost"),
            QStringLiteral("podle modelu"),
            QStringLiteral("Šířka svazku (°)"),
            QStringLiteral("TEST"),
            QStringLiteral("Zkouším…"),
            QStringLiteral("OK"),
            QStringLiteral("ZRUŠIT"),
            QStringLiteral("Nejprve vyberte model.")};
}

// Also for a language not set.
RotatorTexts romanianRotatorTexts()
{
    return {QStringLiteral("Rotor (Hamlib)"),
            QStringLiteral("Roteste antena"),
            QStringLiteral("Opreste antena"),
            QStringLiteral("Fara rotor"),
            QStringLiteral("conectare…"),
            QStringLiteral("reincerc"),
            QStringLiteral("fara legatura"),
            QStringLiteral("nu raspunde"),
            QStringLiteral("raspuns eronat"),
            QStringLiteral("setari gresite"),
            QStringLiteral("Legatura cu rotorul (Hamlib)"),
            QStringLiteral("Cauta"),
            QStringLiteral("Nr."),
            QStringLiteral("Producator"),
            QStringLiteral("Model"),
            QStringLiteral("(fara rotor)"),
            QStringLiteral("Port"),
            QStringLiteral("/dev/ttyUSB0, sau host:port al rotctld (model 2)"),
            QStringLiteral("Viteza"),
            QStringLiteral("a modelului"),
            QStringLiteral("Deschidere fascicul (°)"),
            QStringLiteral("TEST"),
            QStringLiteral("Testez…"),
            QStringLiteral("OK"),
            QStringLiteral("RENUNT"),
            QStringLiteral("Alegeti intai un model.")};
}

} // namespace

// Language::None and any other language without a case here get the Romanian texts. Each call
// builds a new set, so callers do better to keep the result than to call this for every reading.
RotatorTexts RotatorTextsFor(Language language)
{
    switch (language) {
    case Language::English:
        return englishRotatorTexts();
    case Language::Czech:
        return czechRotatorTexts();
    default:
        return romanianRotatorTexts();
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
        // The arrow part appears only while a heading is asked for. That heading is then not
        // negative, so a single remainder is enough: 359.7 rounds to 360 and shows as 0°.
        if (reading.turning())
            text += QStringLiteral(" → %1°").arg(static_cast<int>(std::lround(reading.requested)) % 360);
        return text;
    }
    // Leaves the switch to look for the reason below; the other states have returned by then.
    case RotatorReading::Status::Lost:
        break;
    }
    QString why;
    switch (reading.fault) {
    case RigFault::NoConnection:
        why = texts.noConnection;
        break;
    case RigFault::NoAnswer:
        why = texts.noAnswer;
        break;
    case RigFault::BadAnswer:
        why = texts.badAnswer;
        break;
    case RigFault::BadSettings:
        why = texts.badSettings;
        break;
    // A fault that has no caption shows Hamlib's own error text, untranslated and possibly longer
    // than the captions.
    default:
        why = reading.error;
        break;
    }
    return QStringLiteral("Az: ") + why;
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
