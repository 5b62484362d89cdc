#pragma once

#include <QLabel>

// One piece of a status strip: a label that keeps the place it is given, whatever its text. The text is drawn
// whole when it fits (a pixel or two smaller, when the piece allows it and that makes it fit), else cut at
// the end with "…", and the tool tip then holds the whole text (before the piece's own tool tip, when it has
// one). text() is always the whole text; the piece never asks a layout for more room than an ellipsis.
class StripPiece : public QLabel
{
    Q_OBJECT
public:
    explicit StripPiece(QWidget* parent = nullptr);

    // The smallest pixel size the text may be drawn at to fit whole; 0 (the default): only the font's own.
    void setSmallestPixels(int pixels);
    // The font the text is drawn in now, and the text as drawn: whole, or cut with "…" to the piece's width.
    QFont shownFont() const;
    QString shownText() const;
    bool elided() const { return shownText() != text(); }
    // The tool tip hovering shows: the whole text when it is cut, with the piece's own tool tip after it.
    QString shownToolTip() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    int m_smallestPixels = 0;
};
