/*
 * Runs the whole program against a copy of the demo song database and checks, through screen
 * grabs, what the second monitor shows. The test finds a hymn in the song query and adds it to the
 * schedule list. Double-clicking that schedule row fills the preview panels, and double-clicking
 * the "Show" bar fills the live panels. A click on a live section must put near-white text with
 * near-black edges over the hymn's background on the second monitor. The Black button must blacken
 * that monitor, a second section must bring text back, and no message may be raised along the way.
 */
#include "console/Startup.h"
#include "console/VLBGEditScr.h"
#include "console/VLScreenU.h"
#include "controls/DBCGrid.h"
#include "database/VLData.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/ui/application.h"
#include "platform/ui/categorypanel.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/listbox.h"
#include "platform/ui/memo.h"
#include "platform/ui/panel.h"
#include "platform/ui/screens.h"
#include "tests/support/installation.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each value is a fraction from 0 to 1 of a picture's pixels. The test takes these values from
// grabs of the second monitor and compares a grab made before a section goes live with the grabs
// made after.
struct Shares
{
    double white = 0; // the text's fill
    double black = 0; // its outline, or a black screen
};

// A pixel counts as white when all three channels are above 245 and as black when all three are
// below 10. Each count is divided by the pixel total, so a 100 by 100 grab with 150 white pixels
// gives white 0.015. Mid tones count towards neither share, so the two shares need not add up to
// 1.
Shares shares(const QImage &image)
{
    // After the conversion every scanline is a row of 32-bit QRgb values, which the
    // reinterpret_cast below relies on.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    qint64 white = 0;
    qint64 black = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            // Each comparison yields a bool, so every pixel adds 0 or 1 to a count.
            white += r > 245 && g > 245 && b > 245;
            black += r < 10 && g < 10 && b < 10;
        }
    }
    // The pixel total is taken as a double, so the divisions below are floating-point even though
    // the counts are integers.
    const double all = double(rgb.width()) * rgb.height();
    return {white / all, black / all};
}

// Mean colour distance between two pictures of one size.
double distance(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    // The second picture is scaled to the first one's size, so pictures of different sizes are
    // stretched into step rather than read out of range.
    const QImage y = b.convertToFormat(QImage::Format_RGB32).scaled(x.size());
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            // The three channel differences of a pixel are added, each from 0 to 255.
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    // Dividing by three channels times the pixel count gives a mean per channel from 0 to 255. A
    // single-pixel picture that differs by 30 in red alone gives 10.
    return sum / (3.0 * x.width() * x.height());
}

} // namespace

// The operator's road on the demo installation, on a real X server with two monitors: a hymn
// into the schedule, into the preview, live, and a section on the audience's monitor.
class TestShowLive final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Window id 0 grabs the desktop, cut to the rectangle of the second monitor, so the picture is
    // whatever the audience sees on it.
    QImage monitor2() const
    {
        const QRect second = plat::Screens::monitors().at(1);
        return QGuiApplication::primaryScreen()->grabWindow(0, second.x(), second.y(), second.width(), second.height())
            .toImage();
    }

private Q_SLOTS:
    void aHymnReachesTheAudience()
    {
        // Every later step uses monitors().at(1), so with one monitor the test is skipped rather
        // than failed.
        if (plat::Screens::monitors().size() < 2)
            QSKIP("needs two monitors");
        // A copy of the demo's song database: the program holds its database locked.
        const QString demo = QStringLiteral(VL_DEMO_DIR);
        QVERIFY2(QFile::exists(demo + QStringLiteral("/Vellora.db")), "make the demo first: tools/make-demo.sh <build>");
        // The program then locks only the copy in m_dir, which is removed together with the
        // temporary folder.
        QVERIFY(QFile::copy(demo + QStringLiteral("/Vellora.db"), m_dir.filePath(QStringLiteral("Vellora.db"))));
        // This points the application data at the copied database before the program is started
        // below.
        TestInstallation::writeApplicationData(QStringLiteral("Vellora Screen Show"),
                                               m_dir.path() + QStringLiteral("\\Vellora.db;DriverID=SQLite"), m_dir.path());

        // The responder is created before startup, so any message from then on is collected; the
        // final check expects no message texts at all.
        ScriptedResponder answers;
        startVellora(*plat::Application::instance());
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        QVERIFY(QTest::qWaitForWindowExposed(DisplayScreen));
        // QTRY_COMPARE polls until the display window covers exactly the second monitor, so grabs
        // of that area show the display.
        QTRY_COMPARE(DisplayScreen->geometry(), plat::Screens::monitors().at(1));

        plat::LocateOptions exact;
        // exact is a default LocateOptions; if no row named Amazing Grace is found, the test stops
        // here.
        QVERIFY(DM1->SongQuery->locate(QStringLiteral("Name"), QStringLiteral("Amazing Grace"), exact));
        // The grid's double-click handler is called directly; after it the schedule list must hold
        // exactly one row.
        MainForm->DBColGrid1DblClick();
        plat::ListBox &list = *MainForm->ListBox1;
        QCOMPARE(list.itemCount(), 1);
        list.setItemIndex(0);
        // The double-click lands at the centre of the row, as an operator would click. It must
        // fill at least three preview panels, the first captioned Verse 1.
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
        QVERIFY(MainForm->CategoryPanelGroup1->panels().size() >= 3);
        QCOMPARE(MainForm->CategoryPanelGroup1->panels().at(0)->caption(), QStringLiteral("Verse 1"));

        // After this double-click the live group must gain panels; QTRY_VERIFY waits for them.
        QTest::mouseDClick(MainForm->Panel16, Qt::LeftButton, {}, QPoint(130, 13)); // the "Show" bar
        QTRY_VERIFY(!MainForm->CategoryPanelGroup2->panels().isEmpty());
        // The client of each live panel is cast to a Memo; the first one must hold the opening
        // words of the hymn.
        auto *first = qobject_cast<plat::Memo *>(MainForm->CategoryPanelGroup2->panels().at(0)->client());
        QVERIFY(first->text().startsWith(QStringLiteral("Amazing grace! how sweet the sound")));
        // The live background must equal BackgroundEdit's Image3 picture; the band check below
        // compares the grab against it.
        const QImage background = MainForm->Image2->picture();
        QCOMPARE(background, BackgroundEdit->Image3->picture());

        // This grab is taken before the click, so white already on the monitor can be told apart
        // from the text that follows.
        const Shares before = shares(monitor2());
        QTest::mouseClick(first->viewport(), Qt::LeftButton);
        QApplication::processEvents();
        QImage shot;
        // The monitor is grabbed again and again until more than 1% of it is near-white; the last
        // grab stays in shot for the checks below.
        QTRY_VERIFY((shot = monitor2(), shares(shot).white > 0.01));
        const Shares text = shares(shot);
        // White must rise by more than one percentage point over the earlier grab, so a monitor
        // that was already bright does not pass.
        QVERIFY2(text.white > before.white + 0.01, qPrintable(QString::number(text.white)));
        QVERIFY2(text.black > 0.005, qPrintable(QString::number(text.black))); // the outline
        // Away from the text the audience sees the hymn's background: a band at the top.
        const QRect band(0, 0, shot.width(), shot.height() / 20);
        // The band is the top twentieth of the grab. The background is scaled to the grab's size
        // before the same band is cut, and the mean channel difference between the two must stay
        // below 12.
        QVERIFY2(distance(shot.copy(band), background.scaled(shot.size()).copy(band)) < 12,
                 qPrintable(QString::number(distance(shot.copy(band), background.scaled(shot.size()).copy(band)))));
        // The grab is saved in the working directory under a fixed name, which replaces the file
        // on each run.
        shot.save(QStringLiteral("monitor2-section.png"));

        MainForm->Button3->click(); // "Black"
        // More than 99% near-black pixels means that the whole monitor has gone black.
        QTRY_VERIFY(shares(monitor2()).black > 0.99);
        auto *second = qobject_cast<plat::Memo *>(MainForm->CategoryPanelGroup2->panels().at(1)->client());
        // A click on the second section after Black must put text on the monitor again.
        QTest::mouseClick(second->viewport(), Qt::LeftButton);
        QTRY_VERIFY(shares(monitor2()).white > 0.01);
        // Over the whole run the responder must have collected no message text.
        QCOMPARE(answers.messageTexts(), QStringList());
        stopVellora();
    }
};

VELLORA_TEST_MAIN(TestShowLive)

#include "tst_showlive.moc"
