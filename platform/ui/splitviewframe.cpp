/*
 * Builds a form's coloured top bar with a menu picture, plus a docked side bar holding category
 * buttons, and wires them so that the picture toggles the side bar. The bar's opening and opened
 * callbacks show the captions at the opened width. Its closed callback hides the captions and, for
 * the compact style, narrows the buttons to the compact width. An event filter on the side bar
 * keeps the buttons' height equal to the bar's height plus the hidden header strip. The frame is a
 * QObject child of the form.
 */
#include "splitviewframe.h"

#include "categorybuttons.h"
#include "form.h"
#include "image.h"
#include "panel.h"
#include "splitview.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace plat {

SplitViewFrame::SplitViewFrame(Form &form, const SplitViewFrameSettings &settings)
    : QObject(&form)
{
    Panel1 = new Panel(&form);
    nameControl(Panel1, QStringLiteral("Panel1"));
    Panel1->resize(form.width(), settings.topBarHeight);
    Panel1->setColor(QGuiApplication::palette().color(QPalette::Highlight));
    form.dock(Panel1, Align::Top);

    imgMenu = new Image(Panel1);
    nameControl(imgMenu, QStringLiteral("imgMenu"));
    imgMenu->setPicture(QImage(QStringLiteral(":/images/menu.png")));
    imgMenu->setCursor(Qt::PointingHandCursor);
    Panel1->place(imgMenu, QRect(22, 3, 32, 32));
    imgMenu->OnClick = [this] { imgMenuClick(); };

    SV = new SplitView(&form);
    nameControl(SV, QStringLiteral("SV"));
    SV->setOpenedWidth(settings.openedWidth);
    SV->setCompactWidth(settings.compactWidth);
    // Only the on/off flag is passed, so the step size and interval keep SplitView's defaults of
    // 20 pixels and 15 ms.
    SV->setAnimation(settings.animated);
    SV->resize(settings.openedWidth, form.height());
    form.dock(SV, Align::Left);
    SV->OnOpening = [this] { SVOpening(); };
    SV->OnOpened = [this] { SVOpened(); };
    // There is no OnClosing handler, so the captions stay while the bar shrinks and go only once
    // the close has finished.
    SV->OnClosed = [this] { SVClosed(); };

    CategoryButtons1 = new CategoryButtons(SV);
    nameControl(CategoryButtons1, QStringLiteral("CategoryButtons1"));
    CategoryButtons1->setCategoryColor(QColor(255, 234, 234));
    CategoryButtons1->setBoldCaptions(settings.boldCaptions);
    CategoryButtons1->setImages(settings.images);
    for (Action *a : settings.actions)
        CategoryButtons1->addButton(a);
    // Placed above the bar's top edge so that the category's header strip is out of view.
    CategoryButtons1->setGeometry(0, -CategoryButtons::headerHeight, settings.openedWidth,
                                  SV->height() + CategoryButtons::headerHeight);
    // Installed last, once CategoryButtons1 exists, because eventFilter resizes it on every resize
    // of SV.
    SV->installEventFilter(this);
}

SplitViewFrame::~SplitViewFrame() = default;

void SplitViewFrame::imgMenuClick()
{
    if (SV->isOpen())
        SV->close();
    else
        SV->open();
}

void SplitViewFrame::SVOpening()
{
    CategoryButtons1->setShowCaptions(true);
    // The width is set back to the opened width here because SVClosed may have narrowed it to the
    // compact width.
    CategoryButtons1->resize(SV->openedWidth(), CategoryButtons1->height());
}

void SplitViewFrame::SVOpened()
{
    // The finished open state matches the opening one, so the same captions-on, full-width layout
    // is applied again.
    SVOpening();
}

void SplitViewFrame::SVClosed()
{
    CategoryButtons1->setShowCaptions(false);
    // With the collapse style the bar ends at width 0, so the buttons keep their width and are
    // clipped out of view.
    if (SV->closeStyle() == SplitView::CloseStyle::Compact)
        CategoryButtons1->resize(SV->compactWidth(), CategoryButtons1->height());
}

bool SplitViewFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Only the height follows SV; the width is left to the open and close handlers. Example: with
    // SV 400 high the buttons become 400 plus headerHeight, which matches the negative top offset
    // set in the constructor.
    if (watched == SV && event->type() == QEvent::Resize)
        CategoryButtons1->resize(CategoryButtons1->width(), SV->height() + CategoryButtons::headerHeight);
    // The event is passed on unchanged, so SV still handles its own resize.
    return QObject::eventFilter(watched, event);
}

} // namespace plat
