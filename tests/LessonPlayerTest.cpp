// A lesson played forward, back and to its end: the rules of a position as a
// table, the player's calls on a stage, and the windows driven by it, which
// must end as the same commands pressed by hand leave them.

#include "Accessibility.h"
#include "LessonPlayer.h"
#include "Main.h"
#include "StorageForm.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Four commands, of which only put and clear have notes. The tests so meet a command before the
// first noted one, a command with its own note, and one that has to fall back on an earlier note.
constexpr char coSmallLesson[] = "> Opening.\n"
                                 "storage\n"
                                 "put 5\n"
                                 "> After put.\n"
                                 "> Two lines.\n"
                                 "remfirst\n"
                                 "clear\n"
                                 "> After clear.\n";

// A stage that writes down what it is asked to do.
class TRecordingStage : public TLessonStage
{
public:
    void StartAfresh() override { FCalls << QStringLiteral("afresh"); }
    void Play(const TLessonCommand &ACommand) override
    {
        FCalls << QString::fromStdString(LessonCommandText(ACommand));
    }
    // Records the two flags as signs: "<" when going back is possible, ">" when going on is, and
    // "-" for either that is not. The start thus ends in "->" and the end in "<-". The note is not
    // recorded.
    void ShowLesson(const std::string &APosition, const std::string &, bool ACanGoBack, bool ACanGoOn) override
    {
        FCalls << QStringLiteral("show %1 %2%3")
                      .arg(QString::fromStdString(APosition))
                      .arg(ACanGoBack ? "<" : "-")
                      .arg(ACanGoOn ? ">" : "-");
    }

    // Kept in call order, so one comparison checks both the calls and their sequence.
    QStringList FCalls;
};

// Searches the main form's children at any depth and gives null when there is no storage form. The
// tests call it after a lesson or OpenStorageForm has brought the form up.
TStorageForm *StorageOf(TMainForm *AForm)
{
    return AForm->findChild<TStorageForm *>();
}

QString Log(TMainForm *AForm)
{
    return AForm->findChild<QPlainTextEdit *>("HistoryMemo")->toPlainText();
}

// The queue's shape as the main window shows it: its count and the
// picture's description, which names the slots, the head and the tail.
QString Shape(TMainForm *AForm)
{
    return AForm->findChild<QLineEdit *>("CountEdit")->text() + QLatin1Char('/')
        + AForm->findChild<QWidget *>("QueuePicture")->accessibleDescription();
}

void ClickLesson(TMainForm *AForm, const char *AButton)
{
    auto *VButton = StorageOf(AForm)->findChild<QPushButton *>(AButton);
    // click() does nothing on a disabled button but works on a hidden one, so both are checked
    // first. A failed QVERIFY returns from this helper only; the calling test goes on, with the
    // failure recorded.
    QVERIFY(VButton->isVisible() && VButton->isEnabled());
    VButton->click();
}

QString Position(TMainForm *AForm)
{
    return StorageOf(AForm)->findChild<QLabel *>("LessonPosition")->text();
}

// Message boxes are windows, so they are looked for among the application's top-level widgets and
// not under one form. Boxes of all living forms are included, which is why a test that counts them
// depends on cleanup after the test before it.
QStringList Messages()
{
    QStringList VTexts;
    for (QWidget *VWidget : QApplication::topLevelWidgets())
        if (auto *VBox = qobject_cast<QMessageBox *>(VWidget); VBox && VBox->isVisible())
            VTexts << VBox->text();
    return VTexts;
}

} // namespace

// QTest runs the private slots as tests. A slot ending in _data fills the table for the slot it is
// named after, and cleanup runs after each row, so no form or box passes from one row to the next.
class TLessonPlayerTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void positionRules_data();
    void positionRules();
    void playerDrivesItsStage();
    void lessonPlaysAsPressedByHand();
    void backReplaysTheWayThere();
    void badLessonChangesNothing_data();
    void badLessonChangesNothing();
    void shippedLessonsPlayToTheEnd_data();
    void shippedLessonsPlayToTheEnd();

private:
    TMainForm *NewForm();

    // Owns the forms of the running test; the plain pointers NewForm returns are valid until
    // cleanup clears this list. A second form may make the vector grow, which moves the owners but
    // not the forms.
    std::vector<std::unique_ptr<TMainForm>> FForms;
};

void TLessonPlayerTest::cleanup()
{
    // The loop walks a copy of the widget list, so deleting inside it is allowed. A deleted box
    // also takes itself off its parent's list of children, so clearing the forms afterwards does
    // not delete it twice.
    for (QWidget *VWidget : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox *>(VWidget))
            delete VWidget;
    FForms.clear();
}

TMainForm *TLessonPlayerTest::NewForm()
{
    FForms.push_back(std::make_unique<TMainForm>());
    FForms.back()->show();
    return FForms.back().get();
}

// A row gives the number of commands played, the position Back leads to, the note on show and the
// text of the position. With 0 played, Back leads to 0 again.
void TLessonPlayerTest::positionRules_data()
{
    QTest::addColumn<int>("played");
    QTest::addColumn<int>("back");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("text");
    QTest::newRow("start") << 0 << 0 << "Opening." << "at the start: 4 commands";
    QTest::newRow("no note of its own: the opening note") << 1 << 0 << "Opening." << "command 1 of 4: storage";
    QTest::newRow("its own note") << 2 << 1 << "After put.\nTwo lines." << "command 2 of 4: put 5";
    QTest::newRow("no note: the latest before") << 3 << 2 << "After put.\nTwo lines." << "command 3 of 4: remfirst";
    QTest::newRow("end") << 4 << 3 << "After clear." << "command 4 of 4: clear";
}

void TLessonPlayerTest::positionRules()
{
    QFETCH(int, played);
    const TLesson VLesson = ParseLesson(coSmallLesson);
    // QTEST compares with the named column of the current row and needs the same type on both
    // sides, hence the casts to int and QString.
    QTEST(int(LessonPositionBefore(std::size_t(played))), "back");
    QTEST(QString::fromStdString(LessonNoteAt(VLesson, std::size_t(played))), "note");
    QTEST(QString::fromStdString(LessonPositionText(VLesson, std::size_t(played))), "text");
}

// Back starts afresh and plays the way there again; a lesson with a
// mistake is not handed to the stage at all.
void TLessonPlayerTest::playerDrivesItsStage()
{
    TRecordingStage VStage;
    TLessonPlayer VPlayer(VStage);
    QVERIFY_THROWS_EXCEPTION(TLessonError, VPlayer.Open("put x\n"));
    QVERIFY(VStage.FCalls.isEmpty());
    VPlayer.Open(coSmallLesson);
    // At the start Back has nowhere to go, and it leaves no call in the record. The same holds for
    // the last Next, which comes after ToEnd.
    VPlayer.Back();
    VPlayer.Next();
    VPlayer.Next();
    VPlayer.Next();
    VPlayer.Back();
    VPlayer.ToEnd();
    VPlayer.Next();
    // Back from position 3 costs a fresh start and two plays, while ToEnd plays the remaining two
    // commands from where it stands. In both cases the lesson is shown once, after the last play,
    // and not between the commands.
    QCOMPARE(VStage.FCalls,
             QStringList({"afresh", "show at the start: 4 commands ->",
                          "storage", "show command 1 of 4: storage <>",
                          "put 5", "show command 2 of 4: put 5 <>",
                          "remfirst", "show command 3 of 4: remfirst <>",
                          "afresh", "storage", "put 5", "show command 2 of 4: put 5 <>",
                          "remfirst", "clear", "show command 4 of 4: clear <-"}));
    QCOMPARE(VPlayer.Played(), std::size_t(4));
}

// Played from a program that has run commands already, the lesson starts
// afresh: its log after the start-up lines, its shape and its costs are
// those of a fresh program pressed by hand.
void TLessonPlayerTest::lessonPlaysAsPressedByHand()
{
    TMainForm *VPlayed = NewForm();
    TMainForm *VByHand = NewForm();
    VPlayed->findChild<QPushButton *>("PutButton")->click();
    VPlayed->findChild<QPushButton *>("RandomButton")->click();
    // Taken after the two presses, because opening a lesson adds to the log and does not empty it.
    const QString VBefore = Log(VPlayed);
    VPlayed->OpenLesson("hand.txt", "put 1\nput 2\nrandom 7\nput 3\nstorage\ntextbook on\n"
                                    "put 4\nput 5\nput 6\nput 7\nput 8\nstep start\nstep next\n"
                                    "remfirst\nremfirst\nclear\nput -3\n");
    QCOMPARE(Position(VPlayed), QStringLiteral("at the start: 17 commands"));
    ClickLesson(VPlayed, "LessonEnd");

    auto Put = [VByHand](const QString &AValue) {
        VByHand->findChild<QLineEdit *>("PutEdit")->setText(AValue);
        VByHand->findChild<QPushButton *>("PutButton")->click();
    };
    Put("1");
    Put("2");
    // The lesson's "random 7" both sets the seed and presses the button, so by hand it takes these
    // two steps.
    VByHand->SeedRandom(7);
    VByHand->findChild<QPushButton *>("RandomButton")->click();
    // If the field held 3 already, the next put would give the same result without writing its
    // value there.
    QVERIFY(VByHand->findChild<QLineEdit *>("PutEdit")->text() != "3");
    Put("3");
    VByHand->OpenStorageForm();
    StorageOf(VByHand)->findChild<QCheckBox *>("Textbook")->setChecked(true);
    for (const char *VValue : {"4", "5", "6", "7", "8"})
        Put(VValue);
    // This single press has to match the lesson's "step start" and "step next" together.
    StorageOf(VByHand)->findChild<QPushButton *>("StepForward")->click();
    for (const char *VButton : {"RemoveButton", "RemoveButton", "ClearButton"})
        VByHand->findChild<QPushButton *>(VButton)->click();
    Put("-3");

    // The log's heading once, then the start-up lines again.
    QCOMPARE(Log(VPlayed), VBefore + QLatin1Char('\n') + Log(VByHand).section(QLatin1Char('\n'), 1));
    QCOMPARE(Shape(VPlayed), Shape(VByHand));
    QCOMPARE(StorageOf(VPlayed)->findChild<QPlainTextEdit *>("CostText")->toPlainText(),
             StorageOf(VByHand)->findChild<QPlainTextEdit *>("CostText")->toPlainText());
    QCOMPARE(Position(VPlayed), QStringLiteral("command 17 of 17: put -3"));
    QVERIFY(!StorageOf(VPlayed)->findChild<QPushButton *>("LessonNext")->isEnabled());
}

// Back by its key goes to the shape one command earlier, the log showing
// the way there again; Next by its key plays on.
void TLessonPlayerTest::backReplaysTheWayThere()
{
    TMainForm *VForm = NewForm();
    const QString VFresh = Log(VForm);
    VForm->OpenLesson("back.txt", coSmallLesson);
    TStorageForm *VStorage = StorageOf(VForm);
    // A window's shortcuts work only while that window is active, so the wait must succeed before
    // the first key is sent.
    QApplication::setActiveWindow(VStorage);
    QVERIFY(QTest::qWaitForWindowActive(VStorage));
    QTest::keyClick(VStorage, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(VStorage, Qt::Key_Right, Qt::ControlModifier);
    const QString VShapeAfterPut = Shape(VForm);
    // The lines added by opening the lesson and playing two commands. Going back to position 2
    // must add exactly these once more.
    const QString VWayThere = Log(VForm).mid(VFresh.size());
    // The note's two lines in a row are one paragraph.
    QCOMPARE(VStorage->findChild<QPlainTextEdit *>("LessonNote")->toPlainText(), QStringLiteral("After put. Two lines."));
    auto *VAnnouncer = VStorage->findChild<TAnnouncer *>();
    // The announced text is read from the announcer's accessible name.
    QVERIFY(VAnnouncer->accessibleName().contains("After put. Two lines."));
    QTest::keyClick(VStorage, Qt::Key_Right, Qt::ControlModifier);
    // Without a change here, the equal shapes after Back would prove nothing.
    QVERIFY(Shape(VForm) != VShapeAfterPut);
    // The note stays on show, and is not said again.
    QVERIFY2(VAnnouncer->accessibleName().startsWith("command 3 of 4, remfirst")
                 && !VAnnouncer->accessibleName().contains("After put"),
             qPrintable(VAnnouncer->accessibleName()));
    const QString VLog = Log(VForm);
    QTest::keyClick(VStorage, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(Shape(VForm), VShapeAfterPut);
    QCOMPARE(Position(VForm), QStringLiteral("command 2 of 4: put 5"));
    QCOMPARE(Log(VForm), VLog + VWayThere);
    QTest::keyClick(VStorage, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(Position(VForm), QStringLiteral("command 4 of 4: clear"));
    QCOMPARE(VForm->findChild<QLineEdit *>("CountEdit")->text(), QStringLiteral("0"));
}

void TLessonPlayerTest::badLessonChangesNothing_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("a mistake") << QByteArray("storage\nput x\n")
                               << R"(bad.txt: line 2, column 5: expected a whole number after "put", found "x")";
    QTest::newRow("no command") << QByteArray("> only a note\n") << "bad.txt: ";
    // One byte over the limit, the smallest size that is refused.
    QTest::newRow("too large") << QByteArray(qsizetype(coMaxLessonBytes) + 1, 'a') << "bad.txt: ";
    // The empty text marks this row as the one that goes through OpenLessonFile, so a row for an
    // empty lesson cannot be added in the same way.
    QTest::newRow("no such file") << QByteArray() << "/nonexistent/bad.txt: ";
}

void TLessonPlayerTest::badLessonChangesNothing()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    TMainForm *VForm = NewForm();
    VForm->OpenLesson("good.txt", "put 1\nput 2\n");
    // With one of two commands played, a position that was reset and one that moved on would both
    // be noticed.
    ClickLesson(VForm, "LessonNext");
    const QString VLog = Log(VForm);
    const QString VShape = Shape(VForm);
    if (text.isEmpty())
        VForm->OpenLessonFile("/nonexistent/bad.txt");
    else
        VForm->OpenLesson("bad.txt", text);
    QCOMPARE(Log(VForm), VLog);
    QCOMPARE(Shape(VForm), VShape);
    QCOMPARE(Position(VForm), QStringLiteral("command 1 of 2: put 1"));
    // The box is still open at this point, so it must not be one that holds up its caller until it
    // is closed.
    const QStringList VMessages = Messages();
    QCOMPARE(VMessages.size(), 1);
    // A row that gives the message's start only checks that a reason follows.
    if (message.endsWith(QStringLiteral(": ")))
        QVERIFY2(VMessages[0].startsWith(message) && VMessages[0].size() > message.size() + 5, qPrintable(VMessages[0]));
    else
        QCOMPARE(VMessages[0], message);
}

void TLessonPlayerTest::shippedLessonsPlayToTheEnd_data()
{
    QTest::addColumn<QString>("path");
    // The macro is joined with the text after it, so it has to be a string literal.
    const QDir VLessons(QStringLiteral(VARNELLE_SOURCE_DIR "/lessons"));
    const QStringList VNames = VLessons.entryList({QStringLiteral("*.txt")});
    // A wrong path gives an empty list and no error, so it is caught here.
    QVERIFY(!VNames.isEmpty());
    // Each lesson file becomes a row under its own name, so a new one is covered without a change
    // to the test.
    for (const QString &VName : VNames)
        QTest::newRow(qPrintable(VName)) << VLessons.filePath(VName);
}

void TLessonPlayerTest::shippedLessonsPlayToTheEnd()
{
    QFETCH(QString, path);
    TMainForm *VForm = NewForm();
    VForm->OpenLessonFile(path);
    // No box here means that the file was read and parsed; none after LessonEnd means that playing
    // it raised no message either.
    QCOMPARE(Messages(), QStringList());
    QVERIFY(Position(VForm).startsWith("at the start: "));
    ClickLesson(VForm, "LessonEnd");
    QCOMPARE(Messages(), QStringList());
    QFile VFile(path);
    QVERIFY(VFile.open(QIODevice::ReadOnly));
    // Parsed again only to learn the number of commands, so that a lesson which stops before its
    // last command fails.
    const TLesson VLesson = ParseLesson(VFile.readAll().toStdString());
    QCOMPARE(Position(VForm), QString::fromStdString(LessonPositionText(VLesson, VLesson.FCommands.size())));
}

// Supplies a main with the QApplication that widgets need. The moc file follows because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TLessonPlayerTest)
#include "LessonPlayerTest.moc"
