#include "VLScreenU.h"

#include "SectionPainter.h"
#include "TextFit.h"
#include "VLBGEditScr.h"
#include "VLMForm.h"

#include "platform/data/textlines.h"
#include "platform/ui/graphics.h"
#include "platform/ui/image.h"
#include "platform/ui/mediaplayer.h"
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
    ensureFrame();

    WindowsMediaPlayer1 = new plat::MediaPlayer(this);
    plat::nameControl(WindowsMediaPlayer1, QStringLiteral("WindowsMediaPlayer1"));
    dock(WindowsMediaPlayer1, plat::Align::Client);
    WindowsMediaPlayer1->hide();

    OnActivate = [this] { FormActivate(); };
    m_preparing.setMaxThreadCount(1);
}

TDisplayScreen::~TDisplayScreen() = default;

void TDisplayScreen::FormActivate()
{
    const QList<QRect> monitors = plat::Screens::monitors();
    if (monitors.size() >= 2 && geometry() != monitors.at(1))
        setGeometry(monitors.at(1));
}

void TDisplayScreen::showOnTop()
{
    // An already visible window is neither raised nor activated by show() alone.
    show();
    raise();
    activateWindow();
    // Without a window manager the activation may never come back as an event.
    FormActivate();
}

void TDisplayScreen::HideMediaPlayer()
{
    WindowsMediaPlayer1->hide();
}

void TDisplayScreen::TextToScreen(const QString &aText, const QString &aCW, int aSZ)
{
    FLongestLine.clear();
    FLinesCount = 0;
    const QString working = plat::TextLines::withEndLine(aText);
    const TextFit::SectionLines lines = TextFit::analyse(working);
    FLongestLine = lines.longestLine;
    FLinesCount = lines.linesCount;
    DrawTextBlock(working, aCW, aSZ);
}

// A text without any non-empty line draws the background and the copyright line only; the
// searches stop at the smallest em size, so no line is ever drawn with an em of zero or less.
void TDisplayScreen::DrawTextBlock(const QString &Text, const QString &aCW, int aSZ)
{
    TextFit::SectionLines lines = TextFit::analyse(Text);
    lines.longestLine = FLongestLine;
    lines.linesCount = FLinesCount;
    ensureFrame();
    const TextFit::Fit fit = TSectionPainter::fit(lines, m_frame.size());
    TSectionPainter::drawSection(m_frame, MainForm->Image2->picture(), lines, fit, aCW, aSZ);
    update();
}

void TDisplayScreen::ImageToScreen()
{
    drawStretched(MainForm->Image2->picture());
}

void TDisplayScreen::BlackScreen()
{
    drawStretched(BackgroundEdit->Image1->picture());
}

void TDisplayScreen::prepareBackground()
{
    ensureFrame();
    // Decoded here: a picture not decoded yet is not to be shared between threads.
    const QImage picture = MainForm->Image2->picture();
    const QSize size = m_frame.size();
    const QImage::Format format = m_frame.format();
    if (!plat::Graphics::imagePrepared(picture, size, format))
        m_preparing.start([picture, size, format] { plat::Graphics::prepareImage(picture, size, format); });
}

// An empty picture draws nothing: the window keeps what it shows.
void TDisplayScreen::drawStretched(const QImage &picture)
{
    ensureFrame();
    TSectionPainter::drawPicture(m_frame, picture);
    update();
}

void TDisplayScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The frame holds device pixels: drawn over the logical rectangle, one to one.
    painter.drawImage(QRectF(rect()), m_frame);
}

void TDisplayScreen::resizeEvent(QResizeEvent *event)
{
    plat::Form::resizeEvent(event);
    ensureFrame();
}

// The picture follows the window's size in device pixels, so text is fitted and drawn at the
// screen's full resolution. A new size starts black: the old picture would not fit it.
void TDisplayScreen::ensureFrame()
{
    const QSize device = (QSizeF(size()) * devicePixelRatioF()).toSize();
    if (m_frame.size() != device) {
        m_frame = QImage(device, QImage::Format_RGB32);
        m_frame.fill(Qt::black);
    }
}
