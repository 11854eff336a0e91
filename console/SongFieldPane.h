#pragma once

#include <QString>

class QWidget;

namespace plat {
class Panel;
}

// The left pane of the song dialogs: one row a field, its label on the left and the control
// beside it, top to bottom. Each control takes its label's text as accessible name.
class SongFieldPane final
{
public:
    static constexpr int Width = 380;

    explicit SongFieldPane(plat::Panel *pane) : m_pane(pane) {}

    // Adds the next row; labelName names the label component ("Label3").
    void addField(QWidget *control, const QString &componentName, const QString &labelName,
                  const QString &caption, int height = 21);
    // A control in the field column without a label, below the rows so far.
    void addUnlabelled(QWidget *control, int width, int height);

private:
    plat::Panel *m_pane;
    int m_top = 8;
};
