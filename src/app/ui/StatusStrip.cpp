#include "app/ui/StatusStrip.h"

#include "app/ui/WindowLook.h"
#include "platform/ui/PassingNote.h"

using namespace WindowLook;

namespace {
// The strip's room in the window, and the places in it: line one holds the readings, line two the messages.
const QRect kStripPlace(10, 141, 390, 29);
const QRect kRadioPlace(0, 0, 262, 15);
const QRect kAntennaPlace(268, 0, 122, 15);
const QRect kNotePlace(0, 15, 390, 14);
} // namespace

StatusStrip::StatusStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RigStrip"));
    setGeometry(kStripPlace);
    auto place = [this](StripPiece* piece, const QString& name, const QRect& where, int pixels, bool bold) {
        piece->setObjectName(name);
        piece->setGeometry(where);
        piece->setFont(pixelFont(QStringLiteral("Microsoft Sans Serif"), pixels, bold));
        piece->setSmallestPixels(pixels - 2); // still read at a glance
    };
    m_radio = new StripPiece(this);
    place(m_radio, QStringLiteral("RigState"), kRadioPlace, 13, true);
    m_antenna = new StripPiece(this);
    place(m_antenna, QStringLiteral("RotatorState"), kAntennaPlace, 13, true);
    m_note = new PassingNote(this);
    place(m_note, QStringLiteral("StripNote"), kNotePlace, 12, false);
}
