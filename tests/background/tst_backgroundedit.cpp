/*
 * Drives TBackgroundEdit through its public calls. GetImage resolves a reference (a SYSIMAGE name
 * or a file path) into some window's image and moves the dialog's selection. ImageClick and the
 * actions change that selection from inside a showing, and ChooseBackground runs one modal showing
 * whose answers come from a ScriptedResponder. init gives each test a fresh dialog, publishes it
 * through the global BackgroundEdit and paints the nine system cells in distinct plain colours, so
 * colourOf can tell which picture landed where. initTestCase makes the fixture files in m_dir
 * once, including a damaged one, a folder and two links.
 */
#include "console/BackgroundReference.h"
#include "console/VLBGEditScr.h"
#include "platform/ui/action.h"
#include "platform/ui/application.h"
#include "platform/ui/categorybuttons.h"
#include "platform/ui/image.h"
#include "platform/ui/pagecontrol.h"
#include "platform/ui/picture.h"
#include "platform/ui/splitviewframe.h"
#include "resources/vlresources.h"
#include "tests/background/samplepictures.h"
#include "tests/support/scriptedresponder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Each system image gets a colour of its own, so a test sees which one arrived.
QColor systemColour(int n)
{
    // Hue steps of 40 degrees: n = 1 gives hue 40, n = 8 gives 320 and n = 9 wraps to 0, so all
    // nine cells differ.
    return QColor::fromHsv((n * 40) % 360, 255, 200);
}

// A 4 by 4 picture of one colour; its cacheKey also lets a test tell this exact image from any
// later one.
QImage plain(QColor colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Reads the top-left pixel as a colour name, or "none" when the image holds no picture, so
// comparisons also cover the empty case.
QString colourOf(const plat::Image *image)
{
    return image->hasPicture() ? QColor(image->picture().pixel(0, 0)).name() : QStringLiteral("none");
}

} // namespace

// The background dialog: resolving references for every window, the selection that those
// resolutions change, the operator's choices and the one caller pattern.
class TestBackgroundEdit final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Recreated in each init and destroyed in cleanup, so no selection carries over between tests
    // except where a test builds one itself.
    std::unique_ptr<TBackgroundEdit> m_dialog;
    // Stands for a window outside the dialog that GetImage fills; it is fresh for each test, so it
    // starts with no picture.
    std::unique_ptr<plat::Image> m_target; // another window's picture

    QString file(const QString &name) const { return m_dir.filePath(name); }
    TBackgroundEdit &dlg() { return *m_dialog; }

    // Fills the placeholders of a table row: {dir} is the fixture folder.
    QString expand(QString text) const { return text.replace(QStringLiteral("{dir}"), m_dir.path()); }

private Q_SLOTS:
    void initTestCase()
    {
        // All fixtures live in the temporary folder, which is removed with m_dir at the end of the
        // run.
        QVERIFY(m_dir.isValid());
        QVERIFY(SamplePictures::writePicture(file(QStringLiteral("red.png")), 6, 6, Qt::red, "png"));
        QVERIFY(SamplePictures::writePicture(file(QStringLiteral("green.PNG")), 6, 6, Qt::green, "png"));
        QVERIFY(SamplePictures::writePicture(file(QStringLiteral("start.bmp")), 6, 6, Qt::yellow, "bmp"));
        QVERIFY(SamplePictures::write(file(QStringLiteral("damaged.jpg")), "not a picture at all"));
        QVERIFY(SamplePictures::write(file(QStringLiteral("notes.txt")), "text"));
        // A folder named like a picture: the "folder" row expects it not to resolve as a file.
        QVERIFY(QDir().mkpath(file(QStringLiteral("folder.png"))));
        // link.png points at red.png; dangling.png points at gone.png, which is never written, so
        // it exists only as a link.
        QVERIFY(QFile::link(file(QStringLiteral("red.png")), file(QStringLiteral("link.png"))));
        QVERIFY(QFile::link(file(QStringLiteral("gone.png")), file(QStringLiteral("dangling.png"))));
    }

    void init()
    {
        // The global must point at this instance before FormCreate and before any modal callback,
        // because those callbacks reach the dialog only through BackgroundEdit.
        m_dialog = std::make_unique<TBackgroundEdit>();
        BackgroundEdit = m_dialog.get();
        m_dialog->FormCreate();
        // Replacing the shipped pictures with plain colours keeps results independent of the
        // resources; index n - 1 maps Image1..Image9 to n = 1..9.
        plat::Image *system[] = {dlg().Image1, dlg().Image2, dlg().Image3, dlg().Image4, dlg().Image5,
                                 dlg().Image6, dlg().Image7, dlg().Image8, dlg().Image9};
        for (int n = 1; n <= 9; ++n)
            system[n - 1]->setPicture(plain(systemColour(n)));
        m_target = std::make_unique<plat::Image>();
    }

    void cleanup()
    {
        // The global is cleared before the dialog is destroyed, so it never points at a freed
        // dialog.
        BackgroundEdit = nullptr;
        m_dialog.reset();
        m_target.reset();
    }

    // Each row states what the target shows after resolving and which kind of selection the dialog
    // then holds; values like "image4" name the system cell whose colour must appear.
    void references_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("shows");    // "image4", "file", or "unchanged"
        QTest::addColumn<QString>("selection"); // "sys", "file" or "unchanged"

        QTest::newRow("SYSIMAGEImage4") << "SYSIMAGEImage4" << "image4" << "sys";
        QTest::newRow("sysimageImage4") << "sysimageImage4" << "image4" << "sys";
        QTest::newRow("SysImageImage4") << "SysImageImage4" << "image4" << "sys";
        QTest::newRow("SYSIMAGEImage1") << "SYSIMAGEImage1" << "image1" << "sys";
        QTest::newRow("SYSIMAGEImage9") << "SYSIMAGEImage9" << "image9" << "sys";
        // The name after the prefix is compared exactly.
        QTest::newRow("SYSIMAGEimage4") << "SYSIMAGEimage4" << "unchanged" << "sys";
        QTest::newRow("SYSIMAGEimage1") << "SYSIMAGEimage1" << "unchanged" << "sys";
        // Once the prefix matches, the selection becomes a system one even when the rest names no
        // cell, so these rows expect "sys" with the target untouched.
        QTest::newRow("blank after the prefix") << "SYSIMAGE Image4" << "unchanged" << "sys";
        QTest::newRow("trailing blank") << "SYSIMAGEImage4 " << "unchanged" << "sys";
        QTest::newRow("SYSIMAGEImage10") << "SYSIMAGEImage10" << "unchanged" << "sys";
        QTest::newRow("SYSIMAGEImage0") << "SYSIMAGEImage0" << "unchanged" << "sys";
        QTest::newRow("prefix alone") << "SYSIMAGE" << "unchanged" << "sys";
        // Only a to z are raised: letters that upper-case to I or S elsewhere do not count.
        QTest::newRow("dotless i") << QStringLiteral("SYS\u0131MAGEImage4") << "unchanged" << "unchanged";
        QTest::newRow("long s") << QStringLiteral("\u017FYSIMAGEImage4") << "unchanged" << "unchanged";
        QTest::newRow("shorter than the prefix") << "SYSIMAG" << "unchanged" << "unchanged";
        QTest::newRow("leading blank, no such file") << " SYSIMAGEImage4" << "unchanged" << "unchanged";
        QTest::newRow("empty") << "" << "unchanged" << "unchanged";
        QTest::newRow("single blank") << " " << "unchanged" << "unchanged";
        // expand fills in {dir}, so these rows use absolute paths into the fixture folder.
        QTest::newRow("file") << "{dir}/red.png" << "file" << "file";
        QTest::newRow("file, capital extension") << "{dir}/green.PNG" << "file" << "file";
        QTest::newRow("link to a file") << "{dir}/link.png" << "file" << "file";
        // A path that does not end at a readable regular file leaves both the target and the file
        // selection alone, and raises no error.
        QTest::newRow("dangling link") << "{dir}/dangling.png" << "unchanged" << "unchanged";
        QTest::newRow("missing file") << "{dir}/missing.png" << "unchanged" << "unchanged";
        QTest::newRow("folder") << "{dir}/folder.png" << "unchanged" << "unchanged";
    }

    void references()
    {
        QFETCH(QString, reference);
        QFETCH(QString, shows);
        QFETCH(QString, selection);
        // Turns {dir} into the fixture folder; rows without it pass through unchanged.
        reference = expand(reference);

        // A known selection first: a file resolved for some window.
        const QString start = file(QStringLiteral("start.bmp"));
        // Resolving start.bmp first gives a file selection with CurrentFileImage equal to start,
        // the baseline that the "unchanged" and "sys" checks compare against.
        dlg().GetImage(start, m_target.get());
        const QImage marker = plain(Qt::magenta);
        // The magenta marker replaces what start.bmp put there; a cacheKey still equal to the
        // marker's afterwards proves GetImage wrote nothing.
        m_target->setPicture(marker);

        dlg().GetImage(reference, m_target.get());

        if (shows == QLatin1String("unchanged")) {
            QCOMPARE(m_target->picture().cacheKey(), marker.cacheKey());
        } else if (shows == QLatin1String("file")) {
            // Loading the same path independently gives the colour the target must show, for
            // example red for both red.png and link.png.
            QVERIFY(m_target->picture().cacheKey() != marker.cacheKey());
            QCOMPARE(QColor(m_target->picture().pixel(0, 0)).name(),
                     QColor(plat::Picture::load(reference).pixel(0, 0)).name());
        } else {
            // Values look like "image4": mid(5) skips "image" and leaves "4", so n = 4 and the
            // target must carry systemColour(4).
            const int n = shows.mid(5).toInt();
            QCOMPARE(colourOf(m_target.get()), systemColour(n).name());
        }

        if (selection == QLatin1String("sys")) {
            QVERIFY(dlg().IsSys() && !dlg().IsFile());
            // A system resolution records the reference exactly as given, casing included, yet
            // leaves CurrentFileImage at start.bmp.
            QCOMPARE(dlg().CurrentSysImage(), reference);
            QCOMPARE(dlg().CurrentFileImage(), start);
        } else if (selection == QLatin1String("file")) {
            QVERIFY(dlg().IsFile() && !dlg().IsSys());
            QCOMPARE(dlg().CurrentFileImage(), reference);
        } else {
            QVERIFY(dlg().IsFile() && !dlg().IsSys());
            QCOMPARE(dlg().CurrentFileImage(), start);
            // A reference that resolves to nothing keeps the file selection and never records a
            // system name.
            QVERIFY(dlg().CurrentSysImage().isEmpty());
        }

        // Written to UseImage, a reference reads back as written, and "Save" right after
        // adopts nothing else.
        dlg().SetUseImage(reference);
        // Save is triggered outside any showing; UseImage must still equal the reference, empty
        // and blank strings included.
        dlg().actSave->trigger();
        QCOMPARE(dlg().UseImage(), reference);
    }

    void leadingBlankNamesAFile()
    {
        // Not a system reference: only a file of that very name resolves it.
        const QString previous = QDir::currentPath();
        // Relative names now resolve inside the fixture folder; the catch block puts the previous
        // working folder back if an exception escapes.
        QVERIFY(QDir::setCurrent(m_dir.path()));
        QVERIFY(SamplePictures::writePicture(QStringLiteral(" SYSIMAGEImage4"), 6, 6, Qt::red, "png"));
        QVERIFY(SamplePictures::write(QStringLiteral(" SYSIMAGEImage5.png"), QByteArray()));
        try {
            // No extension: the file exists but has no loader.
            QVERIFY_THROWS_EXCEPTION(plat::PictureError, dlg().GetImage(QStringLiteral(" SYSIMAGEImage4"), m_target.get()));
            // The failed load leaves the fresh target empty and gives the dialog neither kind of
            // selection.
            QVERIFY(!m_target->hasPicture());
            QVERIFY(!dlg().IsFile() && !dlg().IsSys());
            // Renaming gives the same bytes a .png extension, which is enough for them to load.
            QVERIFY(QFile::rename(QStringLiteral(" SYSIMAGEImage4"), QStringLiteral(" SYSIMAGEImage4.png")));
            dlg().GetImage(QStringLiteral(" SYSIMAGEImage4.png"), m_target.get());
            QCOMPARE(colourOf(m_target.get()), QColor(Qt::red).name());
            QVERIFY(dlg().IsFile());
        } catch (...) {
            QDir::setCurrent(previous);
            throw;
        }
        QDir::setCurrent(previous);
    }

    void systemReferenceSharesThePicture()
    {
        dlg().GetImage(QStringLiteral("SYSIMAGEImage6"), m_target.get());
        // Equal cache keys mean the target holds the very image of Image6, not a decoded copy.
        QCOMPARE(m_target->picture().cacheKey(), dlg().Image6->picture().cacheKey());
        // The pictures the dialog carries are decoded once for the run.
        QCOMPARE(TBackgroundEdit::SystemPicture(6).cacheKey(), TBackgroundEdit::SystemPicture(6).cacheKey());
        // A second dialog built without FormCreate still starts with that same shared picture in
        // Image6.
        TBackgroundEdit second;
        QCOMPARE(second.Image6->picture().cacheKey(), TBackgroundEdit::SystemPicture(6).cacheKey());
    }

    void damagedFileChangesNothing()
    {
        // Starts from a system selection so the test can see that a failing file load does not
        // switch it.
        dlg().GetImage(QStringLiteral("SYSIMAGEImage2"), m_target.get());
        for (const QString &name : {QStringLiteral("damaged.jpg"), QStringLiteral("notes.txt")}) {
            // damaged.jpg fails in its loader and notes.txt on its extension; both throw
            // PictureError, and neither touches the target, the selection or CurrentFileImage.
            QVERIFY_THROWS_EXCEPTION(plat::PictureError, dlg().GetImage(file(name), m_target.get()));
            QCOMPARE(colourOf(m_target.get()), systemColour(2).name());
            QVERIFY(dlg().IsSys() && !dlg().IsFile());
            QVERIFY(dlg().CurrentFileImage().isEmpty());
        }

        // In the caller pattern the error ends the caller's handler before the dialog shows.
        ScriptedResponder answers;
        dlg().SetUseImage(QStringLiteral("SYSIMAGEImage3"));
        // The responder records each modal form it is asked for; none appears here, because the
        // damaged reference throws first.
        QVERIFY_THROWS_EXCEPTION(plat::PictureError, dlg().ChooseBackground(file(QStringLiteral("damaged.jpg"))));
        QVERIFY(answers.modalForms.isEmpty());
        // UseImage and the Selected cell keep what SetUseImage gave them.
        QCOMPARE(dlg().UseImage(), QStringLiteral("SYSIMAGEImage3"));
        QCOMPARE(colourOf(dlg().Image10), systemColour(3).name());
    }

    void selectionFollowsResolutionsForOtherWindows()
    {
        // Modal answers run inside ChooseBackground's showing and reach the dialog through the
        // global BackgroundEdit.
        ScriptedResponder answers;
        // The operator picks a system image in one showing...
        answers.answerModal([](plat::Form &) {
            BackgroundEdit->ImageClick(BackgroundEdit->Image2);
            BackgroundEdit->actSave->trigger();
            BackgroundEdit->actExit->trigger();
            return plat::ModalResult::Cancel;
        });
        // A Save inside the showing makes ChooseBackground return the adopted reference; Exit then
        // ends the showing.
        QCOMPARE(dlg().ChooseBackground(QString()), std::optional<QString>(QStringLiteral("SYSIMAGEImage2")));

        // ...then the preview resolves a file for itself: the dialog's selection follows.
        const QString red = file(QStringLiteral("red.png"));
        // The same dialog also resolves for other windows, so its selection moves to red.png here.
        dlg().GetImage(red, m_target.get());
        QVERIFY(dlg().IsFile());
        QCOMPARE(dlg().CurrentFileImage(), red);

        // Opened on a reference that resolves to nothing, "Selected" still shows Image2 while
        // the selection is that file: "Save" adopts neither.
        answers.answerModal([](plat::Form &) {
            BackgroundEdit->actSave->trigger();
            return plat::ModalResult::Cancel;
        });
        // nullopt means that no Save adopted a reference during the showing.
        QCOMPARE(dlg().ChooseBackground(QStringLiteral("SYSIMAGEImage10")), std::nullopt);
        QCOMPARE(colourOf(dlg().Image10), systemColour(2).name());

        // A cancelled "Load Image" shows that file again and selects it; now "Save" takes it.
        answers.answerFile(std::nullopt);
        answers.answerModal([](plat::Form &) {
            // actImage consumes the queued cancelled file answer; the cancel puts red.png back on
            // show and selects it.
            BackgroundEdit->actImage->trigger();
            BackgroundEdit->actSave->trigger();
            return plat::ModalResult::Cancel;
        });
        QCOMPARE(dlg().ChooseBackground(QString()), std::optional<QString>(red));
        QCOMPARE(colourOf(dlg().Image10), QColor(Qt::red).name());
        // Every queued answer was used: the file answer by Load Image and the modal answer by
        // ChooseBackground.
        QVERIFY(answers.unanswered.isEmpty());
    }

    void callerPattern_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QStringList>("steps"); // click:<n>, load:<file>|cancel, save, exit, default
        QTest::addColumn<QString>("stored");   // "" : nothing stored
        QTest::addColumn<QString>("selected"); // colour expected in "Selected" afterwards

        const QString red = QColor(Qt::red).name();
        // Save on the reference the showing opened with adopts nothing, so stored stays empty and
        // UseImage keeps old.
        QTest::newRow("system reference, Save then Exit")
            << "SYSIMAGEImage7" << QStringList{"save", "exit"} << "" << systemColour(7).name();
        QTest::newRow("click, Save, Exit")
            << "SYSIMAGEImage7" << QStringList{"click:2", "save", "exit"} << "SYSIMAGEImage2" << systemColour(2).name();
        QTest::newRow("click then Exit") << "SYSIMAGEImage7" << QStringList{"click:2", "exit"} << "" << systemColour(2).name();
        // Only the click before Save is stored; the later click still changes what Selected shows,
        // here Image5.
        QTest::newRow("last click before Save counts")
            << "" << QStringList{"click:3", "save", "click:5", "exit"} << "SYSIMAGEImage3" << systemColour(5).name();
        QTest::newRow("file reference, Save then Exit") << "{dir}/red.png" << QStringList{"save", "exit"} << "" << red;
        QTest::newRow("empty, Exit") << "" << QStringList{"exit"} << "" << "none";
        QTest::newRow("empty, Save then Exit") << "" << QStringList{"save", "exit"} << "" << "none";
        QTest::newRow("load, Save") << "SYSIMAGEImage1" << QStringList{"load:red.png", "save", "exit"} << "{dir}/red.png" << red;
        QTest::newRow("load, Exit") << "SYSIMAGEImage1" << QStringList{"load:red.png", "exit"} << "" << red;
        // A name without a file keeps the earlier file on show; Save then adopts nothing.
        QTest::newRow("load, missing name, Save")
            << "SYSIMAGEImage1" << QStringList{"load:red.png", "load:missing.png", "save", "exit"} << "" << red;
        // The second Save, after a missing name, adopts nothing new, so the first Save's file
        // stays stored.
        QTest::newRow("load, Save, missing name, Save") << "SYSIMAGEImage1"
            << QStringList{"load:red.png", "save", "load:missing.png", "save", "exit"} << "{dir}/red.png" << red;
        // A missing name while a system image is selected leaves that selection standing.
        QTest::newRow("click, missing name, Save")
            << "" << QStringList{"click:8", "load:missing.png", "save"} << "SYSIMAGEImage8" << systemColour(8).name();
        // A damaged file leaves the system selection standing, so Save stores Image8; the row also
        // expects one reported message.
        QTest::newRow("click, damaged file, Save")
            << "" << QStringList{"click:8", "load:damaged.jpg", "save"} << "SYSIMAGEImage8" << systemColour(8).name();
        // After the damaged file Save stores nothing, although red.png stays on show and
        // damaged.jpg becomes the current file name.
        QTest::newRow("load, damaged file, Save")
            << "" << QStringList{"load:red.png", "load:damaged.jpg", "save"} << "" << red;
    }

    void callerPattern()
    {
        QFETCH(QString, old);
        QFETCH(QStringList, steps);
        QFETCH(QString, stored);
        QFETCH(QString, selected);
        // Both the starting reference and the expected stored one may hold {dir}.
        old = expand(old);
        stored = expand(stored);

        // Earlier uses leave the dialog with a selection of their own.
        dlg().ImageClick(dlg().Image9);
        dlg().actSave->trigger();
        dlg().Image10->clearPicture();

        ScriptedResponder answers;
        QStringList errors;
        // The whole step list runs in order inside the single modal showing.
        answers.answerModal([&](plat::Form &form) {
            auto &d = static_cast<TBackgroundEdit &>(form);
            for (const QString &step : steps) {
                if (step.startsWith(QLatin1String("click:"))) {
                    plat::Image *images[] = {d.Image1, d.Image2, d.Image3, d.Image4, d.Image5,
                                             d.Image6, d.Image7, d.Image8, d.Image9};
                    // "click:2" gives mid(6) = "2", so images[1], which is Image2.
                    d.ImageClick(images[step.mid(6).toInt() - 1]);
                } else if (step.startsWith(QLatin1String("load:"))) {
                    // "load:red.png" gives mid(5) = "red.png", queued as the file-dialog answer;
                    // an Ok is also queued for any error message the load may raise.
                    answers.answerFile(file(step.mid(5)));
                    answers.answerMessage(plat::ModalResult::Ok);
                    d.actImage->trigger();
                } else if (step == QLatin1String("save")) {
                    d.actSave->trigger();
                } else if (step == QLatin1String("exit")) {
                    d.actExit->trigger();
                }
            }
            return plat::ModalResult::Cancel;
        });
        const std::optional<QString> result = dlg().ChooseBackground(old);
        QCOMPARE(result.value_or(QString()), stored);
        // When nothing was stored, UseImage reads back as the reference the showing started with.
        QCOMPARE(dlg().UseImage(), stored.isEmpty() ? old : stored);
        QCOMPARE(colourOf(dlg().Image10), selected);
        // Only a damaged file is reported, with the loader's message.
        QCOMPARE(answers.messages.size(), int(steps.contains(QStringLiteral("load:damaged.jpg"))));
        // For damaged.jpg the message carries the loader's text, and the name is still remembered
        // as the current file.
        if (!answers.messages.isEmpty()) {
            QVERIFY(answers.messages.first().text.startsWith(QStringLiteral("Cannot load picture")));
            QCOMPARE(dlg().CurrentFileImage(), file(QStringLiteral("damaged.jpg")));
        }
    }

    void loadImage()
    {
        ScriptedResponder answers;
        // Image4 gives a system selection that the later steps can be seen to keep or replace.
        dlg().ImageClick(dlg().Image4);

        // Cancelled before any file was loaded or resolved: nothing changes.
        answers.answerFile(std::nullopt);
        dlg().actImage->trigger();
        // The responder logs every file request; this one asks for an open-picture dialog.
        QCOMPARE(answers.files.size(), 1);
        QCOMPARE(answers.files.first().kind, plat::FileRequest::Kind::OpenPicture);
        QVERIFY(answers.files.first().filter.isEmpty()); // the dialog's own list of formats
        QVERIFY(dlg().IsSys() && !dlg().IsFile());
        QCOMPARE(colourOf(dlg().Image10), systemColour(4).name());

        // A confirmed name without a file: remembered, nothing loaded, selection as it was.
        const QString missing = file(QStringLiteral("missing.jpg"));
        answers.answerFile(missing);
        dlg().actImage->trigger();
        // A missing name is recorded in CurrentFileImage although the selection stays on Image4.
        QCOMPARE(dlg().CurrentFileImage(), missing);
        QVERIFY(dlg().IsSys() && !dlg().IsFile());
        QCOMPARE(colourOf(dlg().Image10), systemColour(4).name());

        const QString green = file(QStringLiteral("green.PNG"));
        answers.answerFile(green);
        dlg().actImage->trigger();
        QVERIFY(dlg().IsFile() && !dlg().IsSys());
        QCOMPARE(dlg().CurrentFileImage(), green);
        QCOMPARE(colourOf(dlg().Image10), QColor(Qt::green).name());

        // Cancelled after a file: that file again, selected.
        dlg().ImageClick(dlg().Image5);
        answers.answerFile(std::nullopt);
        dlg().actImage->trigger();
        QVERIFY(dlg().IsFile() && !dlg().IsSys());
        QCOMPARE(colourOf(dlg().Image10), QColor(Qt::green).name());

        // A damaged file is reported and "Selected" keeps its picture.
        answers.answerFile(file(QStringLiteral("damaged.jpg")));
        dlg().actImage->trigger();
        // No message answer was queued, so the error is recorded and also left as the one
        // unanswered entry checked below.
        QCOMPARE(answers.messages.size(), 1);
        QCOMPARE(answers.messages.first().type, plat::MsgType::Error);
        QCOMPARE(colourOf(dlg().Image10), QColor(Qt::green).name());
        QVERIFY(dlg().IsFile());
        QVERIFY(answers.unanswered.size() == 1 && answers.unanswered.first().startsWith(QLatin1String("message:")));
    }

    void setDefault()
    {
        dlg().SetUseImage(QStringLiteral("SYSIMAGEImage1"));
        dlg().ImageClick(dlg().Image3);
        // Set Default puts the selected cell's picture, shared rather than copied, into Image11 on
        // the Default page.
        dlg().actDefault->trigger();
        QCOMPARE(colourOf(dlg().Image11), systemColour(3).name());
        QCOMPARE(dlg().Image11->picture().cacheKey(), dlg().Image3->picture().cacheKey());
        // Nothing is stored and no reference changes.
        QCOMPARE(dlg().UseImage(), QStringLiteral("SYSIMAGEImage1"));
        QCOMPARE(dlg().CurrentSysImage(), QStringLiteral("SYSIMAGEImage3"));
    }

    void layoutAndActions()
    {
        QCOMPARE(dlg().caption(), QStringLiteral("Load and Edit Backgrounds"));
        QCOMPARE(dlg().size(), QSize(835, 274));
        struct Expected { const char *name; const char *caption; const char *hint; int image; };
        // Listed in the order the category buttons appear; image is the action's image index.
        const Expected expected[] = {{"actExit", "&Exit", "Exit|Exit Application", 0},
                                     {"actImage", "Load Image", "", 15},
                                     {"actSave", "Save", "Use Image", 16},
                                     {"actDefault", "Set Default", "", 7}};
        // Each button's default action must be the named plat::Action with this caption, hint and
        // image index.
        plat::CategoryButtons *buttons = dlg().Frame->CategoryButtons1;
        QCOMPARE(buttons->buttonCount(), 4);
        for (int i = 0; i < 4; ++i) {
            auto *action = qobject_cast<plat::Action *>(buttons->button(i)->defaultAction());
            QVERIFY(action);
            QCOMPARE(action->objectName(), QLatin1String(expected[i].name));
            QCOMPARE(action->text(), QLatin1String(expected[i].caption));
            QCOMPARE(action->hint(), QLatin1String(expected[i].hint));
            QCOMPARE(action->imageIndex(), expected[i].image);
        }
        QCOMPARE(dlg().PageControl1->pageCount(), 2);
        QCOMPARE(dlg().PageControl1->tabText(0), QStringLiteral("Selected"));
        QCOMPARE(dlg().PageControl1->tabText(1), QStringLiteral("Default"));
        QCOMPARE(dlg().PageControl1->activePageIndex(), 0);

        // Nine cells of equal size, row by row, and a click on one selects it.
        dlg().show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg()));
        const QSize cell = dlg().Image1->size();
        QVERIFY(cell.width() > 20 && cell.height() > 20);
        QVERIFY(dlg().Image2->x() > dlg().Image1->x() && dlg().Image2->y() == dlg().Image1->y());
        QVERIFY(dlg().Image4->y() > dlg().Image1->y() && dlg().Image4->x() == dlg().Image1->x());
        // One pixel of slack allows for rounding in the layout.
        QVERIFY(qAbs(dlg().Image9->width() - cell.width()) <= 1 && qAbs(dlg().Image9->height() - cell.height()) <= 1);
        // A real mouse click, not a direct ImageClick call, must select the cell and show it under
        // Selected.
        QTest::mouseClick(dlg().Image5, Qt::LeftButton);
        QCOMPARE(dlg().CurrentSysImage(), QStringLiteral("SYSIMAGEImage5"));
        QCOMPARE(colourOf(dlg().Image10), systemColour(5).name());
        dlg().hide();
    }

    void systemImagesAsShipped()
    {
        // The shipped pictures are checked only when the resource build includes them.
        if (!QFile::exists(QStringLiteral(":/images/system/Image1.jpg")))
            QSKIP("the system images are not in this build's resources");
        for (int n = 1; n <= 9; ++n) {
            const QImage image = TBackgroundEdit::SystemPicture(n);
            // Image1 to Image3 are 800 by 600; the rest are 1600 by 900.
            QCOMPARE(image.size(), n <= 3 ? QSize(800, 600) : QSize(1600, 900));
        }
        const QColor plainColours[] = {Qt::black, Qt::white, QColor(0, 102, 255)};
        for (int n = 1; n <= 3; ++n) {
            // (400, 300) is the centre of an 800 by 600 picture; a tolerance below 6 per channel
            // absorbs JPEG drift.
            const QColor c(TBackgroundEdit::SystemPicture(n).pixel(400, 300));
            const QColor e = plainColours[n - 1];
            QVERIFY2(qAbs(c.red() - e.red()) < 6 && qAbs(c.green() - e.green()) < 6 && qAbs(c.blue() - e.blue()) < 6,
                     qPrintable(c.name()));
        }
    }
};

int main(int argc, char **argv)
{
    // The application object must exist before resources are registered and before any dialog is
    // built.
    plat::Application app(argc, argv);
    vlInitResources();
    TestBackgroundEdit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_backgroundedit.moc"
