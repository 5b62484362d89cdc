#pragma once

#include <QList>
#include <QString>

// Where a CW message is keyed: by cwdaemon over UDP, by the radio's own keyer through Hamlib, or nowhere.
enum class KeyerOutput
{
    CwDaemon,
    Radio,
    None
};

// One function key: its caption on the strip, the CW (and DIGI) text, and for SSB and FM the sound file
// played (relative to the program folder, or absolute).
struct KeyerMessage
{
    int functionKey = 1; // F1..F12
    QString cw;
    QString caption;
    QString soundFile;
    bool operator==(const KeyerMessage&) const = default;
};

// The keyer's settings, kept in "keyer.ini" beside the program:
//   [Keyer]  Output=cwdaemon|radio|none  Host=<cwdaemon's host>  Port=<its UDP port>  Speed=<wpm>
//            PttDelay=<ms cwdaemon keys PTT before the first mark>
//            AutoCq=<seconds between two calls>  F1=<CW text>  F1Caption=<caption>  F1Sound=<file> ... per key
// A missing file or key gives the defaults below; a value out of range gives its default.
struct KeyerSettings
{
    KeyerOutput output = KeyerOutput::CwDaemon;
    QString host = QStringLiteral("127.0.0.1");
    int port = 6789;
    int speed = 25;     // wpm, 4..60 as cwdaemon takes it
    int pttDelayMs = 0; // cwdaemon's PTT lead, 0..50 ms; 0: PTT left alone
    int autoCqSeconds = 5;
    QList<KeyerMessage> messages = defaultMessages();

    bool operator==(const KeyerSettings&) const = default;

    // The keys in the order of the strip, with the texts an operator expects.
    static QList<KeyerMessage> defaultMessages();
    // The message of a function key, or null when the key carries none.
    const KeyerMessage* message(int functionKey) const;

    static KeyerSettings load(const QString& path);
    // All keys in one rewrite; throws OperationError when the file cannot be written.
    void save(const QString& path) const;

    static constexpr int kMinSpeed = 4;
    static constexpr int kMaxSpeed = 60;
};

inline constexpr const char* kKeyerSettingsFile = "keyer.ini";

QString KeyerOutputName(KeyerOutput output); // "cwdaemon", "radio", "none"
