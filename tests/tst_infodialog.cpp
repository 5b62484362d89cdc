/*
 * Checks the info window: its fixed layout, label texts and fonts, picture, link, and the modal
 * run through ShowInfoBox. The fake platform records the pages the link asks to open, so a click
 * is verified without starting a browser. Font substitutions are installed once before the other
 * tests, because the label test measures text in Arial and the last test reads the substitution
 * table. Child widgets are looked up by object name, so renaming one in the window breaks the
 * tests that use it.
 */
#include "FakePlatform.h"
#include "log/ProgramInfo.h"
#include "app/ui/Fonts.h"
#include "app/ui/TForm4.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestInfoDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowLook();
    void labels_data();
    void labels();
    void logoIsOurs();
    void linkLooksLikeALink();
    void clickOnLinkOpensPageAndStaysOpen();
    void clickElsewhereOpensNothing();
    void showInfoBoxRunsModallyAndDestroysBox();
    void fontSubstitutions_data();
    void fontSubstitutions();
};

void TestInfoDialog::initTestCase()
{
    InstallFontSubstitutions();
}

void TestInfoDialog::windowLook()
{
    FakePlatform platform;
    TForm4 box(platform);
    QCOMPARE(box.objectName(), u"TForm4"_s);
    QCOMPARE(box.windowTitle(), u"Info"_s);
    // The flags carry window hints next to the type, so the type is masked out first. The bits of
    // Qt::Tool include those of Qt::Dialog, which is why the whole value is compared instead of
    // testing single bits.
    QVERIFY((box.windowFlags() & Qt::WindowType_Mask) == Qt::Tool);
    QCOMPARE(box.size(), QSize(200, 249));
    // Equal minimum and maximum sizes are what keep the operator from resizing the window.
    QCOMPARE(box.minimumSize(), QSize(200, 249));
    QCOMPARE(box.maximumSize(), QSize(200, 249));

    const auto* panel = box.findChild<QFrame*>(u"Panel1"_s);
    QVERIFY(panel);
    QCOMPARE(panel->geometry(), QRect(0, 0, 200, 249));
    QCOMPARE(panel->frameShadow(), QFrame::Sunken);
    QCOMPARE(panel->frameShape(), QFrame::Panel);
}

void TestInfoDialog::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("Label21") << u"Label21"_s << QRect(34, 15, 132, 24) << u"Vantrebisko"_s << 21;
    // The author line and web page come from the program's constants, so a change there is
    // followed here. The other two texts are spelled out and have to be changed together with the
    // window.
    QTest::newRow("Label1") << u"Label1"_s << QRect(32, 159, 136, 18) << kAuthorLine << 16;
    QTest::newRow("Label2") << u"Label2"_s << QRect(70, 190, 68, 16) << u"09.04.2026"_s << 13;
    QTest::newRow("Label3") << u"Label3"_s << QRect(19, 215, 163, 16) << kAuthorWebPage << 13;
}

void TestInfoDialog::labels()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    FakePlatform platform;
    TForm4 box(platform);
    const auto* label = box.findChild<QLabel*>(name);
    QVERIFY(label);
    // Every text stays in the box it was given; one too long for it is written smaller.
    QCOMPARE(label->geometry(), geometry);
    // Two pixels of slack are required: in Label2, 68 wide, the text may take up to 66.
    QVERIFY(QFontMetrics(label->font()).horizontalAdvance(text) + 2 <= geometry.width());
    // The width of a text depends on the font the machine really has, so the test measures the
    // text at its given size and derives the expected outcome. If 13 pixels fit the box, 13 must
    // be kept; if not, a smaller size is required.
    QFont given(u"Arial"_s);
    given.setPixelSize(pixelSize);
    if (QFontMetrics(given).horizontalAdvance(text) + 2 <= geometry.width())
        QCOMPARE(label->font().pixelSize(), pixelSize);
    else
        QVERIFY(label->font().pixelSize() < pixelSize);
    QCOMPARE(label->text(), text);
    // family() returns the name asked for, not the substitute used for drawing, so this holds on a
    // machine without Arial.
    QCOMPARE(label->font().family(), u"Arial"_s);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 128));
}

void TestInfoDialog::logoIsOurs()
{
    FakePlatform platform;
    TForm4 box(platform);
    const auto* image = box.findChild<QLabel*>(u"Image1"_s);
    QVERIFY(image);
    QCOMPARE(image->geometry(), QRect(50, 48, 100, 100));
    // The pixmap is as large as its label, so it is shown without cropping or margins.
    QCOMPARE(image->pixmap().size(), QSize(100, 100));
}

void TestInfoDialog::linkLooksLikeALink()
{
    FakePlatform platform;
    TForm4 box(platform);
    const auto* link = box.findChild<QLabel*>(u"Label3"_s);
    QVERIFY(link);
    QVERIFY(link->font().underline());
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    // A second label is checked to show that the underline belongs to the link and is not set for
    // the whole window.
    QVERIFY(!box.findChild<QLabel*>(u"Label2"_s)->font().underline());
}

void TestInfoDialog::clickOnLinkOpensPageAndStaysOpen()
{
    FakePlatform platform;
    TForm4 box(platform);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto* link = box.findChild<QLabel*>(u"Label3"_s);
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(platform.openedDocuments, QStringList{kAuthorWebPage});
    QVERIFY(box.isVisible());
    // accept() would set the result to 1, so together with the visibility check this shows that
    // the click did not end the dialog.
    QCOMPARE(box.result(), 0);

    // The same page on every click.
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(platform.openedDocuments, (QStringList{kAuthorWebPage, kAuthorWebPage}));
}

void TestInfoDialog::clickElsewhereOpensNothing()
{
    FakePlatform platform;
    TForm4 box(platform);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::mouseClick(box.findChild<QLabel*>(u"Label1"_s), Qt::LeftButton);
    QTest::mouseClick(box.findChild<QLabel*>(u"Image1"_s), Qt::LeftButton);
    // The right button on the link itself must do nothing either; the left one alone opens the
    // page.
    QTest::mouseClick(box.findChild<QLabel*>(u"Label3"_s), Qt::RightButton);
    QVERIFY(platform.openedDocuments.isEmpty());
}

void TestInfoDialog::showInfoBoxRunsModallyAndDestroysBox()
{
    FakePlatform platform;
    QWidget mainWindow;
    QPointer<TForm4> seen;
    bool wasModal = false;
    // ShowInfoBox blocks in its own event loop. The timer is set beforehand and fires inside that
    // loop, the only moment when the box can be examined and closed.
    QTimer::singleShot(0, this, [&] {
        seen = qobject_cast<TForm4*>(QApplication::activeModalWidget());
        if (!seen)
            return;
        wasModal = seen->isModal();
        // A click on the link leaves the box open; Esc closes it.
        QTest::mouseClick(seen->findChild<QLabel*>(u"Label3"_s), Qt::LeftButton);
        QVERIFY(seen->isVisible());
        // This ends the modal loop; without it ShowInfoBox would not return and the test would
        // hang.
        QTest::keyClick(seen, Qt::Key_Escape);
    });
    ShowInfoBox(platform, &mainWindow);
    QVERIFY(wasModal);
    // A QPointer turns null when its object is deleted, so this proves that the box was destroyed
    // and not merely hidden under the main window.
    QVERIFY(seen.isNull());
    QVERIFY(mainWindow.findChildren<TForm4*>().isEmpty());
    QCOMPARE(platform.openedDocuments, QStringList{kAuthorWebPage});
}

void TestInfoDialog::fontSubstitutions_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("installed");
    QTest::newRow("Calibri") << u"Calibri"_s << u"Carlito"_s;
    QTest::newRow("Arial") << u"Arial"_s << u"Liberation Sans"_s;
    QTest::newRow("Courier New") << u"Courier New"_s << u"Liberation Mono"_s;
    QTest::newRow("Microsoft Sans Serif") << u"Microsoft Sans Serif"_s << u"Liberation Sans"_s;
    QTest::newRow("Consolas") << u"Consolas"_s << u"Inconsolata"_s;
    QTest::newRow("Candara") << u"Candara"_s << u"Carlito"_s;
}

// Only Qt's substitution table is read, so the fonts themselves need not be installed for this to
// pass.
void TestInfoDialog::fontSubstitutions()
{
    QFETCH(QString, face);
    QFETCH(QString, installed);
    // Qt keeps the substitutes in lower case.
    QVERIFY(QFont::substitutes(face).contains(installed, Qt::CaseInsensitive));
}

QTEST_MAIN(TestInfoDialog)
#include "tst_infodialog.moc"
