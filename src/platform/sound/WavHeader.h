#pragma once

#include <QByteArray>
#include <QtEndian>

// The 44-byte header of a PCM WAV file with 16-bit samples: what the voice keyer records and plays.
inline QByteArray PcmWavHeader(quint16 channels, quint32 sampleRate, quint32 dataBytes)
{
    auto u32 = [](quint32 v) {
        QByteArray b(4, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    auto u16 = [](quint16 v) {
        QByteArray b(2, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    return "RIFF" + u32(36 + dataBytes) + "WAVEfmt " + u32(16) + u16(1) + u16(channels) + u32(sampleRate) +
           u32(sampleRate * channels * 2) + u16(static_cast<quint16>(channels * 2)) + u16(16) + "data" + u32(dataBytes);
}
