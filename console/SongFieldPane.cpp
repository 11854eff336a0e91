/*
 * Lays out labelled and unlabelled controls in one column on a panel, each row below the previous
 * one; m_top is the running row top, so rows appear in the order of the calls.
 */
#include "SongFieldPane.h"

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"

namespace {

constexpr int LabelLeft = 8;
constexpr int FieldLeft = 92;
// With Width 380 the field column is 380 - 92 - 8 = 280 wide, which leaves an 8-pixel margin on
// the right.
constexpr int FieldWidth = SongFieldPane::Width - FieldLeft - 8;
constexpr int RowGap = 6;

} // namespace

void SongFieldPane::addField(QWidget *control, const QString &componentName, const QString &labelName,
                             const QString &caption, int height)
{
    auto *label = new plat::Label(caption, m_pane);
    plat::nameControl(label, labelName, caption);
    // The label sits 4 below the row top and ends 4 short of the field column, spanning x 8 to 88,
    // 13 high.
    m_pane->place(label, QRect(LabelLeft, m_top + 4, FieldLeft - LabelLeft - 4, 13));
    plat::nameControl(control, componentName, caption);
    m_pane->place(control, QRect(FieldLeft, m_top, FieldWidth, height));
    // The next row starts RowGap below this one, so rows of the default height 21 are 27 apart.
    m_top += height + RowGap;
}

void SongFieldPane::addUnlabelled(QWidget *control, int width, int height)
{
    m_pane->place(control, QRect(FieldLeft, m_top, width, height));
    m_top += height + RowGap;
}
