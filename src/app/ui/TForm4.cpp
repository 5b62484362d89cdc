#include "app/ui/TForm4.h"

#include "log/ProgramInfo.h"
#include "platform/Platform.h"
#include "platform/ui/ScreenPlace.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include <algorithm>
#include <memory>

// The resources live in a static library; referencing their initialiser keeps them linked in.
static void InitProgramResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function stays outside the
    // unnamed one below.
    Q_INIT_RESOURCE(resources);
}

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, int pixelSize)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128)); // navy
    label->setPalette(palette);
    return label;
}

// The boxes were sized for shorter texts than ours: a text wider than its box is written a pixel smaller
// at a time until it fits, so it stays inside the box it was given, centred there.
void FitLabelText(QLabel* label, const QString& text, int panelWidth)
{
    Q_UNUSED(panelWidth);
    label->setText(text);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font = label->font();
    // The 2 is a margin: in a box 132 wide the text may measure at most 130. Shrinking stops at 8
    // pixels, so a text still too wide there is cut by the box. The size only goes down, even if a
    // shorter text is set later.
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(text) + 2 > label->width()) {
        font.setPixelSize(font.pixelSize() - 1);
        label->setFont(font);
    }
}

} // namespace

TForm4::TForm4(Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), m_platform(platform)
{
    InitProgramResources();
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(QStringLiteral("Info"));
    setFixedSize(200, 249);

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_panel->setGeometry(0, 0, 200, 249);

    m_label21 = MakeLabel(m_panel, "Label21", QRect(34, 15, 132, 24), 21);
    FitLabelText(m_label21, QStringLiteral("Vantrebisko"), m_panel->width());

    m_image1 = new QLabel(m_panel);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(50, 48, 100, 100);
    m_image1->setPixmap(QPixmap(QStringLiteral(":/logo.jpg")));

    m_label1 = MakeLabel(m_panel, "Label1", QRect(32, 159, 136, 18), 16);
    FitLabelText(m_label1, kAuthorLine, m_panel->width());

    m_label2 = MakeLabel(m_panel, "Label2", QRect(70, 190, 68, 16), 13);

    m_label3 = MakeLabel(m_panel, "Label3", QRect(19, 215, 163, 16), 13);
    QFont linkFont = m_label3->font();
    linkFont.setUnderline(true);
    m_label3->setFont(linkFont);
    m_label3->setCursor(Qt::PointingHandCursor);
    FitLabelText(m_label3, kAuthorWebPage, m_panel->width());
    m_label3->installEventFilter(this);

    CentreOnPrimaryScreen(*this);

    FormCreate();
}

void TForm4::FormCreate()
{
    FitLabelText(m_label2, kVersionDate, m_panel->width());
}

void TForm4::Label3Click()
{
    m_platform.openDocument(kAuthorWebPage);
}

bool TForm4::eventFilter(QObject* watched, QEvent* event)
{
    // A label has no click signal: a left-button release inside it counts as a click.
    if (watched == m_label3 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The label keeps receiving the mouse after a press on it, so a release dragged outside
        // still arrives here; the rectangle test drops it.
        if (mouse->button() == Qt::LeftButton && m_label3->rect().contains(mouse->position().toPoint())) {
            Label3Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowInfoBox(Platform& platform, QWidget* parent)
{
    const auto box = std::make_unique<TForm4>(platform, parent);
    box->exec();
}
