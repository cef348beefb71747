// The storage window: the main window's queue shown large, for a lecture
// hall or a lab, after every command. The ring and the row of slots side by
// side, what the last command did step by step, the last relocation element
// by element, and what the operations so far cost, with a chart.
//
// It follows the main window and never changes the queue; the main window
// owns it and hands it each command's record and the cost counter. Ctrl+Plus,
// Ctrl+Minus and Ctrl+0 zoom its text.
//
// Open lesson (Ctrl+O) reads a lesson for the main window to play; while
// one is open a bar across the top shows where it is and its note, with
// Back (Ctrl+Left), Next (Ctrl+Right) and To the end (Ctrl+End). Hidden, the
// bar takes no room.

#ifndef STORAGEFORM_H
#define STORAGEFORM_H

#include "LessonScript.h"
#include "DrawingExport.h"
#include "Prediction.h"
#include "QueueLesson.h"
#include "SlotRow.h"

#include <QSize>
#include <QWidget>

#include <utility>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QSpinBox;
class QPushButton;
class QSlider;
class TAnnouncer;
class TCostChart;
class TLinesText;
class TQueuePicture;
class TRelocationView;

class TStorageForm : public QWidget
{
    Q_OBJECT

public:
    explicit TStorageForm(QWidget *AParent = nullptr);

    // Shows the queue after the command ARecord, with AReader for the values
    // of large storage, and the costs so far, the queue's own and the
    // textbook rule's (TTextbookQueue), which the window shows while its
    // switch is on.
    void ShowCommand(const TCommandRecord &ARecord, const TCostCounter &ACost, const TCostCounter &ATextbookCost,
                     TSlotRow::TSlotReader AReader);
    void ShowCost(const TCostCounter &ACost, const TCostCounter &ATextbookCost);
    // While Predict is on: judges the marks against the command AKind (a
    // Put of AValue) about to run on AQueue, counts the verdict in the score
    // and clears the marks for the next prediction; ShowCommand then shows
    // the verdict.
    void BeforeCommand(const TQueueOfInt &AQueue, TCommandKind AKind, std::int32_t AValue);
    bool IsPredicting() const;
    // The verdict on the last command, once, for the main window to say.
    QString TakeVerdict();
    // Zooms the text by ASteps steps (negative: smaller); 0 goes back to
    // the starting size.
    void Zoom(int ASteps);
    // The lesson bar shown, with APosition and ANote, said; Back and Next
    // available as ACanGoBack and ACanGoOn say.
    void ShowLesson(const QString &APosition, const QString &ANote, bool ACanGoBack, bool ACanGoOn);
    // A lesson's command for one of this window's controls: Predict, the
    // textbook rule's switch, or a step of the relocation, pressed only
    // where the step can be made.
    void PlayLessonControl(const TLessonCommand &ACommand);

signals:
    // The user asked for the counts to start again; the queue is untouched.
    void CostResetClicked();
    // The user asked for the worst case: the queue brought to the boundary
    // between ASmaller and twice as many slots, then Put and RemFirst
    // alternated there ATimes times.
    void WorstCaseClicked(int ASmaller, int ATimes);
    // A lesson chosen: a file's path, or, where the page hands over a
    // file's content instead, its name and its text.
    void LessonFileChosen(const QString &APath);
    void LessonRead(const QString &AName, const QByteArray &AText);
    void LessonBackClicked();
    void LessonNextClicked();
    void LessonEndClicked();
    void CopyLinkClicked();

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;

private:
    void SetUpLayout();
    void SetUpLesson();
    void ChooseLesson();
    void BindEvents();
    void ShowRelocation(std::size_t AIndex);
    void UpdateStepControls();
    void Announce(const QString &AMessage);
    void SetUpPrediction(QLayout *ALayout);
    TPrediction Prediction() const;
    void ClearMarks();
    void ShowScore();
    void MarkChanged(bool ASet);
    void ShowMarks();
    void SaveDrawing(int AWhich, TDrawingFormat AFormat);
    void AskQuestion(const std::optional<TQuestion> &AQuestion);
    void AnswerChosen(int AAnswer);
    template <typename TSender, typename TSignal, typename THandler>
    void Bind(TSender *ASender, TSignal ASignal, THandler AHandler);
    void FitText(TLinesText *AText);
    void FitTextsToLayout();
    // The drawings shown and their sizes, to tell whether larger text made
    // any of them smaller.
    using TDrawingSizes = std::vector<std::pair<const QWidget *, QSize>>;
    TDrawingSizes DrawingSizes() const;
    bool IsAnySmaller(const TDrawingSizes &ASizes);
    void GrowForDrawings(const TDrawingSizes &ASizes);
    void SetScale(int AZoom);
    bool FitsScreen(double AGrowth);
    bool IsFilling() const;
    void KeepOnScreen();
    double RoomScale() const;
    void Refit();

    TQueuePicture *FRing;
    TSlotRow *FRow;
    TLinesText *FSteps;
    TRelocationView *FRelocation;
    QLabel *FRelocationTitle;
    QWidget *FRelocationSteps;
    QBoxLayout *FRelocationStretch;
    QPushButton *FPreviousRelocation;
    QPushButton *FNextRelocation;
    QCheckBox *FByHand;
    QPushButton *FStart;
    QPushButton *FBack;
    QPushButton *FForward;
    QPushButton *FAll;
    QSlider *FStepSlider;
    QLabel *FStepText;
    TLinesText *FCostText;
    QPushButton *FCostReset;
    QCheckBox *FTextbook;
    QSpinBox *FWorstSlots;
    QSpinBox *FWorstTimes;
    QPushButton *FWorstCase;
    TCostChart *FChart;
    QPushButton *FSaveDrawing;
    TAnnouncer *FAnnouncer;
    QCheckBox *FPredict;
    QWidget *FMarks;
    QSpinBox *FHeadMark;
    QSpinBox *FTailMark;
    QButtonGroup *FCapacityMark;
    QSpinBox *FElementFrom;
    QSpinBox *FElementTo;
    TLinesText *FVerdict;
    QWidget *FQuestionBox;
    QButtonGroup *FAnswers;
    QLabel *FScore;
    QPushButton *FScoreReset;
    QWidget *FLessonBar;
    QPushButton *FLessonBack;
    QPushButton *FLessonNext;
    QPushButton *FLessonEnd;
    QLabel *FLessonPosition;
    TLinesText *FLessonNote;
    QPushButton *FCopyLink;
    QPushButton *FLessonClose;
    QPushButton *FOpenLesson;

    TCommandRecord FRecord;
    // The costs last shown, shown again when the switch changes.
    TCostCounter FCost;
    TCostCounter FTextbookCost;
    std::size_t FRelocationIndex = 0;
    QString FUnsaidVerdict;
    // The question after the last command, until it is answered.
    std::optional<TQuestion> FQuestion;
    // What the last command did, said once when the user comes back to the
    // window: its verdict, or its steps.
    QString FUnheard;
    int FPredictionsRight = 0;
    int FPredictions = 0;
    // The text's size at the starting zoom, in points or where the desktop
    // sizes its font in pixels, in pixels; and how much the window's size
    // made it larger.
    double FBaseSize;
    bool FBaseInPixels;
    double FRoomScale = 1;
    // How much of the room's scale the window takes, less than all where
    // what it holds would not fit its screen.
    double FRoomFit = 1;
    int FZoom = 0;
    // The size the window opened at, which Ctrl+0 gives back.
    QSize FOpeningSize;
};

#endif
