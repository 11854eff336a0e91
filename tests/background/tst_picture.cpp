/*
 * Checks plat::Picture::load against files the tests write themselves. The extension picks the
 * loader, and a failure raises PictureError, or IoError for a missing file, with a message naming
 * the cause. Metafiles pass through an external converter that setConverterForTests can swap out,
 * and oversized pictures are either scaled down or refused. dialogFilters and PictureDialog are
 * checked for offering exactly the loadable extensions, for previewing, and for accepting a typed
 * name that has no file.
 */
#include "platform/ui/metafile.h"
#include "platform/ui/picture.h"
#include "platform/ui/picturedialog.h"
#include "tests/background/samplepictures.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

// Pictures load by their file's extension, and the open-picture dialog offers exactly the
// formats that load.
class TestPicture final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void loadsEveryFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format"); // how the test writes it; empty: a metafile
        // width is used only by raster rows; metafile rows pass 0 and take their size from
        // SamplePictures.
        QTest::addColumn<int>("width");
        QTest::newRow("jpg") << "a.jpg" << QByteArray("jpeg") << 40;
        // Mixed-case extensions must load like lower-case ones.
        QTest::newRow("jpeg, capitals") << "b.JPEG" << QByteArray("jpeg") << 40;
        QTest::newRow("png") << "c.png" << QByteArray("png") << 40;
        QTest::newRow("bmp") << "d.Bmp" << QByteArray("bmp") << 40;
        QTest::newRow("ico") << "e.ico" << QByteArray("ico") << 40;
        QTest::newRow("tif") << "f.tif" << QByteArray("tiff") << 40;
        QTest::newRow("tiff") << "g.TIFF" << QByteArray("tiff") << 40;
        QTest::newRow("emf") << "h.emf" << QByteArray() << 0;
        QTest::newRow("wmf") << "i.WMF" << QByteArray() << 0;
    }

    void loadsEveryFormat()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(int, width);
        const QString file = path(name);
        if (format.isEmpty()) {
            // The extension, in either case, picks which metafile kind is written.
            const bool enhanced = name.endsWith(QLatin1String("emf"), Qt::CaseInsensitive);
            const QColor fill(0, 102, 255);
            QVERIFY(SamplePictures::write(file, enhanced ? SamplePictures::enhancedMetafile(fill)
                                                         : SamplePictures::windowsMetafile(fill)));
            // Builds without metafile support must refuse both kinds with PictureError.
            if (!plat::Picture::metafilesSupported()) {
                QVERIFY_THROWS_EXCEPTION(plat::PictureError, plat::Picture::load(file));
                return;
            }
            const QImage image = plat::Picture::load(file);
            // The metafile is 100 by 50; one unit less is allowed for rounding in the conversion.
            QVERIFY(image.width() >= 99 && image.width() <= 100);
            QVERIFY(image.height() >= 49 && image.height() <= 50);
            // The centre of the drawn rectangle must be the fill colour exactly.
            QCOMPARE(QColor(image.pixel(image.width() / 2, image.height() / 2)).name(), fill.name());
            return;
        }
        QVERIFY(SamplePictures::writePicture(file, width, 30, QColor(0, 102, 255), format.constData()));
        const QImage image = plat::Picture::load(file);
        QCOMPARE(image.size(), QSize(width, 30));
        // (20, 15) is the centre of the 40 by 30 picture; a tolerance below 8 per channel allows
        // for JPEG.
        const QColor centre(image.pixel(20, 15));
        QVERIFY2(qAbs(centre.blue() - 255) < 8 && qAbs(centre.green() - 102) < 8 && centre.red() < 8,
                 qPrintable(centre.name()));
    }

    void refusesWhatDoesNotLoad_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // One PNG built in memory serves every row, so only the name decides what is refused.
        QByteArray png;
        {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::red);
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        QTest::newRow("unknown extension") << "a.txt" << png << "Unknown picture file extension (.txt)";
        // A name with no dot yields an empty extension, shown as (.).
        QTest::newRow("no extension") << "picture" << png << "Unknown picture file extension (.)";
        QTest::newRow("gif is not offered") << "a.gif" << png << "Unknown picture file extension (.gif)";
        // The extension names the loader; the content does not choose another.
        QTest::newRow("png content named jpg") << "b.jpg" << png << "Cannot load picture";
        // Starts like a JPEG but holds no image, so the JPEG loader must fail.
        QTest::newRow("damaged jpeg") << "c.jpg" << QByteArray("\xFF\xD8\xFF garbage", 12) << "Cannot load picture";
        QTest::newRow("empty png") << "d.png" << QByteArray() << "Cannot load picture";
        QTest::newRow("damaged emf") << "e.emf" << QByteArray(200, 'x') << "Cannot load picture";
        QTest::newRow("damaged wmf") << "f.wmf" << QByteArray(200, 'x') << "Cannot load picture";
    }

    void refusesWhatDoesNotLoad()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QVERIFY(SamplePictures::write(path(name), content));
        try {
            // A load that returns counts as failure; only a PictureError whose message starts with
            // the row's text passes.
            plat::Picture::load(path(name));
            QFAIL("loaded");
        } catch (const plat::PictureError &error) {
            QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
        }
    }

    // Metafiles whose header would make the libraries read past the data or ask for gigabytes
    // are damaged pictures, and so is every way the converter can fail.
    void damagedMetafiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        const QByteArray emf = SamplePictures::enhancedMetafile(Qt::blue);
        // Writes value as four little-endian bytes at offset at in a copy, so the original emf
        // stays intact for the next row.
        const auto patched = [](QByteArray bytes, int at, quint32 value) {
            qToLittleEndian(value, bytes.data() + at);
            return bytes;
        };
        // Each row breaks one header field of a valid file, as its name says, and expects the
        // matching reason in the message.
        QTest::newRow("emf description past the end") << "a.emf" << patched(patched(emf, 60, 0x40000000), 64, 88)
                                                      << "damaged (description)";
        QTest::newRow("emf header larger than the file") << "b.emf" << patched(emf, 4, 0x7FFFFFF0) << "damaged (header size)";
        QTest::newRow("emf total size past the end") << "c.emf" << patched(emf, 48, quint32(emf.size() + 4)) << "damaged (file size)";
        QTest::newRow("emf record past the end") << "d.emf" << patched(emf, 92, 0x10000) << "damaged (record size)";
        QTest::newRow("emf cut short") << "e.emf" << emf.left(100) << "damaged (file size)";
        // The largest record in the header sizes the library's record buffer.
        QTest::newRow("wmf asking for 4 GB") << "f.wmf" << patched(SamplePictures::windowsMetafile(Qt::blue), 22 + 12, 0x7FFFFFFF)
                                             << "damaged";
        QTest::newRow("wmf cut short") << "g.wmf" << SamplePictures::windowsMetafile(Qt::blue).left(40) << "damaged";
    }
    void damagedMetafiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        if (!plat::Picture::metafilesSupported())
            QSKIP("no metafile libraries on this build");
        QVERIFY(SamplePictures::write(path(name), content));
        try {
            plat::Picture::load(path(name));
            QFAIL("loaded");
        } catch (const plat::PictureError &error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Cannot load picture")), qPrintable(error.message()));
            // Both the common prefix and the specific reason must appear.
            QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
        }
    }

    void failingConverter_data()
    {
        QTest::addColumn<QString>("script"); // empty: no such program
        QTest::addColumn<QString>("reason");
        // Each script stands in for the converter: killed by a signal, exiting with 3, or printing
        // something that is no picture.
        QTest::newRow("crashes") << "kill -SEGV $$" << "the metafile is damaged";
        QTest::newRow("fails") << "exit 3" << "the metafile is damaged";
        QTest::newRow("answers nonsense") << "echo VLMF; cat >/dev/null" << "the metafile is damaged";
        // exec makes sleep the process itself, so ending that process ends the converter.
        QTest::newRow("never ends") << "exec sleep 30" << "did not end in time";
        // An empty script leaves no program at that path, so the converter cannot start.
        QTest::newRow("missing") << QString() << "converter did not start";
    }
    void failingConverter()
    {
        QFETCH(QString, script);
        QFETCH(QString, reason);
        if (!plat::Picture::metafilesSupported())
            QSKIP("no metafile libraries on this build");
        const QString program = path(QStringLiteral("converter.sh"));
        // Removed first so a script from an earlier row never survives into the "missing" row.
        QFile::remove(program);
        if (!script.isEmpty()) {
            QVERIFY(SamplePictures::write(program, "#!/bin/sh\n" + script.toUtf8() + "\n"));
            // Owner-only read, write and execute; without the execute bit the script could not
            // start.
            QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        const QString file = path(QStringLiteral("good.wmf"));
        QVERIFY(SamplePictures::write(file, SamplePictures::windowsMetafile(Qt::blue)));
        // The second argument limits how long the converter may run, which the "never ends" row
        // relies on.
        plat::Metafile::setConverterForTests(program, 500);
        QString message;
        try {
            plat::Picture::load(file);
        } catch (const plat::PictureError &error) {
            message = error.message();
        }
        // Restored before any check, so a failing check cannot leave later tests on the fake
        // converter.
        plat::Metafile::setConverterForTests({}, 0);
        QVERIFY2(message.contains(reason), qPrintable(message));
        // The same file loads once the real converter is back, so the failures came from the
        // scripts.
        QVERIFY(!plat::Picture::load(file).isNull()); // the real converter again
    }

    // A picture beyond what any window shows is decoded smaller, its shape kept; one too large
    // to decode is refused for its size before it is read.
    void largePictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QSize>("loaded"); // empty: refused
        QTest::addColumn<int>("format");
        // In colour, both decode to more than the reader's own limit of 128 MB.
        QTest::newRow("45 MP JPEG") << QSize(8192, 5464) << "jpg" << QSize(5015, 3345) << int(QImage::Format_RGB888);
        // A square shrinks to 4096 on both sides.
        QTest::newRow("8000x8000 PNG") << QSize(8000, 8000) << "png" << QSize(4096, 4096) << int(QImage::Format_RGB888);
        // Mono keeps the file and the filled image small; 3840 by 2160 is loaded without
        // reduction.
        QTest::newRow("4K PNG as it is") << QSize(3840, 2160) << "png" << QSize(3840, 2160) << int(QImage::Format_Mono);
        // Refused with "too large" instead of being decoded.
        QTest::newRow("20000x20000 PNG") << QSize(20000, 20000) << "png" << QSize() << int(QImage::Format_Mono);
    }
    void largePictures()
    {
        QFETCH(QSize, size);
        QFETCH(QString, extension);
        QFETCH(QSize, loaded);
        QFETCH(int, format);
        const QString path = m_dir.filePath(QStringLiteral("large.") + extension);
        QImage picture(size, QImage::Format(format));
        // fill(0) makes a single-colour picture, which compresses to a small file.
        picture.fill(0);
        QVERIFY(picture.save(path));
        // Frees the source image before loading, so two large images are never held at once.
        picture = QImage();
        if (loaded.isEmpty()) {
            try {
                plat::Picture::load(path);
                QFAIL("no error");
            } catch (const plat::PictureError &e) {
                QVERIFY2(e.message().contains(QStringLiteral("too large")), qPrintable(e.message()));
            }
            return;
        }
        const QImage image = plat::Picture::load(path);
        QCOMPARE(image.size(), loaded);
    }

    void missingFileIsAnIoError()
    {
        // A missing file raises IoError, not PictureError.
        QVERIFY_THROWS_EXCEPTION(plat::IoError, plat::Picture::load(path(QStringLiteral("missing.png"))));
    }

    void dialogOffersAllFormatsTogetherAndEachByItself()
    {
        const QStringList filters = plat::Picture::dialogFilters();
        const QStringList extensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                     QStringLiteral("bmp"), QStringLiteral("ico"), QStringLiteral("emf"),
                                     QStringLiteral("wmf"), QStringLiteral("tif"), QStringLiteral("tiff")};
        // One filter with every pattern, then one per extension: 1 + 9 = 10.
        QCOMPARE(filters.size(), 1 + extensions.size());
        QStringList patterns;
        for (const QString &e : extensions)
            patterns << QStringLiteral("*.") + e;
        // The combined filter ends with all the patterns in this order, separated by blanks.
        QVERIFY2(filters.first().endsWith(QLatin1Char('(') + patterns.join(QLatin1Char(' ')) + QLatin1Char(')')),
                 qPrintable(filters.first()));
        for (int i = 0; i < extensions.size(); ++i)
            QVERIFY2(filters.at(i + 1).endsWith(QStringLiteral("(*.%1)").arg(extensions.at(i))), qPrintable(filters.at(i + 1)));
    }

    void pictureDialogAcceptsTypedNamesAndPreviews()
    {
        plat::FileRequest request;
        request.kind = plat::FileRequest::Kind::OpenPicture;
        request.initialDir = m_dir.path();
        plat::PictureDialog dialog(request);
        QCOMPARE(dialog.fileMode(), QFileDialog::AnyFile); // a name without a file is accepted
        QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptOpen);
        // With no filter in the request, the dialog uses Picture::dialogFilters.
        QCOMPARE(dialog.nameFilters(), plat::Picture::dialogFilters());

        const QString picture = path(QStringLiteral("preview.png"));
        QVERIFY(SamplePictures::writePicture(picture, 64, 32, Qt::red, "png"));
        // showPreview fills the preview label and writes the size as "(64x32)".
        dialog.showPreview(picture);
        QVERIFY(!dialog.preview()->pixmap().isNull());
        QCOMPARE(dialog.previewSize()->text(), QStringLiteral("(64x32)"));

        // Something that is no picture, or no file, empties the pane and raises nothing.
        QVERIFY(SamplePictures::write(path(QStringLiteral("broken.png")), "nothing"));
        dialog.showPreview(path(QStringLiteral("broken.png")));
        QVERIFY(dialog.preview()->pixmap().isNull());
        QVERIFY(dialog.previewSize()->text().isEmpty());
        // A folder is no file, so the preview stays empty.
        dialog.showPreview(m_dir.path());
        QVERIFY(dialog.preview()->pixmap().isNull());

        // A typed name under which no file exists is taken as it is.
        dialog.open();
        dialog.selectFile(path(QStringLiteral("typed-only.jpg")));
        static_cast<QDialog &>(dialog).accept(); // the file dialog's own checks run
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedFiles(), QStringList{path(QStringLiteral("typed-only.jpg"))});

        // A filter in the request replaces the built-in list entirely.
        request.filter = QStringLiteral("Only PNG (*.png)");
        plat::PictureDialog own(request);
        QCOMPARE(own.nameFilters(), QStringList{QStringLiteral("Only PNG (*.png)")});
    }
};

int main(int argc, char **argv)
{
    // PictureDialog and its preview QLabel are widgets, so a QApplication is needed.
    QApplication app(argc, argv);
    TestPicture test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_picture.moc"
