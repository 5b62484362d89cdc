#include "app/ui/OpaqueBackdrop.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

// A parent that fills its own background hides everything under it: the copy starts there.
bool paintsOwnBackground(const QWidget* w)
{
    return w->isWindow() || w->testAttribute(Qt::WA_OpaquePaintEvent)
           || (w->autoFillBackground() && w->palette().brush(w->backgroundRole()).isOpaque());
}

// What changes a parent's look under the widget, or where the widget lies on it.
bool changesLook(QEvent::Type type)
{
    switch (type) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ParentChange:
    case QEvent::ScreenChangeInternal:
        return true;
    default:
        return false;
    }
}

} // namespace

void OpaqueBackdrop::install(QWidget* widget)
{
    new OpaqueBackdrop(widget);
}

OpaqueBackdrop::OpaqueBackdrop(QWidget* widget) : QObject(widget), m_widget(widget)
{
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    widget->installEventFilter(this);
    watchParents();
}

void OpaqueBackdrop::watchParents()
{
    for (const QPointer<QWidget>& p : std::as_const(m_parents))
        if (p)
            p->removeEventFilter(this);
    m_parents.clear();
    for (QWidget* p = m_widget->parentWidget(); p; p = p->parentWidget()) {
        m_parents.append(p);
        p->installEventFilter(this);
        if (paintsOwnBackground(p))
            break;
    }
}

bool OpaqueBackdrop::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget && event->type() == QEvent::Paint) {
        paintBackdrop();
    } else if (changesLook(event->type())) {
        // A parent's title changes through no event; it lies above the fields, never under one.
        m_backdrop = QPixmap();
        if (watched == m_widget && event->type() == QEvent::ParentChange)
            watchParents();
    }
    return false;
}

void OpaqueBackdrop::paintBackdrop()
{
    const qreal ratio = m_widget->devicePixelRatioF();
    if (m_backdrop.isNull() || m_backdrop.size() != m_widget->size() * ratio
        || m_backdrop.devicePixelRatio() != ratio)
        m_backdrop = takeBackdrop();
    // Painted under the widget's own paint, which the event then reaches.
    QPainter painter(m_widget);
    painter.drawPixmap(0, 0, m_backdrop);
}

// The parents from the first opaque one down, each drawn without its children over the one above it:
// what the repaint would have drawn under the widget.
QPixmap OpaqueBackdrop::takeBackdrop() const
{
    const qreal ratio = m_widget->devicePixelRatioF();
    QPixmap pixmap(m_widget->size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    for (qsizetype i = m_parents.size() - 1; i >= 0; --i) {
        QWidget* parent = m_parents[i];
        if (!parent)
            continue;
        const QRect under(m_widget->mapTo(parent, QPoint(0, 0)), m_widget->size());
        const QWidget::RenderFlags flags =
            i == m_parents.size() - 1 ? QWidget::DrawWindowBackground : QWidget::RenderFlags();
        parent->render(&pixmap, QPoint(), QRegion(under), flags);
    }
    // The first parent fills its background, so the copy is opaque: kept without alpha, it is copied onto
    // the widget, not blended.
    QImage opaque = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    opaque.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(std::move(opaque));
}
