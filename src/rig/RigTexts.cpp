/*
 * Supplies the rig control's captions in one of three languages and turns a rig reading into a
 * short line of text. A caller fetches one filled RigTexts for its language and hands it in with
 * each reading, so the formatting functions keep no state and need not know the language. The
 * state text is chosen by status first and, for a lost rig, by fault. The tables are filled by
 * position, so they must follow the field order of RigTexts.
 */
#include "rig/RigTexts.h"

namespace {

// The English texts.
RigTexts englishRigTexts()
{
    // The strings fill the fields of RigTexts by position. All are QString, so two swapped lines
    // still compile and show the wrong captions, and a line left out moves the later ones up and
    // leaves chooseModel empty. A new field needs its string at the same place in all three
    // tables.
    return {QStringLiteral("Radio (Hamlib)"),
            QStringLiteral("Rig"),
            QStringLiteral("No rig"),
            QStringLiteral("connecting…"),
            QStringLiteral("slow"),
            QStringLiteral("retrying"),
            QStringLiteral("no connection"),
            QStringLiteral("no answer"),
            QStringLiteral("garbled answer"),
            QStringLiteral("wrong settings"),
            QStringLiteral("Radio connection (Hamlib)"),
            QStringLiteral("Search"),
            QStringLiteral("No."),
            QStringLiteral("Manufacturer"),
            QStringLiteral("Model"),
            QStringLiteral("(no rig)"),
            QStringLiteral("Device"),
            QStringLiteral("/dev/ttyUSB0, or host:port of rigctld (model 2)"),
            QStringLiteral("Speed"),
            QStringLiteral("model's own"),
            QStringLiteral("The mode box follows the radio"),
            QStringLiteral("TEST"),
            QStringLiteral("Testing…"),
            QStringLiteral("OK"),
            QStringLiteral("CANCEL"),
            QStringLiteral("Choose a model first.")};
}

// The Czech texts.
RigTexts czechRigTexts()
{
    return {QStringLiteral("Transceiver (Hamlib)"),
            QStringLiteral("TRX"),
            QStringLiteral("Bez TRX"),
            QStringLiteral("připojuji…"),
            QStringLiteral("odpovídá pomalu"),
            QStringLiteral("zkouším znovu"),
            QStringLiteral("bez spojení"),
            QStringLiteral("neodpovídá"),
            QStringLiteral("chybná odpověď"),
            QStringLiteral("chybné nastavení"),
            QStringLiteral("Připojení transceiveru (Hamlib)"),
            QStringLiteral("Hledat"),
            QStringLiteral("Č."),
            QStringLiteral("Výrobce"),
            QStringLiteral("Model"),
            QStringLiteral("(bez TRX)"),
            QStringLiteral("Zařízení"),
            QStringLiteral("/dev/ttyUSB0, nebo host:port rigctld (model 2)"),
            QStringLiteral("Rychlost"),
            QStringLiteral("podle modelu"),
            QStringLiteral("Druh provozu sleduje transceiver"),
            QStringLiteral("TEST"),
            QStringLiteral("Zkouším…"),
            QStringLiteral("OK"),
            QStringLiteral("ZRUŠIT"),
            QStringLiteral("Nejprve vyberte model.")};
}

// The Romanian texts, also for a language not set.
RigTexts romanianRigTexts()
{
    return {QStringLiteral("Statie radio (Hamlib)"),
            QStringLiteral("Statie"),
            QStringLiteral("Fara statie"),
            QStringLiteral("conectare…"),
            QStringLiteral("raspunde greu"),
            QStringLiteral("reincerc"),
            QStringLiteral("fara legatura"),
            QStringLiteral("nu raspunde"),
            QStringLiteral("raspuns eronat"),
            QStringLiteral("setari gresite"),
            QStringLiteral("Legatura cu statia radio (Hamlib)"),
            QStringLiteral("Cauta"),
            QStringLiteral("Nr."),
            QStringLiteral("Producator"),
            QStringLiteral("Model"),
            QStringLiteral("(fara statie)"),
            QStringLiteral("Port"),
            QStringLiteral("/dev/ttyUSB0, sau host:port al rigctld (model 2)"),
            QStringLiteral("Viteza"),
            QStringLiteral("a modelului"),
            QStringLiteral("Modul urmeaza statia"),
            QStringLiteral("TEST"),
            QStringLiteral("Testez…"),
            QStringLiteral("OK"),
            QStringLiteral("RENUNT"),
            QStringLiteral("Alegeti intai un model.")};
}

} // namespace

// Language::None takes the default branch, and so would a language added without a table of its
// own. The texts are returned by value: after a change of language the caller has to fetch them
// again.
RigTexts RigTextsFor(Language language)
{
    switch (language) {
    case Language::English:
        return englishRigTexts();
    case Language::Czech:
        return czechRigTexts();
    default:
        return romanianRigTexts();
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
    // Only Lost leaves this switch; the other states return their finished text, so the code below
    // deals with a lost rig alone.
    switch (reading.status) {
    case RigReading::Status::Off:
        return {};
    case RigReading::Status::Connecting:
        return texts.rig + QStringLiteral(": ") + texts.connecting;
    case RigReading::Status::Connected:
        return texts.rig + QStringLiteral(": ") + RigFrequencyText(reading);
    // A slow rig still shows its last frequency and mode, with the warning after them.
    case RigReading::Status::Slow:
        return texts.rig + QStringLiteral(": ") + RigFrequencyText(reading) + QStringLiteral(", ") + texts.slow;
    case RigReading::Status::Lost:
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
    // A fault without a caption of its own shows the reading's error text, which is not
    // translated.
    default:
        why = reading.error;
        break;
    }
    return texts.noRig + QStringLiteral(": ") + why + QStringLiteral(", ") + texts.retrying;
}
