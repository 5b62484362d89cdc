// The program's style reads the menu bar's extension arrow only when it is drawn, and then draws the base
// style's own arrow.
#include "platform/ui/DeferredIconStyle.h"

#include <QApplication>
#include <QMenuBar>
#include <QStyleFactory>
#include <QToolButton>
#include <QtTest>

namespace {

// The base style, counting the extension arrows asked of it.
class CountingStyle : public QProxyStyle
{
public:
    explicit CountingStyle(int& asked) : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_asked(asked)
    {
    }
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
            ++m_asked;
        return QProxyStyle::standardIcon(icon, option, widget);
    }

private:
    int& m_asked;
};

QImage imageOf(const QIcon& icon)
{
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestDeferredIconStyle : public QObject
{
    Q_OBJECT

private slots:
    void menuBarReadsItsArrowOnlyWhenDrawn_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("menu bar") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("vertical tool bar") << int(QStyle::SP_ToolBarVerticalExtensionButton);
    }
    void menuBarReadsItsArrowOnlyWhenDrawn()
    {
        QFETCH(int, which);
        int asked = 0;
        QApplication::setStyle(new DeferredIconStyle(new CountingStyle(asked)));
        QMenuBar bar;
        bar.addMenu(QStringLiteral("Log"));
        bar.adjustSize();
        QCOMPARE(asked, 0);
        auto* extension = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(extension);
        QVERIFY(!extension->icon().isNull());
        const auto sp = QStyle::StandardPixmap(which);
        const QIcon deferred = QApplication::style()->standardIcon(sp);
        QCOMPARE(asked, 0);
        const QImage drawn = imageOf(deferred);
        QCOMPARE(asked, 1);
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QCOMPARE(drawn, imageOf(fusion->standardIcon(sp)));
        // The menu bar's own arrow, read when drawn.
        const QImage menuBarArrow = imageOf(fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton));
        QCOMPARE(imageOf(extension->icon()), menuBarArrow);
        QCOMPARE(asked, 2);
        imageOf(deferred);
        QCOMPARE(asked, 2); // each read once
    }

    // Every other icon is the base style's, asked at once.
    void otherIconsAreTheBaseStyles()
    {
        int asked = 0;
        DeferredIconStyle style(new CountingStyle(asked));
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QCOMPARE(imageOf(style.standardIcon(QStyle::SP_MessageBoxWarning)),
                 imageOf(fusion->standardIcon(QStyle::SP_MessageBoxWarning)));
        QCOMPARE(asked, 0);
    }
};

QTEST_MAIN(TestDeferredIconStyle)
#include "tst_deferrediconstyle.moc"
