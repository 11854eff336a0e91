/*
 * Checks the drop-down control. Sorting orders entries without regard to case and keeps the same
 * entry selected. Confirming typed text with Return maps it to an entry while ignoring case.
 * OnChange fires once per confirmation or keyboard pick. The helper collects the entry texts in
 * order for comparison.
 */
#include "platform/ui/combobox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// The drop-down list: its sorted mode, the selected entry's text, and when OnChange comes.
class TestComboBox final : public QObject
{
    Q_OBJECT

    static QStringList entries(const plat::ComboBox &box)
    {
        QStringList texts;
        for (int i = 0; i < box.count(); ++i)
            texts << box.itemText(i);
        return texts;
    }

private Q_SLOTS:
    void sortedKeepsAlphabeticalOrderAndTheSelection()
    {
        plat::ComboBox box;
        box.addItems({QStringLiteral("Windows"), QStringLiteral("carbon"), QStringLiteral("Auric")});
        box.setCurrentIndex(1);
        box.setSorted(true);
        // The order ignores case, which puts lowercase "carbon" between the two capitalized
        // entries.
        QCOMPARE(entries(box), (QStringList{"Auric", "carbon", "Windows"}));
        QCOMPARE(box.selectedText(), QStringLiteral("carbon"));
        box.addItem(QStringLiteral("Glacier"));
        box.addItems({QStringLiteral("Beige"), QStringLiteral("Zinc")});
        // Items added while sorted go into their sorted place, and the selection follows its
        // entry, now at index 2, rather than staying at the old index.
        QCOMPARE(entries(box), (QStringList{"Auric", "Beige", "carbon", "Glacier", "Windows", "Zinc"}));
        QCOMPARE(box.selectedText(), QStringLiteral("carbon"));
        box.setSorted(false);
        box.addItem(QStringLiteral("Amber"));
        // Once unsorted, a new item goes to the end even though it would sort first.
        QCOMPARE(box.itemText(box.count() - 1), QStringLiteral("Amber"));
    }

    void confirmedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("selected");
        QTest::newRow("an entry") << "Auric" << "Auric" << "Auric";
        // Typed text that matches an entry except for case shows and selects the entry's own
        // spelling.
        QTest::newRow("another case") << "carbon" << "Carbon" << "Carbon";
        // Text with no matching entry stays in the field but selects nothing.
        QTest::newRow("no entry") << "Foo" << "Foo" << "";
        QTest::newRow("nothing") << "" << "" << "";
    }

    void confirmedText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, selected);
        plat::ComboBox box;
        box.setEditable(true);
        box.addItems({QStringLiteral("Windows"), QStringLiteral("Auric"), QStringLiteral("Carbon")});
        box.setCurrentIndex(0);
        QStringList changes;
        box.OnChange = [&] { changes << box.selectedText(); };
        // Clearing first makes the typed keys replace the initial entry's text rather than extend
        // it.
        box.lineEdit()->clear();
        QTest::keyClicks(&box, typed);
        QTest::keyClick(&box, Qt::Key_Return);
        // One change per confirmation, and typed text never becomes an entry.
        QCOMPARE(changes, QStringList{selected});
        QCOMPARE(box.currentText(), shown);
        QCOMPARE(box.count(), 3);
    }

    void pickingAnEntryIsAChange()
    {
        plat::ComboBox box;
        box.addItems({QStringLiteral("Windows"), QStringLiteral("Auric")});
        box.setCurrentIndex(0);
        QStringList changes;
        box.OnChange = [&] { changes << box.selectedText(); };
        box.setCurrentIndex(1); // the program's own selection is none
        // Up moves from the second entry back to the first, and that keyboard pick is reported
        // once.
        QTest::keyClick(&box, Qt::Key_Up);
        QCOMPARE(changes, QStringList{QStringLiteral("Windows")});
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestComboBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_combobox.moc"
