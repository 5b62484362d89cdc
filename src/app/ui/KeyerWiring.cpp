#include "app/ui/KeyerWiring.h"

#include "app/ui/TForm1.h"
#include "keyer/ui/KeyerControl.h"
#include "keyer/ui/KeyerStrip.h"
#include "rig/ui/RigControl.h"
#include "storage/ContestSettings.h"
#include "storage/IniStore.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>

namespace {
const QString kControlName = QStringLiteral("KeyerControl");

KeyerControl* keyerOf(TForm1& w)
{
    return w.findChild<KeyerControl*>(kControlName, Qt::FindDirectChildrenOnly);
}
} // namespace

KeyerControl* AttachKeyer(TForm1& w)
{
    if (KeyerControl* existing = keyerOf(w))
        return existing;
    // A row of its own under the window's fixed panel: the window grows by it, the panel stays as designed.
    QStatusBar* bar = w.statusBar();
    bar->setSizeGripEnabled(false);
    auto* strip = new KeyerStrip(bar);
    bar->addWidget(strip, 1);

    KeyerControl::Parts parts;
    parts.programFolder = w.programFolder();
    parts.strip = strip;
    parts.rig = &w.rigControl().client();
    parts.context.fields = [win = &w] {
        MessageFields f;
        if (IniStore* s = win->settings()) {
            f.myCall = ownCall(*s);
            f.myLocator = ownLocator(*s);
        }
        f.call = win->ui().call->text().trimmed();
        f.rst = win->ui().rstsend->text().trimmed();
        f.nr = win->ui().nrsend->text().trimmed();
        f.locator = win->ui().LOC->text().trimmed();
        return f;
    };
    parts.context.mode = [win = &w] { return win->ui().modes->currentText(); };
    auto* keyer = new KeyerControl(std::move(parts), &w);
    keyer->setObjectName(kControlName);
    QObject::connect(w.ui().modes, &QComboBox::currentIndexChanged, keyer, &KeyerControl::refresh);

    auto* item = new QAction(keyer->texts().menuItem, &w);
    item->setObjectName(QStringLiteral("Keyer1"));
    w.ui().Log1->insertAction(w.ui().Log1->findChild<QAction*>(QStringLiteral("RigSeparator")), item);
    QObject::connect(item, &QAction::triggered, keyer,
                     [win = &w, keyer] { win->guarded([win, keyer] { keyer->showSettings(win); }); });
    keyer->start();
    return keyer;
}

bool KeyerKeyPressed(TForm1& w, QWidget* focus, QKeyEvent* key)
{
    KeyerControl* keyer = keyerOf(w);
    return keyer && keyer->handleKey(focus, key);
}

void KeyerLanguage(TForm1& w, Language language)
{
    KeyerControl* keyer = keyerOf(w);
    if (!keyer)
        return;
    keyer->setLanguage(language);
    if (auto* item = w.findChild<QAction*>(QStringLiteral("Keyer1")))
        item->setText(keyer->texts().menuItem);
}
