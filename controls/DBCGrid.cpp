/*
 * Extends a data grid with per-column styles, taken from TGColumn entries whose Title equals a
 * grid column's field name. Drawing adds check boxes, ticks and coloured cells from a
 * three-picture indicator list, and places a column's floater widget over the focused cell. Space,
 * clicks and characters toggle boolean check cells; keys such as Ctrl+Delete, F2, Shift+F2, F5 and
 * Tab go to the guarded insert, post and delete requests or move between columns. Every data-set
 * action goes through ActedDataSet, which raises when the data source has no data set.
 */
#include "DBCGrid.h"

#include "platform/data/datalink.h"
#include "platform/data/datasource.h"
#include "platform/data/exception.h"
#include "platform/data/rounding.h"
#include "platform/ui/application.h"
#include "platform/ui/services.h"
#include "vlresources.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <cmath>

namespace {

// Given to addMasked as the mask colour of all three indicator pictures.
const QColor Olive{128, 128, 0};

// Stand-ins drawn at run time when a bitmap resource is missing: the same pictures on the
// same mask colours, so the grid draws the same way.
QImage fallbackPicture(int index)
{
    QImage image(14, 14, QImage::Format_RGB32);
    image.fill(index == 2 ? QColor(0, 128, 128) : Olive);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Index 0 draws crossing lines, index 1 a check mark and index 2 an arc with a stroke and a
    // dot; the indices match the load order in the constructor.
    if (index == 0) {
        p.setPen(QPen(QColor(0, 128, 0), 2));
        p.drawLine(3, 3, 10, 10);
        p.drawLine(10, 3, 3, 10);
    } else if (index == 1) {
        p.setPen(QPen(QColor(255, 0, 0), 2));
        p.drawLine(2, 7, 5, 10);
        p.drawLine(5, 10, 11, 3);
    } else {
        p.setPen(QPen(QColor(0, 0, 255), 2));
        p.drawArc(4, 2, 6, 5, 0, 180 * 16);
        p.drawLine(10, 5, 7, 8);
        p.drawPoint(7, 11);
    }
    return image;
}

QImage loadIndicator(const char *name, int index)
{
    QImage image(QStringLiteral(":/bitmaps/%1.bmp").arg(QLatin1String(name)));
    return image.isNull() ? fallbackPicture(index) : image;
}

int keyForChar(QChar ch)
{
    switch (ch.unicode()) {
    case 8: return Qt::Key_Backspace;
    case 9: return Qt::Key_Tab;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    default:
        // Qt key codes for Latin letters equal the upper-case ASCII codes, so 'a' (97) becomes 'A'
        // (65), Qt::Key_A; any character from 128 up becomes Qt::Key_unknown.
        return ch.unicode() < 128 ? int(ch.toUpper().unicode()) : int(Qt::Key_unknown);
    }
}

Qt::KeyboardModifiers exact(Qt::KeyboardModifiers shift)
{
    // Drops the keypad and meta flags, so Ctrl+Delete from the keypad still compares equal to
    // Qt::ControlModifier.
    return shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

} // namespace

TDBColGrid::TDBColGrid(QWidget *AOwner)
    : plat::DBGrid(AOwner)
{
    setOptions(plat::dgEditing | plat::dgTitles | plat::dgIndicator | plat::dgColumnResize | plat::dgColLines
               | plat::dgRowLines | plat::dgTabs | plat::dgConfirmDelete);
    vlInitResources();
    // The list takes its size from the first picture, 14 by 14 when the fallback is drawn; the
    // order gives index 0 for false, 1 for true (the tick) and 2.
    const QImage cross = loadIndicator("QVBG_CROSS", 0);
    FIndicators = std::make_unique<plat::MaskedImageList>(cross.width(), cross.height());
    FIndicators->addMasked(cross, Olive);
    FIndicators->addMasked(loadIndicator("QVBG_TICK", 1), Olive);
    FIndicators->addMasked(loadIndicator("QVBG_QUESTION", 2), Olive);
    FDefaultDrawing = true;
}

TDBColGrid::~TDBColGrid() = default;

plat::DataSet &TDBColGrid::ActedDataSet() const
{
    plat::DataSet *ds = dataSet();
    if (!ds)
        throw plat::DataSetError(QStringLiteral("%1: the data source has no data set").arg(objectName()));
    return *ds;
}

// ---- requests ------------------------------------------------------------------------------

void TDBColGrid::RequestInsert(bool &Accept)
{
    // Accept is left as the handler set it; a read-only grid skips the action without clearing
    // Accept.
    Accept = true;
    if (OnRequestInsert)
        OnRequestInsert(this, Accept);
    if (Accept && !readOnly()) {
        plat::DataSet &ds = ActedDataSet();
        // Any pending edit or insert is discarded before the new record is appended.
        ds.cancel();
        ds.append();
    }
}

void TDBColGrid::RequestPost(bool &Accept)
{
    Accept = true;
    if (OnRequestPost)
        OnRequestPost(this, Accept);
    // Unlike insert and delete, posting is not blocked by readOnly.
    if (Accept)
        ActedDataSet().post();
}

void TDBColGrid::RequestDelete(bool &Accept)
{
    Accept = true;
    if (OnRequestDelete)
        OnRequestDelete(this, Accept);
    if (Accept && !readOnly())
        ActedDataSet().remove();
}

void TDBColGrid::DoInsert()
{
    // The Do methods discard the Accept result, so a refused request ends silently.
    bool accept = true;
    RequestInsert(accept);
}

void TDBColGrid::DoPost()
{
    bool accept = true;
    RequestPost(accept);
}

void TDBColGrid::DoDelete()
{
    bool accept = true;
    RequestDelete(accept);
}

void TDBColGrid::AskDelete()
{
    // The question is only asked while dgConfirmDelete is among the options, as set by the
    // constructor; any result other than Cancel deletes.
    if (options() & plat::dgConfirmDelete) {
        if (plat::Services::messageDlg(QStringLiteral("Delete Record?"), plat::MsgType::Confirmation,
                                       plat::MsgButtons::okCancel(), 0)
            == plat::ModalResult::Cancel)
            return;
    }
    DoDelete();
}

// ---- matching ------------------------------------------------------------------------------

bool TDBColGrid::SelectedHasColumn(bool emptyTitleMatchesNothing,
                                   const std::function<bool(const TGColumn &)> &style) const
{
    const std::optional<plat::Field> field = selectedField();
    if (!field)
        return false;
    const QString name = field->name();
    for (int i = 0; i < FColumns.Count(); ++i) {
        const TGColumn *c = FColumns.GetColumn(i);
        // With the flag false, a column with an empty title still matches a selected field whose
        // name is empty.
        if (emptyTitleMatchesNothing && c->Title().isEmpty())
            continue;
        if (c->Title() == name && style(*c))
            return true;
    }
    return false;
}

bool TDBColGrid::SelectedHasCheckColumn(bool emptyTitleMatchesNothing) const
{
    return SelectedHasColumn(emptyTitleMatchesNothing, [](const TGColumn &c) { return c.ButtonStyle() == cbsCheck; });
}

bool TDBColGrid::SelectedHasCapsLock() const
{
    return SelectedHasColumn(true, [](const TGColumn &c) { return c.TextFormat() == tfAlphaCapsLock; });
}

// ---- floaters ------------------------------------------------------------------------------

QWidget *TDBColGrid::FloaterControl(int Index) const
{
    QObject *floater = FColumns.GetColumn(Index)->Floater();
    auto *control = qobject_cast<QWidget *>(floater);
    // A null floater gives nullptr; a floater that is not a widget raises instead.
    if (floater && !control)
        throw plat::Exception(QStringLiteral("Invalid class typecast"));
    return control;
}

void TDBColGrid::PositionFloater(const QRect &Rect, int Index, plat::DBGridColumn *Column)
{
    QWidget *f = FloaterControl(Index);
    if (!f)
        return;
    // Only the floater of the drawn column is shown; the grid's own position is added, so the
    // geometry is in the grid's parent's coordinates, 2 pixels in.
    if (Column && FColumns.GetColumn(Index)->Title() == Column->fieldName()) {
        f->setGeometry(Rect.left() + x() + 2, Rect.top() + y() + 2, Rect.width(), Rect.height());
        f->show();
        if (!readOnly())
            f->setFocus();
    } else {
        f->hide();
    }
}

void TDBColGrid::HideFloater(int Index)
{
    QWidget *f = FloaterControl(Index);
    // A floater holding the focus stays visible, so typing into it goes on.
    if (f && !f->hasFocus())
        f->hide();
}

void TDBColGrid::HideFloaters()
{
    for (int i = 0; i < FColumns.Count(); ++i)
        if (FColumns.GetColumn(i)->Floater())
            HideFloater(i);
}

void TDBColGrid::StartEdit(QChar Key)
{
    // Each visible, enabled floater gets the focus and a synthetic key press in turn, so with
    // several the focus ends on the last.
    for (int i = 0; i < FColumns.Count(); ++i) {
        QWidget *f = FloaterControl(i);
        if (!f || !f->isVisible() || !f->isEnabled())
            continue;
        f->setFocus();
        QKeyEvent press(QEvent::KeyPress, keyForChar(Key), Qt::NoModifier, QString(Key));
        QCoreApplication::sendEvent(f, &press);
    }
}

void TDBColGrid::doEnter()
{
    plat::DBGrid::doEnter();
    HideFloaters();
    viewport()->repaint();
}

void TDBColGrid::doExit()
{
    HideFloaters();
    plat::DBGrid::doExit();
}

// ---- drawing -------------------------------------------------------------------------------

void TDBColGrid::DrawColumnCell(const QRect &Rect, int DataCol, plat::DBGridColumn *Column, plat::GridDrawState State)
{
    // Floaters are positioned only for the focused cell, and OnDrawCol runs last so it can draw
    // over the default styles.
    if (FDefaultDrawing && canvas()) {
        const QString value = Column && Column->hasField() ? Column->displayText() : QString();
        DrawCellStyle(*canvas(), Rect, value, Column, State);
    }
    if (State.testFlag(plat::gdFocused))
        for (int i = 0; i < FColumns.Count(); ++i)
            if (FColumns.GetColumn(i)->Floater())
                PositionFloater(Rect, i, Column);
    if (OnDrawCol)
        OnDrawCol(this, Rect, DataCol, Column, State);
}

void TDBColGrid::DrawCellStyle(plat::Canvas &ACanvas, const QRect &Rect, const QString &Value,
                               plat::DBGridColumn *Column, plat::GridDrawState State)
{
    if (!Column)
        return;
    QRect R = Rect;
    const int W = FIndicators->width();
    const int H = FIndicators->height();
    // Centres the picture: with left 10, rectRight 31 and width 14, (10 + 31 - 14) / 2 = 13.5
    // rounds half to even to 14; Y0 rounds down instead.
    const auto X0 = [&] { return plat::roundHalfEven((R.left() + plat::rectRight(R) - W) / 2.0); };
    const auto Y0 = [&] { return int(std::floor((R.top() + plat::rectBottom(R) - H) / 2.0)); };
    for (int i = 0; i < FColumns.Count(); ++i) {
        const TGColumn *C = FColumns.GetColumn(i);
        if (C->Title().isEmpty() || C->Title() != Column->fieldName())
            continue;
        // Only the first matching check-box or check column is drawn; a colour button shrinks R
        // and sets brush and font, then the loop goes on, so later matches see the smaller R.
        if (C->DoCellEvent() && OnSetupCell)
            OnSetupCell(this, ACanvas, R, Value, Column, State);
        switch (C->ButtonStyle()) {
        case cbsCheckBox:
            ACanvas.drawEdgeRaisedInner(R, true);
            FIndicators->setBkColor(fixedColor());
            // Only exactly "True" gives the tick picture; any other value gives index 0.
            FIndicators->draw(ACanvas, X0(), Y0(), Value == QLatin1String("True") ? 1 : 0);
            return;
        case cbsCheck: {
            ACanvas.fillRect(R);
            const QColor pen = ACanvas.penColor();
            ACanvas.setPenColor(plat::SysColor::Green);
            // The green frame spans 11 pixels across and 12 down from R.top() + 2, whatever the
            // picture height.
            ACanvas.rectangle(plat::ltrb(X0() + 1, R.top() + 2, X0() + 12, R.top() + 14));
            ACanvas.setPenColor(pen);
            // Here "T" also counts as true, and a false value leaves the frame empty.
            if (Value == QLatin1String("True") || Value == QLatin1String("T"))
                FIndicators->draw(ACanvas, X0(), Y0(), 1);
            return;
        }
        case cbsColorBtn:
            ACanvas.drawEdgeRaisedInner(R, false);
            R.adjust(2, 1, -2, -1);
            ACanvas.setBrushColor(C->Color());
            ACanvas.setFont(C->Font());
            break;
        default:
            break;
        }
    }
}

// ---- toggling ------------------------------------------------------------------------------

void TDBColGrid::ToggleCheck()
{
    plat::DataSet &ds = ActedDataSet();
    ds.edit();
    plat::Field field = *selectedField();
    field.setAsBoolean(!field.asBoolean());
    // Processing pending events lets the grid repaint the row first; the style pass then draws
    // over it with the field read back after the change.
    plat::Services::processMessages();
    // The current cell's styles once more, as a selected cell, over the repainted row.
    const QRect rect = cellRect(col(), row());
    const int dataCol = col() - indicatorOffset();
    const QString value = selectedField() && selectedField()->asBoolean() ? QStringLiteral("True") : QStringLiteral("False");
    paintOnCanvas(rect, [this, rect, dataCol, value](plat::Canvas &canvas) {
        if (plat::DBGridColumn *column = this->column(dataCol))
            DrawCellStyle(canvas, rect, value, column, plat::gdSelected);
    });
}

// ---- keys, characters, mouse ---------------------------------------------------------------

void TDBColGrid::KeyDown(int &Key, Qt::KeyboardModifiers Shift)
{
    const Qt::KeyboardModifiers shift = exact(Shift);
    if (dataSource()) {
        switch (Key) {
        case Qt::Key_Tab:
        case Qt::Key_Left:
        case Qt::Key_Right:
            HideFloaters();
            break;
        case Qt::Key_Delete:
            // Setting Key to 0 consumes a handled key, so the base grid does not act on it as
            // well.
            if (shift == Qt::ControlModifier) {
                Key = 0;
                AskDelete();
            }
            break;
        case Qt::Key_F2:
            Key = 0;
            // Any F2 not exactly with Shift, Ctrl+F2 included, posts, but only while the data set
            // is in Edit or Insert.
            if (shift != Qt::ShiftModifier) {
                const plat::DataSetState state = dataSource()->state();
                if (state == plat::DataSetState::Edit || state == plat::DataSetState::Insert)
                    DoPost();
            } else {
                AskDelete();
            }
            break;
        case Qt::Key_F5:
            Key = 0;
            DoInsert();
            break;
        default:
            break;
        }
    }
    if (Key == Qt::Key_Tab && !(shift & (Qt::AltModifier | Qt::ShiftModifier)) && !(options() & plat::dgRowSelect)) {
        // The cell's edit is written to the record before the column changes.
        if (dataSource())
            dataLink().updateRecord();
        Key = 0;
        if (col() < colCount() - 1) {
            setCol(col() + 1);
        } else {
            // From the last column the move wraps to the first data column and Key becomes Down,
            // so the base grid moves one row down; with colCount 5 and offset 1, column 4 goes to
            // 1.
            setCol(indicatorOffset());
            Key = Qt::Key_Down;
        }
        colEnter();
    }
    // A Space toggled here leaves FFirstEdit set, and KeyPress then skips its own toggle, so one
    // press flips the value once.
    if (Key == Qt::Key_Space && FFirstEdit && !readOnly() && SelectedHasCheckColumn(true))
        ToggleCheck();
    plat::DBGrid::keyDown(Key, Shift);
}

void TDBColGrid::KeyPress(QChar &Key)
{
    const bool wasFirstEdit = FFirstEdit;
    FFirstEdit = false;
    // A check column swallows every character; only a Space that KeyDown did not already handle
    // toggles it.
    if (!readOnly() && SelectedHasCheckColumn(true)) {
        if (Key == QLatin1Char(' ') && !wasFirstEdit)
            ToggleCheck();
        Key = QChar();
        return;
    }
    if (Key.unicode() >= 'a' && Key.unicode() <= 'z' && SelectedHasCapsLock())
        Key = QChar(Key.unicode() - 32);
    StartEdit(Key);
    // StartEdit does not clear Key, so the base grid still receives the character after the
    // floaters.
    if (!Key.isNull())
        plat::DBGrid::keyPress(Key);
}

void TDBColGrid::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos)
{
    // The base handler runs first so the toggle acts on the cell the click selected.
    plat::DBGrid::mouseDown(Button, Shift, Pos);
    if (!readOnly() && SelectedHasCheckColumn(true))
        ToggleCheck();
}

void TDBColGrid::WMLButtonDown(Qt::KeyboardModifiers Shift, QPoint Pos)
{
    plat::DBGrid::lButtonDown(Shift, Pos);
    if (OnDoneMouseDown)
        OnDoneMouseDown(this);
}

bool TDBColGrid::CanEditShow() const
{
    // The empty-title check is off here, so a check column with an empty title can also block the
    // in-place editor.
    return plat::DBGrid::canEditShow() && !SelectedHasCheckColumn(false);
}

void TDBColGrid::WMHScroll(plat::ScrollCode Code, int Pos)
{
    // Scroll actions are turned into Left or Right keys through KeyDown, which hides floaters and
    // moves the column.
    plat::DBGrid::hScroll(Code, Pos);
    int key = 0;
    switch (Code) {
    case plat::ScrollCode::LineLeft:
    case plat::ScrollCode::PageLeft:
    case plat::ScrollCode::Left:
        key = Qt::Key_Left;
        break;
    case plat::ScrollCode::LineRight:
    case plat::ScrollCode::PageRight:
    case plat::ScrollCode::Right:
        key = Qt::Key_Right;
        break;
    case plat::ScrollCode::ThumbPosition: {
        // The way the box was dragged; a release where it was pressed counts by the half of
        // the range it rests in.
        const int start = thumbStartPosition();
        if (Pos != start) {
            key = Pos < start ? Qt::Key_Left : Qt::Key_Right;
        } else {
            const QScrollBar *bar = horizontalScrollBar();
            // With a range of 0 to 10, a thumb pressed and released at 3 lies below the midpoint 5
            // and gives Left.
            key = Pos < (bar->minimum() + bar->maximum()) / 2.0 ? Qt::Key_Left : Qt::Key_Right;
        }
        break;
    }
    // Tracking and the end of scrolling move no column.
    case plat::ScrollCode::ThumbTrack:
    case plat::ScrollCode::EndScroll:
        break;
    }
    if (key)
        KeyDown(key, Qt::NoModifier);
}
