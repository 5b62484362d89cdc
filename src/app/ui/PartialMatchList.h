#pragma once

#include "app/CallCompletion.h"

#include <QListWidget>
#include <functional>

// The read-only list of partial matches under the callsign field: a part of the field's window (it moves with
// it and never lies over another window), which never takes the focus, so typing goes on in the field. Worked
// stations are grey and struck through. Down and Up move a highlight through the rows.
class PartialMatchList : public QListWidget
{
    Q_OBJECT
public:
    explicit PartialMatchList(QWidget* parent);

    // Fills the list (hidden when empty) and places it under `field`, below whatever it must keep clear of.
    // countLine: a last row saying how many there are in all (none when empty).
    void showMatches(const QList<PartialMatch>& matches, QWidget& field, const QString& countLine = QString());
    const QList<PartialMatch>& matches() const { return m_matches; }
    // The widgets of the window the list must never cover (asked at each placing; hidden ones are passed over).
    void setKeepClear(std::function<QList<QWidget*>()> widgets) { m_keepClear = std::move(widgets); }

    // The highlighted match (-1: none, the typing is the field's own).
    int highlighted() const { return m_highlighted; }
    // Moves the highlight by `step` rows, within the matches; moving up from the first takes it away.
    void moveHighlight(int step);

signals:
    void matchTaken(const QString& call);

protected:
    void changeEvent(QEvent* event) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

private:
    void fillRows(const QString& countLine, int& widest);
    void place(QWidget& field, int width, int height);
    void showHighlight();

    QList<PartialMatch> m_matches;
    std::function<QList<QWidget*>()> m_keepClear;
    int m_highlighted = -1;
    int m_rowHeight = -1; // asked of the style again after a change of font or style
    int m_textMargin = 0;
};
