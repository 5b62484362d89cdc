#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// The application-wide keyboard hook (ApplicationEvents1Message): sees every key press of every window
// before it is dispatched.
class ApplicationKeyHook : public QObject
{
public:
    ApplicationKeyHook(std::function<bool(QObject*, QKeyEvent*)> hook, QObject* parent)
        : QObject(parent), m_hook(std::move(hook))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // One key press reaches the filter once per widget it propagates to; act on the first only.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (key == m_last && widget && m_lastWidget && widget != m_lastWidget && widget->isAncestorOf(m_lastWidget))
            return false;
        m_last = key;
        m_lastWidget = widget;
        return m_hook(watched, key);
    }

private:
    std::function<bool(QObject*, QKeyEvent*)> m_hook;
    QKeyEvent* m_last = nullptr;
    QPointer<QWidget> m_lastWidget;
};
