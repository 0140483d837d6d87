/*
 * Tests TextEditCompletion, an editor that opens its QCompleter's popup for the word being typed
 * once the word has minChars characters, which is 2 by default. The popup closes at a word end,
 * and the editor leaves Return to the popup. An activated completion replaces only the word at the
 * cursor. A completer shared by two editors follows the focus. Tests that look at the popup show
 * the editor first, and the helper names() gives each test a completer parented to its widget.
 */
#include "texteditcompletion.h"
#include "tumotest.h"

#include <QAbstractItemView>
#include <QCompleter>

class TestTextEditCompletion : public QObject
{
    Q_OBJECT

private:
    // Types the text key by key (QTest::keyClicks knows ASCII only).
    static void type(QWidget *widget, const QString &text)
    {
        for (const QChar c : text) {
            // An ASCII letter or digit maps to its key code through its upper case, since
            // Qt::Key_A equals 'A'. Other characters, such as 'ü' or ',', go as Key_unknown with
            // the character as the event text, which the editor inserts.
            const Qt::Key key = c.unicode() < 128 && c.isLetterOrNumber() ? Qt::Key(c.toUpper().unicode())
                : c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
        }
    }
    static QCompleter *names(QObject *parent)
    {
        return new QCompleter(QStringList({"Müller", "mühle", "Meier", "Schulz"}), parent);
    }

private slots:
    void withoutCompleterAPlainEditor();
    void popupOpensFromTheMinimumLength();
    void wordEndHidesThePopup_data();
    void wordEndHidesThePopup();
    void popupKeysAreLeftToThePopup();
    void completionReplacesTheTypedWord();
    void focusTakesTheSharedCompleter();
    void placeholderNamesTheMinimum();
};

void TestTextEditCompletion::withoutCompleterAPlainEditor()
{
    TextEditCompletion edit;
    QVERIFY(edit.placeholderText().isEmpty());
    // Without a completer the editor still reports a minimum of 2 but shows no placeholder, and
    // typing only inserts text.
    QCOMPARE(edit.minChars(), 2);
    type(&edit, QStringLiteral("Herr Mül"));
    QCOMPARE(edit.toPlainText(), QStringLiteral("Herr Mül"));
}

void TestTextEditCompletion::popupOpensFromTheMinimumLength()
{
    TextEditCompletion edit;
    QCompleter *completer = names(&edit);
    edit.setCompleter(completer);
    edit.show();
    // One character is below the minimum of 2, so no popup opens; the second character opens it.
    QTest::keyClicks(&edit, QStringLiteral("M"));
    QVERIFY(!completer->popup()->isVisible());
    type(&edit, QStringLiteral("ü"));
    QVERIFY(completer->popup()->isVisible());
    QCOMPARE(completer->completionPrefix(), QStringLiteral("Mü"));
    // The lower-case "mühle" counts too, so the matching ignores case.
    QCOMPARE(completer->completionCount(), 2); // Müller, mühle
    QCOMPARE(completer->popup()->currentIndex().row(), 0);
    // A space ends the word, which closes the popup.
    QTest::keyClick(&edit, Qt::Key_Space);
    QVERIFY(!completer->popup()->isVisible());
}

void TestTextEditCompletion::wordEndHidesThePopup_data()
{
    QTest::addColumn<QString>("key");
    for (const char *end : {",", ".", "-", "(", "'"})
        QTest::newRow(end) << QString::fromLatin1(end);
}

void TestTextEditCompletion::wordEndHidesThePopup()
{
    QFETCH(QString, key);
    TextEditCompletion edit;
    QCompleter *completer = names(&edit);
    edit.setCompleter(completer);
    edit.show();
    // "Mei" has three characters, enough to open the popup on "Meier".
    QTest::keyClicks(&edit, QStringLiteral("Mei"));
    QVERIFY(completer->popup()->isVisible());
    type(&edit, key);
    QVERIFY(!completer->popup()->isVisible());
}

void TestTextEditCompletion::popupKeysAreLeftToThePopup()
{
    TextEditCompletion edit;
    QCompleter *completer = names(&edit);
    edit.setCompleter(completer);
    edit.show();
    QTest::keyClicks(&edit, QStringLiteral("Sch"));
    QVERIFY(completer->popup()->isVisible());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(&edit, &enter);
    // The editor ignores Return while the popup is open, so no line break is added.
    QVERIFY(!enter.isAccepted());
    QCOMPARE(edit.toPlainText(), QStringLiteral("Sch"));
}

void TestTextEditCompletion::completionReplacesTheTypedWord()
{
    TextEditCompletion edit;
    QCompleter *completer = names(&edit);
    edit.setCompleter(completer);
    type(&edit, QStringLiteral("Herr Mül"));
    // Emitting activated directly shows the editor is connected to it. "Mül" becomes "Müller", and
    // the cursor ends at 11, the end of the text.
    emit completer->activated(QStringLiteral("Müller"));
    QCOMPARE(edit.toPlainText(), QStringLiteral("Herr Müller"));
    QCOMPARE(edit.textCursor().position(), edit.toPlainText().length());

    // In the middle of a text only the word is replaced.
    edit.setPlainText(QStringLiteral("Herr Mei und Frau"));
    QTextCursor cursor = edit.textCursor();
    // Position 8 follows "Mei", which runs from 5 to 8. It is replaced by "Meier", and the cursor
    // lands after it at 5 + 5 = 10.
    cursor.setPosition(8);
    edit.setTextCursor(cursor);
    edit.insertCompletion(QStringLiteral("Meier"));
    QCOMPARE(edit.toPlainText(), QStringLiteral("Herr Meier und Frau"));
    QCOMPARE(edit.textCursor().position(), 10);
}

void TestTextEditCompletion::focusTakesTheSharedCompleter()
{
    QWidget window;
    auto *first = new TextEditCompletion(&window);
    auto *second = new TextEditCompletion(&window);
    QCompleter *completer = names(&window);
    first->setCompleter(completer);
    second->setCompleter(completer);
    // Setting the same completer on a second editor moves the completer's widget there, and a
    // focus-in takes it back.
    QCOMPARE(completer->widget(), second);
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(first, &focus);
    QCOMPARE(completer->widget(), first);
    // Only the editor that owns the completer takes its completions.
    second->setPlainText(QStringLiteral("Mü"));
    // second is no longer the completer's widget, so the completion is refused.
    second->insertCompletion(QStringLiteral("Müller"));
    QCOMPARE(second->toPlainText(), QStringLiteral("Mü"));
    // A completer taken away no longer reaches the editor.
    first->setCompleter(nullptr);
    first->setPlainText(QStringLiteral("Mü"));
    emit completer->activated(QStringLiteral("Müller"));
    QCOMPARE(first->toPlainText(), QStringLiteral("Mü"));
}

void TestTextEditCompletion::placeholderNamesTheMinimum()
{
    TextEditCompletion edit;
    edit.setCompleter(names(&edit));
    QCOMPARE(edit.placeholderText(),
             QStringLiteral("ab 2 Zeichen steht pro Wort die Autovervollständigung zur Verfügung"));
    // The placeholder follows the minimum. At 0 the placeholder is empty and, as shown below,
    // typing opens no popup.
    edit.setMinChars(3);
    QVERIFY(edit.placeholderText().startsWith(QStringLiteral("ab 3 Zeichen")));
    edit.setMinChars(0);
    QVERIFY(edit.placeholderText().isEmpty());
    edit.show();
    type(&edit, QStringLiteral("Müll"));
    QVERIFY(!edit.completer()->popup()->isVisible());
}

TUMO_TEST_MAIN(TestTextEditCompletion)
#include "tst_texteditcompletion.moc"
