/*
 * Checks that the data module's start-up, run on a new song database holding one reference row,
 * reports problems through the responder and switches the active style. Each data row gives a
 * reference code, its value, the messages expected and whether the style should change; an empty
 * value stands for a style other than the current one. Every message must be an Error, and the
 * song query opens in all cases.
 */
#include "database/VLData.h"
#include "platform/data/query.h"
#include "platform/ui/stylemanager.h"
#include "tests/support/installation.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QTemporaryDir>
#include <QTest>

// The data module under the application object: its styles reach the style manager and its
// messages the dialogs seam.
class TestVLDataUi final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startReachesTheUserInterface_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("styleChanged");
        QTest::newRow("known style") << "APPEARANCE" << "" << QStringList{} << true;
        QTest::newRow("unknown style") << "APPEARANCE" << "No Such Style"
                                       << QStringList{"Style 'No Such Style' not found"} << false;
        QTest::newRow("bad copyright size") << "CRSIZE" << "12x"
                                            << QStringList{"'12x' is not a valid integer value"} << false;
    }
    void startReachesTheUserInterface()
    {
        QFETCH(QString, code);
        QFETCH(QString, value);
        QFETCH(QStringList, messages);
        QFETCH(bool, styleChanged);
        plat::StyleManager &styles = plat::StyleManager::instance();
        const QString before = styles.activeStyleName();
        const QStringList names = styles.styleNames();
        QVERIFY(names.size() >= 2);
        // Takes the first listed style unless it is the active one, then the second, which is why
        // at least two names are required.
        const QString other = before == names[0] ? names[1] : names[0];
        if (value.isEmpty())
            value = u' ' + other + u' ';

        QTemporaryDir dir;
        ScriptedResponder answers;
        TDM1 dm;
        // The data module takes the connection string createSongDatabase returns; DataModuleCreate
        // then opens it.
        dm.SetConnectionStr(TestInstallation::createSongDatabase(dir.path(), {{code, value}}));
        dm.DataModuleCreate();
        QCOMPARE(answers.messageTexts(), messages);
        for (const plat::MessageRequest &m : answers.messages)
            QVERIFY(m.type == plat::MsgType::Error);
        QCOMPARE(styles.activeStyleName(), styleChanged ? other : before);
        QVERIFY(dm.SongQuery->isActive());
    }
};

VELLORA_TEST_MAIN(TestVLDataUi)

#include "tst_vldata_ui.moc"
