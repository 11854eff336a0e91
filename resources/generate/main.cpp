// Draws the committed pictures of resources/: run through generate.sh.
#include "common.h"

#include <QCommandLineParser>
#include <QGuiApplication>

// Reads the tango, photos, out and only options. Only out is required: without it the help is
// shown and the process exits with status 1. The tango and photos folders are used as given, even
// when empty.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("tango"), QStringLiteral("Tango icon theme folder."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("photos"), QStringLiteral("Wallpaper photographs folder."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("The resources folder."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("only"), QStringLiteral("bitmaps, icons or scenes."), QStringLiteral("part")});
    parser.process(app);

    const gen::Paths paths{parser.value(QStringLiteral("tango")), parser.value(QStringLiteral("photos")),
        parser.value(QStringLiteral("out"))};
    if (paths.out.isEmpty())
        parser.showHelp(1);
    const QString only = parser.value(QStringLiteral("only"));
    // An empty only runs all three generators in the order bitmaps, icons, scenes. A named part
    // runs just that generator. A value matching none of them runs nothing and still returns 0.
    if (only.isEmpty() || only == QLatin1String("bitmaps"))
        gen::makeBitmaps(paths);
    if (only.isEmpty() || only == QLatin1String("icons"))
        gen::makeIcons(paths);
    if (only.isEmpty() || only == QLatin1String("scenes"))
        gen::makeScenes(paths);
    return 0;
}
