/*
 * Keeps a fixed list of named palettes in a process-wide singleton and applies one of them by name
 * to the whole application. The first entry takes its palette from Qt's Fusion style, and the
 * others are built by makePalette from six colours each. Choosing any entry sets the Fusion style
 * together with that entry's palette. The active name is recorded even when no QApplication
 * exists, so name lookups still work in code without widgets.
 */
#include "stylemanager.h"

#include "services.h"
#include "platform/data/messagetext.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace plat {
namespace {

QPalette makePalette(QColor window, QColor base, QColor text, QColor button, QColor highlight,
                     QColor highlightedText)
{
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, highlightedText);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Disabled, QPalette::Text, text.darker(160));
    p.setColor(QPalette::Disabled, QPalette::WindowText, text.darker(160));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, text.darker(160));
    return p;
}

} // namespace

StyleManager &StyleManager::instance()
{
    // A function-local static, constructed on the first call and kept until the program exits.
    static StyleManager manager;
    return manager;
}

StyleManager::StyleManager()
{
    // A default-constructed QPalette is kept if the Fusion style cannot be created.
    QPalette system;
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        system = fusion->standardPalette();
        // QStyleFactory::create gives the caller ownership, so the temporary style is deleted once
        // its palette has been taken.
        delete fusion;
    }
    m_styles.push_back({QStringLiteral("Windows"), system});
    m_styles.push_back({QStringLiteral("Auric"),
                        makePalette(QColor(0x2b, 0x26, 0x1c), QColor(0x1e, 0x1a, 0x13), QColor(0xf2, 0xe6, 0xc8),
                                    QColor(0x3a, 0x32, 0x22), QColor(0xc9, 0x9a, 0x2e), Qt::black)});
    m_styles.push_back({QStringLiteral("Carbon"),
                        makePalette(QColor(0x32, 0x33, 0x36), QColor(0x24, 0x25, 0x28), QColor(0xe8, 0xe8, 0xe8),
                                    QColor(0x3e, 0x40, 0x44), QColor(0x3d, 0x8e, 0xd8), Qt::white)});
    m_styles.push_back({QStringLiteral("Glacier"),
                        makePalette(QColor(0xe9, 0xf1, 0xf7), Qt::white, QColor(0x10, 0x22, 0x33),
                                    QColor(0xd6, 0xe4, 0xef), QColor(0x2f, 0x7d, 0xb8), Qt::white)});
    m_styles.push_back({QStringLiteral("Emerald"),
                        makePalette(QColor(0x1f, 0x3a, 0x2e), QColor(0x16, 0x2b, 0x22), QColor(0xe3, 0xf2, 0xe8),
                                    QColor(0x2a, 0x4a, 0x3b), QColor(0x3f, 0xa8, 0x6b), Qt::black)});
    // Only the name is set here; no style or palette is applied until trySetStyle succeeds.
    m_active = m_styles.front().name;
}

QStringList StyleManager::styleNames() const
{
    QStringList names;
    for (const Style &s : m_styles)
        names << s.name;
    return names;
}

bool StyleManager::trySetStyle(const QString &name, bool showErrorDialog)
{
    for (const Style &s : m_styles) {
        // The first match in list order wins, so "carbon" selects "Carbon".
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) {
            apply(s);
            return true;
        }
    }
    if (showErrorDialog)
        Services::messageDlg(QStringLiteral("Style '%1' not found").arg(quotedValue(name)), MsgType::Error,
                             MsgButtons::closeOnly());
    return false;
}

void StyleManager::apply(const Style &style)
{
    m_active = style.name;
    // Without a QApplication, for example in a console run, the style and palette are left alone
    // and only the active name changes.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // QApplication::setStyle takes ownership of the style created here, so a new one is made
        // on each apply.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(style.palette);
    }
}

} // namespace plat
