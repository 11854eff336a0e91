#include "VLScreenU.h"

#include "VLBGEditScr.h"
#include "VLMForm.h"

#include "platform/ui/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/screens.h"

#include <QPainter>

TDisplayScreen *DisplayScreen = nullptr;

TDisplayScreen::TDisplayScreen(QWidget *parent)
    : plat::Form(parent)
{
    plat::nameControl(this, QStringLiteral("DisplayScreen"), QStringLiteral("DisplayScreen"));
    setCaption(QStringLiteral("DisplayScreen"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(0, 0, 632, 383);
    m_frame = QImage(size(), QImage::Format_RGB32);
    m_frame.fill(Qt::black);

    WindowsMediaPlayer1 = new plat::Panel(this);
    plat::nameControl(WindowsMediaPlayer1, QStringLiteral("WindowsMediaPlayer1"));
    dock(WindowsMediaPlayer1, plat::Align::Client);
    WindowsMediaPlayer1->hide();

    OnActivate = [this] { FormActivate(); };
}

TDisplayScreen::~TDisplayScreen() = default;

void TDisplayScreen::FormActivate()
{
    const QList<QRect> monitors = plat::Screens::monitors();
    if (monitors.size() >= 2 && geometry() != monitors.at(1))
        setGeometry(monitors.at(1));
}

void TDisplayScreen::HideMediaPlayer()
{
    WindowsMediaPlayer1->hide();
}

void TDisplayScreen::ImageToScreen()
{
    drawStretched(MainForm->Image2->picture());
}

void TDisplayScreen::BlackScreen()
{
    drawStretched(BackgroundEdit->Image1->picture());
}

void TDisplayScreen::drawStretched(const QImage &picture)
{
    QPainter painter(&m_frame);
    if (picture.isNull())
        m_frame.fill(Qt::black);
    else
        painter.drawImage(m_frame.rect(), picture);
    update();
}

void TDisplayScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_frame);
}

void TDisplayScreen::resizeEvent(QResizeEvent *event)
{
    plat::Form::resizeEvent(event);
    if (m_frame.size() != size()) {
        QImage larger(size(), QImage::Format_RGB32);
        larger.fill(Qt::black);
        QPainter(&larger).drawImage(0, 0, m_frame);
        m_frame = larger;
    }
}
