#pragma once

#include <QWidget>

class PassingNote;
class StripPiece;

// The strip under the date, time, band and mode groups, in two lines with a fixed place for each piece: the
// radio's reading and the antenna's azimuth side by side, the passing messages (WSJT-X, find) under them. No
// text moves or covers another piece: each is cut with "…" to its place, its whole text in the tool tip.
class StatusStrip : public QWidget
{
    Q_OBJECT
public:
    explicit StatusStrip(QWidget* parent);

    StripPiece* radio() const { return m_radio; }     // "RigState"
    StripPiece* antenna() const { return m_antenna; } // "RotatorState"
    PassingNote* note() const { return m_note; }      // "StripNote"

private:
    StripPiece* m_radio = nullptr;
    StripPiece* m_antenna = nullptr;
    PassingNote* m_note = nullptr;
};
