#pragma once

#include <QPalette>
#include <QString>
#include <QStringList>
#include <vector>

namespace plat {

// The visual styles carried by the programs. "Windows" is the plain system look, so that
// databases that store it keep working; the others recolour every window at once.
class StyleManager final
{
public:
    static StyleManager &instance();

    QStringList styleNames() const;
    QString activeStyleName() const { return m_active; }
    // Case-insensitive. An unknown name leaves the style as it was and, when asked, shows
    // "Style '<name>' not found" with a Close button. Returns whether the style is now active.
    bool trySetStyle(const QString &name, bool showErrorDialog = true);

private:
    StyleManager();
    struct Style
    {
        QString name;
        QPalette palette;
    };
    void apply(const Style &style);
    std::vector<Style> m_styles;
    QString m_active;
};

} // namespace plat
