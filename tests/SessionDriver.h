// A random session on the real window, driven as a person would: clicks,
// typing, pasting, Tab, Return, Space and resizes, and the storage window
// opened, zoomed, stepped, predicted in and closed, which never changes the
// queue. Beside it runs an
// independent prediction of the log: the queue model, the integer rule
// written a second way, and the transcript formats. Used by the window tests
// (a few hundred actions) and the soak (a hundred thousand).

#ifndef SESSIONDRIVER_H
#define SESSIONDRIVER_H

#include "IntegerReference.h"
#include "QueueModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontInfo>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

#include <random>

class TSessionDriver
{
public:
    TSessionDriver(QWidget *AForm, std::uint64_t ASeed)
        : FForm(AForm)
        , FRandom(ASeed)
        , FClear(AForm->findChild<QPushButton *>("ClearButton"))
        , FRemove(AForm->findChild<QPushButton *>("RemoveButton"))
        , FPut(AForm->findChild<QPushButton *>("PutButton"))
        , FRandomButton(AForm->findChild<QPushButton *>("RandomButton"))
        , FPutEdit(AForm->findChild<QLineEdit *>("PutEdit"))
        , FCountEdit(AForm->findChild<QLineEdit *>("CountEdit"))
        , FHistory(AForm->findChild<QPlainTextEdit *>("HistoryMemo"))
        , FPanel(AForm->findChild<QWidget *>("Panel1"))
    {
        FExpected = FHistory->toPlainText().split('\n');
    }

    // Performs AActions actions, checking the controls after each; the
    // caller compares the whole log with Expected() at the end.
    void Run(int AActions)
    {
        for (int VAction = 0; VAction < AActions && !QTest::currentTestFailed(); ++VAction) {
            Step();
            if (QTest::currentTestFailed())
                qWarning("failed at action %d", VAction);
        }
    }

    const QStringList &Expected() const { return FExpected; }

private:
    // A storage window's control that runs commands of its own (the worst
    // case, a lesson's controls) or waits for a person (a file dialog, the
    // save menu).
    static bool IsOwnCommands(const QWidget *AControl)
    {
        static const QStringList coNames{"WorstCase",  "OpenLesson", "LessonBack", "LessonNext",
                                         "LessonEnd",  "LessonClose", "CopyLink",  "SaveDrawing"};
        return coNames.contains(AControl->objectName());
    }

    void Step()
    {
        const unsigned VRoll = FRandom() % 100;
        if (VRoll < 25)
            Press(FPut, false);
        else if (VRoll < 45)
            Press(FRemove, false);
        else if (VRoll < 47)
            Press(FClear, false);
        else if (VRoll < 55)
            Press(FRandomButton, false);
        else if (VRoll < 68)
            Type();
        else if (VRoll < 74)
            Paste();
        else if (VRoll < 77)
            SetFieldAsTheProgramMay();
        else if (VRoll < 81)
            Key(Qt::Key_Tab);
        else if (VRoll < 84)
            Key(Qt::Key_Return);
        else if (VRoll < 89)
            Key(Qt::Key_Space);
        else if (VRoll < 91)
            Key(Qt::Key_Escape);
        else if (VRoll < 95)
            Key(Qt::Key_Backspace);
        else if (VRoll < 98)
            UseStorageForm();
        else
            Resize();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(FCountEdit->text(), QString::number(FModel.Count()));
        QCOMPARE(FRemove->isEnabled(), FModel.Count() > 0);
        QCOMPARE(FPut->isEnabled(), ReferenceStrToInt(FPutEdit->text().toStdString()).has_value());
    }

    void AppendViews()
    {
        FExpected << "Intern: " + QString::fromStdString(FModel.Internally())
                  << "Extern: " + QString::fromStdString(FModel.Externally());
    }

    // The button's effect as predicted, then the press: by mouse, or by
    // Space when it has the focus.
    void Press(QPushButton *AButton, bool ABySpace)
    {
        const QString VField = FPutEdit->text();
        const bool VEnabled = AButton->isEnabled();
        if (ABySpace)
            QTest::keyClick(AButton, Qt::Key_Space);
        else
            QTest::mouseClick(AButton, Qt::LeftButton);
        if (!VEnabled)
            return;
        if (AButton == FPut) {
            const std::optional<std::int32_t> VValue = ReferenceStrToInt(VField.toStdString());
            QVERIFY(VValue);
            FExpected << "Put " + VField;
            FModel.Put(*VValue);
            AppendViews();
            QCOMPARE(FPutEdit->text(), QString::number(std::int64_t(*VValue) + 1));
        } else if (AButton == FRemove) {
            FExpected << "Pop";
            FModel.RemFirst();
            AppendViews();
        } else if (AButton == FClear) {
            FExpected << "Clear";
            while (FModel.Count() > 0)
                FModel.RemFirst();
            AppendViews();
        } else {
            bool VOk = false;
            const int VValue = FPutEdit->text().toInt(&VOk);
            QVERIFY(VOk && VValue >= 0 && VValue <= 99 && FPutEdit->text() == QString::number(VValue));
        }
    }

    void Type()
    {
        static const QStringList coTexts = {"7", "42", "-5", "+3", "$F", "xA", "%1", "&7", " 9", "0", "99",
                                            "-", "+",  "$",  "ab", "5 ", "1.", "é",  "٣",  "--", "\t"};
        const QString VText = coTexts[FRandom() % coTexts.size()];
        FPutEdit->setFocus();
        const QString VBefore = FPutEdit->text();
        QTest::keyClick(FPutEdit, Qt::Key_A, Qt::ControlModifier);
        for (QChar VChar : VText) {
            if (VChar.unicode() >= ' ' && VChar.unicode() < 127) {
                QTest::keyClick(FPutEdit, VChar.toLatin1());
            } else {
                // What a keyboard layout or input method sends for a
                // character beyond plain ASCII, or a control character.
                QKeyEvent VPress(QEvent::KeyPress, 0, Qt::NoModifier, QString(VChar));
                QKeyEvent VRelease(QEvent::KeyRelease, 0, Qt::NoModifier, QString(VChar));
                QApplication::sendEvent(FPutEdit, &VPress);
                QApplication::sendEvent(FPutEdit, &VRelease);
            }
        }
        // A control character inserts nothing, so the old text may stay.
        QVERIFY2(FPutEdit->text().size() <= 2 || FPutEdit->text() == VBefore,
                 qPrintable("typed " + VText + ", field " + FPutEdit->text()));
    }

    void Paste()
    {
        static const QStringList coTexts = {
            "12345",       "1\n2",      "\t\t", "   ", "😀", "a😀", "١٢", "\x01\x02", QString(5000, '9'),
            "-2147483648", "$FFFFFFFF", ""};
        QApplication::clipboard()->setText(coTexts[FRandom() % coTexts.size()]);
        FPutEdit->setFocus();
        const int VBefore = FPutEdit->text().size();
        if (FRandom() % 2)
            QTest::keyClick(FPutEdit, Qt::Key_A, Qt::ControlModifier);
        else
            QTest::keyClick(FPutEdit, Qt::Key_End);
        QTest::keyClick(FPutEdit, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(FPutEdit->text().size() <= std::max(2, VBefore));
        QVERIFY(FPutEdit->text().isValidUtf16()); // no character cut in half
    }

    void SetFieldAsTheProgramMay()
    {
        static const QStringList coTexts = {"100", "999", "2147483647", "-2147483648", "123456"};
        const QString VText = coTexts[FRandom() % coTexts.size()];
        FPutEdit->setText(VText);
        QCOMPARE(FPutEdit->text(), VText);
    }

    void Key(Qt::Key AKey)
    {
        QWidget *VFocus = QApplication::focusWidget();
        if (!VFocus) {
            FClear->setFocus();
            VFocus = FClear;
        }
        // Keys other than Tab would edit the log, which a person may do but
        // which no prediction can follow; move on instead.
        if (VFocus == FHistory)
            AKey = Qt::Key_Tab;
        // So would the worst case's commands and a lesson's, which no step of
        // the model is, and a lesson's file dialog would wait for a person.
        if (IsOwnCommands(VFocus))
            AKey = Qt::Key_Tab;
        auto *VButton = qobject_cast<QPushButton *>(VFocus);
        if (VButton && VButton->window() == FForm && AKey == Qt::Key_Space) {
            Press(VButton, true);
            return;
        }
        const QString VField = FPutEdit->text();
        const int VLength = VField.size();
        QTest::keyClick(VFocus, AKey);
        if (VFocus == FPutEdit && AKey == Qt::Key_Space)
            QVERIFY(FPutEdit->text().size() <= std::max(2, VLength));
        else if (VFocus == FPutEdit && AKey == Qt::Key_Backspace)
            QVERIFY(FPutEdit->text().size() <= VLength);
        else
            QCOMPARE(FPutEdit->text(), VField);
    }

    // One thing a person does with the storage window, opening it first
    // where it is not open: whatever it is, the log and the queue stay as
    // they were, and the window stays on its screen.
    void UseStorageForm()
    {
        QWidget *VStorage = FForm->findChild<QWidget *>("StorageForm");
        if (!VStorage || !VStorage->isVisible()) {
            // By its key in the main window, or by a click on the picture.
            if (FRandom() % 2) {
                QApplication::setActiveWindow(FForm);
                QTest::keyClick(FForm, Qt::Key_F2);
            } else {
                QTest::mouseClick(FForm->findChild<QWidget *>("QueuePicture"), Qt::LeftButton);
            }
            VStorage = FForm->findChild<QWidget *>("StorageForm");
            QVERIFY(VStorage && VStorage->isVisible());
            return;
        }
        const QString VLog = FHistory->toPlainText();
        // The least size the layout gives now, once the text fields have
        // taken the heights their lines need at their widths, not the one
        // it last worked out.
        auto Fits = [VStorage] {
            QApplication::processEvents();
            VStorage->layout()->invalidate();
            VStorage->layout()->activate();
            const QSize VRoom = VStorage->screen()->availableGeometry().size();
            const QSize VLeast = VStorage->minimumSizeHint();
            return VLeast.width() <= VRoom.width() && VLeast.height() <= VRoom.height();
        };
        const bool VFitted = Fits();
        bool VZoomed = false;
        // All but the worst case's and a lesson's, which run commands through
        // the main window's buttons on purpose.
        auto VButtons = VStorage->findChildren<QPushButton *>();
        VButtons.removeIf([](const QPushButton *AButton) { return IsOwnCommands(AButton); });
        const auto VBoxes = VStorage->findChildren<QSpinBox *>();
        switch (FRandom() % 8) {
        case 0: {
            static const QKeySequence coZooms[] = {QKeySequence::ZoomIn, QKeySequence::ZoomOut,
                                                   QKeySequence(Qt::CTRL | Qt::Key_0)};
            const QKeyCombination VKey = coZooms[FRandom() % 3][0];
            const int VTextBefore = QFontInfo(VStorage->font()).pixelSize();
            QTest::keyClick(VStorage, VKey.key(), VKey.keyboardModifiers());
            // A step that was not taken left the text as it was.
            VZoomed = QFontInfo(VStorage->font()).pixelSize() != VTextBefore;
            break;
        }
        case 1:
        case 2:
            if (QPushButton *VButton = VButtons.value(qsizetype(FRandom() % std::max<qsizetype>(1, VButtons.size())));
                VButton && VButton->isVisible() && VButton->isEnabled())
                QTest::mouseClick(VButton, Qt::LeftButton);
            break;
        case 3:
            if (auto *VPredict = VStorage->findChild<QCheckBox *>("Predict"))
                VPredict->click();
            break;
        case 4:
            if (QSpinBox *VBox = VBoxes.value(qsizetype(FRandom() % std::max<qsizetype>(1, VBoxes.size())));
                VBox && VBox->isVisible())
                VBox->setValue(VBox->minimum() + int(FRandom() % std::uint64_t(VBox->maximum() - VBox->minimum() + 1)));
            break;
        case 5:
            if (auto *VSlider = VStorage->findChild<QSlider *>(); VSlider && VSlider->isEnabled())
                VSlider->setValue(VSlider->minimum() + int(FRandom() % std::uint64_t(VSlider->maximum() - VSlider->minimum() + 1)));
            break;
        case 6:
            if (QWidget *VRow = VStorage->findChild<QWidget *>("SlotRow")) {
                static const Qt::Key coKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End,
                                                 Qt::Key_H, Qt::Key_T};
                QTest::keyClick(VRow, coKeys[FRandom() % 6]);
            }
            break;
        default:
            VStorage->close();
            break;
        }
        QCOMPARE(FHistory->toPlainText(), VLog);
        QCOMPARE(FCountEdit->text(), QString::number(FModel.Count()));
        // Zoom takes no step that would make the window's least size larger
        // than its screen's free area.
        if (VZoomed && VFitted)
            QVERIFY2(Fits(), "the storage window's least size fits its screen");
    }

    void Resize()
    {
        FForm->resize(300 + FRandom() % 700, 200 + FRandom() % 500);
        QApplication::processEvents();
        QCOMPARE(FPanel->width(), 170);
        QCOMPARE(FPanel->x() + FPanel->width(), FForm->width());
        QCOMPARE(FHistory->width(), FForm->width() - 170);
    }

    QWidget *FForm;
    std::mt19937_64 FRandom;
    QPushButton *FClear, *FRemove, *FPut, *FRandomButton;
    QLineEdit *FPutEdit, *FCountEdit;
    QPlainTextEdit *FHistory;
    QWidget *FPanel;
    TQueueModel FModel;
    QStringList FExpected;
};

#endif
