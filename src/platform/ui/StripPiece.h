#pragma once

#include <QLabel>

// One piece of a status strip: a label that keeps the place it is given, whatever its text. The text is drawn
// whole when it fits, else cut at the end with "…", and the tool tip then holds the whole text (before the
// piece's own tool tip, when it has one). text() is always the whole text; the piece never asks a layout for
// more room than an ellipsis.
class StripPiece : public QLabel
{
    Q_OBJECT
public:
    explicit StripPiece(QWidget* parent = nullptr);

    // The text as drawn now: whole, or cut with "…" to the piece's width.
    QString shownText() const;
    bool elided() const { return shownText() != text(); }
    // The tool tip hovering shows: the whole text when it is cut, with the piece's own tool tip after it.
    QString shownToolTip() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};
