#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>

class QWidget;

// Makes a widget that does not fill its whole rectangle (a line edit's rounded corners, a label's text)
// opaque to the repaint: it paints a copy of what its parents draw beneath it, taken once and again only
// when a parent's look changes, and its parents are no longer painted when only the widget changes. A key
// in an entry field then repaints the field, not the group boxes around it.
class OpaqueBackdrop : public QObject
{
public:
    // Owned by the widget; the widget keeps its look to the pixel.
    static void install(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit OpaqueBackdrop(QWidget* widget);
    void watchParents();
    void paintBackdrop();
    QPixmap takeBackdrop() const;

    QWidget* m_widget;
    QList<QPointer<QWidget>> m_parents; // from the widget's parent up to the first opaque one
    QPixmap m_backdrop;
};
