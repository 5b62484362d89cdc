#pragma once

#include <QDialog>

class Platform;
class QFrame;
class QLabel;

// The info box: product name, logo, author line, version date and a link to the author's web page.
// Its texts are the same in every interface language.
class TForm4 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm4(Platform& platform, QWidget* parent = nullptr);

    // Opens the author's web page in the desktop's browser; the box stays open.
    void Label3Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();

    Platform& m_platform;
    QFrame* m_panel = nullptr;
    QLabel* m_label21 = nullptr;
    QLabel* m_image1 = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label3 = nullptr;
};

// The "Info" menu item: shows a new info box modally and destroys it when it closes.
void ShowInfoBox(Platform& platform, QWidget* parent);
