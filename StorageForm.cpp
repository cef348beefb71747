#include "StorageForm.h"

#include "Accessibility.h"
#include "CostChart.h"
#include "LessonScript.h"
#include "LinesText.h"
#include "QueuePicture.h"
#include "Placement.h"
#include "RelocationView.h"
#include "Application.h"
#include "KeptPicture.h"
#include "TextbookQueue.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <bit>
#include <climits>
#include <type_traits>
#include <cmath>
#include <utility>

namespace {

// The window's text starts larger than the desktop's, for a room; each zoom
// step multiplies it by this.
constexpr double coStartScale = 1.25;
// The size the window's text is made for; maximised on a larger screen,
// such as a projector's, the window makes its text larger with it, by the
// side that grew less. Only a maximised window does: the size of any other
// follows its least size, which follows the text.
constexpr QSize coTextRoom(1200, 800);
// Where even the starting size of text would not let all that a filling
// window shows fit its screen, the text goes down to this share of it
// rather than the window growing past the screen's edge.
constexpr double coLeastRoomFit = 0.8;
constexpr double coZoomStep = 1.2;
constexpr int coMostZoom = 8;
// The lesson's note is read from the back of a room: larger than the rest.
constexpr double coNoteScale = 1.3;
// The drawings' least sizes at the starting size of text: larger text
// makes them larger, so that text never takes their room.
constexpr int coLeastRingSide = 300;
constexpr int coLeastChartHeight = 180;

// A mark the student has not set: the spin box's lowest value.
constexpr int coNotMarked = -1;
// The most answers a question offers.
constexpr int coMostAnswers = 3;

std::optional<std::int32_t> Mark(const QSpinBox *ABox)
{
    if (ABox->value() == coNotMarked)
        return std::nullopt;
    return ABox->value();
}

QSpinBox *MarkBox(const QString &AName, QWidget *AParent)
{
    auto *VBox = new QSpinBox(AParent);
    VBox->setRange(coNotMarked, coNotMarked);
    VBox->setSpecialValueText(QStringLiteral("not marked"));
    VBox->setAccessibleName(AName);
    return VBox;
}

QLabel *Heading(const QString &AText, QWidget *AParent)
{
    auto *VLabel = new QLabel(AText, AParent);
    QFont VFont = VLabel->font();
    VFont.setBold(true);
    VLabel->setFont(VFont);
    return VLabel;
}

// A number of slots, a power of two from coMinQueueSize: a step doubles or
// halves it.
class TSlotsSpinBox : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

    void stepBy(int ASteps) override
    {
        const double VValue = value() * std::pow(2.0, ASteps);
        setValue(int(std::clamp(VValue, double(minimum()), double(maximum()))));
    }

protected:
    QValidator::State validate(QString &AText, int &APosition) const override
    {
        const QValidator::State VState = QSpinBox::validate(AText, APosition);
        if (VState != QValidator::Acceptable)
            return VState;
        const int VValue = valueFromText(AText);
        return (VValue & (VValue - 1)) == 0 ? QValidator::Acceptable : QValidator::Intermediate;
    }
};

// Calls AHandler with a signal's arguments, or with none where it takes
// none, as a handler of a button's clicked(bool checked) may.
template <typename THandler, typename... TArguments>
void CallHandler(const THandler &AHandler, const TArguments &...AArguments)
{
    if constexpr (std::is_invocable_v<const THandler &, const TArguments &...>)
        AHandler(AArguments...);
    else
        AHandler();
}

} // namespace

TStorageForm::TStorageForm(QWidget *AParent)
    : QWidget(AParent, Qt::Window)
{
    setObjectName(QStringLiteral("StorageForm"));
    setWindowTitle(QStringLiteral("Varnelle: Storage"));
    // The desktop's font, sized in points or, on some systems, in pixels.
    const QFont VDesktop = QApplication::font();
    FBaseInPixels = VDesktop.pointSizeF() <= 0;
    FBaseSize = (FBaseInPixels ? VDesktop.pixelSize() : VDesktop.pointSizeF()) * coStartScale;
    SetUpLayout();
    BindEvents();
    SetScale(0);
}

void TStorageForm::ShowCommand(const TCommandRecord &ARecord, const TCostCounter &ACost,
                               const TCostCounter &ATextbookCost, TSlotRow::TSlotReader AReader)
{
    FRecord = ARecord;
    // The ring phrases the command's relocation from the shape before it.
    FRing->SetShape(ARecord.FAfter, ARecord.FBefore.FCapacity);
    FRow->SetShape(ARecord.FAfter, std::move(AReader));
    QStringList VLines;
    for (const std::string &VLine : CommandSteps(ARecord))
        VLines << QString::fromStdString(VLine);
    // Relocation after relocation at one boundary: why, beside what.
    if (const std::string VWhy = BoundaryExplanation(ACost.Recent()); !VWhy.empty())
        VLines << QString::fromStdString(VWhy);
    // Where the textbook rule's storage is not the queue's, what it did.
    if (FTextbook->isChecked() && ARecord.FOperations > 0 && !ATextbookCost.Recent().empty()) {
        const TCostCounter::TRecent &VShadow = ATextbookCost.Recent().back();
        const std::string VLine = TextbookStepLine(ARecord.FAfter.FCapacity, VShadow.FCapacityBefore,
                                                   VShadow.FCapacityAfter, VShadow.FCount);
        if (!VLine.empty())
            VLines << QString::fromStdString(VLine);
    }
    FSteps->SetLines(VLines);
    FitText(FSteps);
    if (isVisible() && !isActiveWindow())
        FUnheard = FUnsaidVerdict.isEmpty() ? VLines.join(QStringLiteral(". "))
                                            : QStringLiteral("Prediction: ") + FUnsaidVerdict;
    ShowRelocation(ARecord.FRelocations.empty() ? 0 : ARecord.FRelocations.size() - 1);
    ShowCost(ACost, ATextbookCost);
    // After a growth the head and the tail may stand anywhere in twice the
    // slots; slot n of n is offered too, for those who forget the wrap.
    const int VMost = int(std::min<std::int64_t>(2 * std::int64_t(ARecord.FAfter.FCapacity), INT_MAX));
    // A spin box lays out its text again for every range set, even the
    // same one, and most commands keep the capacity.
    auto SetMost = [](QSpinBox *ABox, int AMost) {
        if (ABox->maximum() != AMost)
            ABox->setRange(coNotMarked, AMost);
    };
    for (QSpinBox *VBox : {FHeadMark, FTailMark, FElementTo})
        SetMost(VBox, VMost);
    SetMost(FElementFrom, ARecord.FAfter.FCapacity - 1);
}

void TStorageForm::ShowCost(const TCostCounter &ACost, const TCostCounter &ATextbookCost)
{
    if (&ACost != &FCost) {
        FCost = ACost;
        FTextbookCost = ATextbookCost;
    }
    const bool VTextbook = FTextbook->isChecked();
    // A line a count, and the bound that doubling promises under the
    // average: a command changes two or three of the lines, and only those
    // are laid out and painted again.
    QStringList VLines{QStringLiteral("operations: %1").arg(ACost.Operations()),
                       QStringLiteral("elements written: %1").arg(ACost.Writes()),
                       QStringLiteral("elements copied by relocations: %1").arg(ACost.Copies()),
                       QStringLiteral("average cost per operation: %1").arg(ACost.AverageCost(), 0, 'f', 2),
                       QStringLiteral("a run of Puts: at most %1 per operation").arg(coPutCostBound, 0, 'f', 0)};
    if (VTextbook)
        VLines << QStringLiteral("the textbook rule: %1 elements copied, average %2 per operation")
                      .arg(ATextbookCost.Copies())
                      .arg(ATextbookCost.AverageCost(), 0, 'f', 2);
    FCostText->SetLines(VLines);
    FitText(FCostText);
    FChart->SetCosts(ACost, VTextbook ? &ATextbookCost : nullptr);
}

void TStorageForm::BeforeCommand(const TQueueOfInt &AQueue, TCommandKind AKind, std::int32_t AValue)
{
    FUnsaidVerdict.clear();
    if (!IsPredicting() || AKind == TCommandKind::Random || AKind == TCommandKind::None)
        return;
    TQueueOfInt VAfter = AQueue;
    const TCommandRecord VRecord = RunCommand(VAfter, AKind, AValue);
    const std::optional<TQuestion> VQuestion = FollowUpQuestion(VRecord, VAfter);
    // The question stands in the verdict's field, whose height follows its
    // lines; its answers stand below it.
    const QString VAsked = VQuestion ? QString::fromStdString(VQuestion->FText) : QString();
    const TPrediction VPrediction = Prediction();
    QStringList VLines;
    if (VPrediction.IsEmpty()) {
        VLines << QStringLiteral("Nothing was marked for that command.");
        FUnsaidVerdict = QStringLiteral("nothing marked.");
    } else {
        const TVerdict VVerdict = JudgePrediction(AQueue, AKind, AValue, VPrediction);
        FPredictionsRight += VVerdict.Right();
        FPredictions += VVerdict.Total();
        VLines << QStringLiteral("%1 of %2 right.").arg(VVerdict.Right()).arg(VVerdict.Total());
        for (const TMarkVerdict &VMark : VVerdict.FMarks)
            VLines << QString::fromStdString(VMark.FText) + QLatin1Char('.');
        ClearMarks();
        FUnsaidVerdict = QString::fromStdString(VVerdict.SpokenText());
    }
    if (VQuestion) {
        VLines << QStringLiteral("Question: ") + VAsked;
        FUnsaidVerdict += QStringLiteral(" A question: ") + VAsked;
    } else if (VPrediction.IsEmpty()) {
        FUnsaidVerdict.clear();
    }
    FVerdict->SetLines(VLines);
    FitText(FVerdict);
    AskQuestion(VQuestion);
    ShowScore();
}

bool TStorageForm::IsPredicting() const
{
    return FPredict->isChecked();
}

QString TStorageForm::TakeVerdict()
{
    return std::exchange(FUnsaidVerdict, QString());
}

void TStorageForm::Zoom(int ASteps)
{
    const int VZoom = ASteps == 0 ? 0 : std::clamp(FZoom + ASteps, -coMostZoom, coMostZoom);
    // A step that would make the window's least size larger than the
    // screen's free area is not taken: the window would leave a maximised
    // state and run off the screen. The least size grows with the text,
    // which tells before the step is made; and should the step still not
    // fit once made, the window goes back to the text and the size it had.
    // A step not taken is said, as nothing shows it.
    const QString VNoRoom = QStringLiteral("no room for larger text on this screen");
    if (ASteps > 0 && VZoom > FZoom) {
        const double VGrowth = std::pow(coZoomStep, VZoom - FZoom);
        if (!FitsScreen(VGrowth)) {
            Announce(VNoRoom);
            return;
        }
        const QSize VSize = size();
        const TDrawingSizes VDrawings = DrawingSizes();
        SetScale(VZoom);
        // Larger text takes room from the drawings, which are never made
        // smaller by it: a window with room to grow grows until they have
        // their sizes back; one that fills its screen cannot, and does not
        // take the step.
        if (!IsFilling())
            GrowForDrawings(VDrawings);
        if (!FitsScreen(1) || IsAnySmaller(VDrawings)) {
            // The least size of the text as it was first, which the size
            // must not pass below.
            SetScale(FZoom);
            FitTextsToLayout();
            resize(VSize);
            Announce(IsFilling() ? VNoRoom + QStringLiteral(": the window fills it, and the drawings would shrink")
                                 : VNoRoom);
            return;
        }
        FZoom = VZoom;
    } else {
        // Smaller text may let the room's scale back in. Ctrl+0 from
        // smaller text goes back to the text the window opened with, where
        // the screen still has room for it: a step back, not a step into
        // larger text, which the least size alone tells of.
        const int VZoomBefore = std::exchange(FZoom, VZoom);
        const QSize VSize = size();
        Refit();
        if (VZoom > VZoomBefore && !FitsScreen(1)) {
            FZoom = VZoomBefore;
            Refit();
            resize(VSize);
            Announce(VNoRoom);
            return;
        }
    }
    if (ASteps == 0 && FOpeningSize.isValid() && !IsFilling()) {
        // The least size of the smaller text first, which the size must not
        // pass below. At the opening width the words may wrap onto more
        // lines than the screen's height holds; the window then keeps its
        // size.
        const QSize VSize = size();
        layout()->activate();
        resize(FOpeningSize);
        if (!FitsScreen(1))
            resize(VSize);
    }
    // A window grown to its larger least size grows from where it stands,
    // right and down, past the screen's edge.
    QMetaObject::invokeMethod(this, &TStorageForm::KeepOnScreen, Qt::QueuedConnection);
}

TStorageForm::TDrawingSizes TStorageForm::DrawingSizes() const
{
    TDrawingSizes VSizes;
    for (const TKeptPicture *VDrawing : findChildren<TKeptPicture *>())
        if (VDrawing->isVisible())
            VSizes.emplace_back(VDrawing, VDrawing->size());
    return VSizes;
}

bool TStorageForm::IsAnySmaller(const TDrawingSizes &ASizes)
{
    FitTextsToLayout();
    return std::any_of(ASizes.begin(), ASizes.end(), [](const auto &ASize) {
        const QSize VNow = ASize.first->size();
        return VNow.width() < ASize.second.width() || VNow.height() < ASize.second.height();
    });
}

// Each round grows the window by what the drawings most lack across and
// down; drawings above one another may each lack some, and the layout
// shares what it is given, hence a few rounds. Never past the screen's
// free area.
void TStorageForm::GrowForDrawings(const TDrawingSizes &ASizes)
{
    const QScreen *VScreen = screen();
    if (!VScreen)
        return;
    const QSize VMost = VScreen->availableGeometry().size().shrunkBy(WindowFrame(this));
    for (int VRound = 0; VRound < 6 && IsAnySmaller(ASizes); ++VRound) {
        QSize VLack(0, 0);
        for (const auto &[VDrawing, VSize] : ASizes)
            VLack = VLack.expandedTo(VSize - VDrawing->size());
        const QSize VGrown = (size() + VLack).boundedTo(VMost);
        if (VGrown == size())
            return;
        resize(VGrown);
    }
}

// The text at AZoom steps from the starting size, and the drawings' least
// sizes with it, so that a drawing is never squeezed by larger text.
void TStorageForm::SetScale(int AZoom)
{
    const double VZoom = std::pow(coZoomStep, AZoom);
    FRoomScale = RoomScale();
    const double VSize = FBaseSize * VZoom * std::max(coLeastRoomFit, FRoomScale * FRoomFit);
    QFont VFont = font();
    if (FBaseInPixels)
        VFont.setPixelSize(std::max(1, int(std::lround(VSize))));
    else
        VFont.setPointSizeF(VSize);
    // Its text, which changes with every command, is laid out without the
    // font's shaping rules: Latin text needs none of them, and shaping was
    // most of what laying it out cost.
    VFont.setStyleStrategy(QFont::PreferNoShaping);
    setFont(VFont);
    QFont VNoteFont = VFont;
    if (FBaseInPixels)
        VNoteFont.setPixelSize(std::max(1, int(std::lround(VSize * coNoteScale))));
    else
        VNoteFont.setPointSizeF(VSize * coNoteScale);
    FLessonNote->setFont(VNoteFont);
    const double VGrowth = std::max(1.0, VZoom);
    const int VSide = int(std::lround(coLeastRingSide * VGrowth));
    FRing->setMinimumSize(VSide, VSide);
    FChart->setMinimumHeight(int(std::lround(coLeastChartHeight * VGrowth)));
    for (TLinesText *VText : {FSteps, FCostText, FVerdict, FLessonNote})
        FitText(VText);
}

// The text as large as the room makes it, then, where the window fills its
// screen and what it holds does not fit, smaller step by step until it
// does, down to a little below the starting size: after a new size, or
// when the window shows more (a prediction's marks, a relocation).
void TStorageForm::Refit()
{
    FRoomFit = 1;
    SetScale(FZoom);
    // A part shown or hidden gives the text fields other widths.
    FitTextsToLayout();
    if (!IsFilling() || !isVisible())
        return;
    while (FRoomScale * FRoomFit > coLeastRoomFit && !FitsScreen(1)) {
        FRoomFit *= 0.93;
        SetScale(FZoom);
    }
}

// How much larger than the size it is made for the window's text is: where
// the window fills its screen, as much as the screen is larger, by its side
// that is larger less; elsewhere not at all.
double TStorageForm::RoomScale() const
{
    const QScreen *VScreen = screen();
    if (!IsFilling() || !VScreen)
        return 1;
    // The size the window manager gave the window, never more than the
    // screen's free area, which a least size grown with the text may pass.
    // Not the free area less the frame: the window manager tells the
    // frame's margins at a time of its own, and a maximised window would
    // take one scale or another as they came. A window manager may also
    // say that the window fills the screen before it gives it the screen's
    // size; the text then fits the room the window has, and grows once the
    // size comes.
    const QSize VRoom = size().boundedTo(VScreen->availableGeometry().size());
    const double VAcross = double(VRoom.width()) / coTextRoom.width();
    const double VDown = double(VRoom.height()) / coTextRoom.height();
    return std::max(1.0, std::min(VAcross, VDown));
}
void TStorageForm::changeEvent(QEvent *AEvent)
{
    QWidget::changeEvent(AEvent);
    // Back in the window, the user hears once what the commands run
    // elsewhere did.
    if (AEvent->type() == QEvent::ActivationChange && isActiveWindow() && !FUnheard.isEmpty())
        Announce(std::exchange(FUnheard, QString()));
    // A window that fills its screen has the size the screen gives it.
    // Grown to the least size of what it shows, as when a part is shown,
    // it would leave that state and run past the screen's edge: what does
    // not fit makes its text smaller instead (Refit).
    if (AEvent->type() == QEvent::WindowStateChange) {
        layout()->setSizeConstraint(IsFilling() ? QLayout::SetNoConstraint : QLayout::SetDefaultConstraint);
        if (std::abs(RoomScale() - FRoomScale) > 0.02)
            Refit();
    }
}

void TStorageForm::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    // Only a step worth seeing lays the window out anew, not every pixel of
    // a drag; a window that fills its screen fits what it shows to each
    // size it is given.
    if (IsFilling() || std::abs(RoomScale() - FRoomScale) > 0.02)
        Refit();
}

// Whether the window's least size, grown by AGrowth, fits its room: the
// free area of its screen, frame and all, or, where the window fills its
// screen, the size the window manager gave it.
bool TStorageForm::FitsScreen(double AGrowth)
{
    const QScreen *VScreen = screen();
    if (!VScreen || !layout())
        return true;
    FitTextsToLayout();
    // Not the free area less the frame where the window fills its screen:
    // the frame's margins may still be those of the window before.
    const QSize VLeast = (QSizeF(minimumSizeHint()) * AGrowth).toSize();
    const QSize VRoom =
        IsFilling() ? size() : VScreen->availableGeometry().size().shrunkBy(WindowFrame(this));
    if (VLeast.width() > VRoom.width() || VLeast.height() > VRoom.height())
        return false;
    // A window that fills its screen cannot grow: what its layout cannot
    // place within it would be cut off at its edge.
    if (AGrowth == 1 && IsFilling())
        for (const QWidget *VPart : {static_cast<QWidget *>(FRing), static_cast<QWidget *>(FChart),
                                     static_cast<QWidget *>(FRelocationSteps), static_cast<QWidget *>(FCostText)})
            if (VPart->isVisible() && !rect().contains(VPart->geometry()))
                return false;
    return true;
}

// A window that shows more, as the marks, made tall enough for all it
// holds and moved up as far as needed to stay whole on its screen. Its
// least size is not enough: the layout gives the row of slots the height
// its width asks for, more than the least.
void TStorageForm::KeepOnScreen()
{
    const QScreen *VScreen = screen();
    if (!VScreen || IsFilling() || !isVisible())
        return;
    layout()->activate();
    int VOverflow = 0;
    for (const QWidget *VPart : {static_cast<QWidget *>(FChart), static_cast<QWidget *>(FRelocationSteps)})
        if (VPart->isVisible())
            VOverflow = std::max(VOverflow, VPart->geometry().bottom() + layout()->contentsMargins().bottom() + 1
                                     - height());
    const QSize VSize = size().expandedTo(minimumSizeHint()) + QSize(0, VOverflow);
    const QRect VPlace =
        PlacedWindow(VScreen->availableGeometry(), frameGeometry().topLeft(), VSize, minimumSizeHint(), WindowFrame(this));
    resize(VPlace.size());
    move(VPlace.topLeft());
}

bool TStorageForm::IsFilling() const
{
    return windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}
void TStorageForm::showEvent(QShowEvent *AEvent)
{
    QWidget::showEvent(AEvent);
    // The window opens on the head's slot, where a walk through the queue
    // starts.
    if (!AEvent->spontaneous())
        FRow->SetCurrentSlot(FRecord.FAfter.FHead);
    if (!FOpeningSize.isValid())
        FOpeningSize = size();
}

// A new width of a text field lays its text out anew, once the field has
// taken it in: the field then follows, in as many lines as the text then
// takes; so does a field just shown.
bool TStorageForm::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // The step's text and the score, labels without a frame that Tab
    // reaches, show the focus in the colours of a selection.
    auto *VLabel = qobject_cast<QLabel *>(AWatched);
    if ((VLabel == FStepText || VLabel == FScore)
        && (AEvent->type() == QEvent::FocusIn || AEvent->type() == QEvent::FocusOut)) {
        const bool VIn = AEvent->type() == QEvent::FocusIn;
        VLabel->setAutoFillBackground(VIn);
        VLabel->setBackgroundRole(VIn ? QPalette::Highlight : QPalette::Window);
        VLabel->setForegroundRole(VIn ? QPalette::HighlightedText : QPalette::WindowText);
    }
    // An arrow key in the capacity's choices checks the choice it goes to,
    // also while none is checked, so that the choice is said as it changes.
    if (auto *VButton = qobject_cast<QRadioButton *>(AWatched);
        VButton && AEvent->type() == QEvent::KeyPress && FCapacityMark->buttons().contains(VButton)) {
        const int VKey = static_cast<QKeyEvent *>(AEvent)->key();
        const int VStep = VKey == Qt::Key_Right || VKey == Qt::Key_Down ? 1
            : VKey == Qt::Key_Left || VKey == Qt::Key_Up                ? -1
                                                                        : 0;
        if (VStep != 0) {
            const QList<QAbstractButton *> VButtons = FCapacityMark->buttons();
            const qsizetype VCount = VButtons.size();
            QAbstractButton *VNext = VButtons[(VButtons.indexOf(VButton) + VStep + VCount) % VCount];
            VNext->setFocus(Qt::TabFocusReason);
            VNext->setChecked(true);
            return true;
        }
    }
    auto *VText = qobject_cast<TLinesText *>(AWatched);
    if (VText && (VText == FCostText || VText == FSteps || VText == FVerdict || VText == FLessonNote)) {
        const bool VNewWidth = AEvent->type() == QEvent::Resize
            && static_cast<QResizeEvent *>(AEvent)->size().width()
                != static_cast<QResizeEvent *>(AEvent)->oldSize().width();
        // A taller note may need a taller window, which the other fields,
        // kept short, do not.
        if (VNewWidth || AEvent->type() == QEvent::Show)
            QMetaObject::invokeMethod(
                this,
                [this, VText] {
                    FitText(VText);
                    if (VText == FLessonNote)
                        KeepOnScreen();
                },
                Qt::QueuedConnection);
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

// The text fields take the heights their texts need at the widths the
// layout gives them, which the layout then counts in.
void TStorageForm::FitTextsToLayout()
{
    layout()->invalidate();
    layout()->activate();
    for (TLinesText *VText : {FSteps, FCostText, FVerdict})
        FitText(VText);
    layout()->activate();
}

// A text field exactly as high as its text at the field's width, so that
// no line is cut off. Its height changes only with the count of lines,
// which seldom changes: a new height asks the whole window to lay itself
// out again.
void TStorageForm::FitText(TLinesText *AText)
{
    // Until the field is shown it has not the width it will have: fitted to
    // that, it held the window taller than asked, at the height its lines
    // took a hundred pixels wide. It is fitted once it is shown.
    if (!AText->isVisible())
        return;
    QTextDocument *VDocument = AText->document();
    const auto *VLayout = qobject_cast<QPlainTextDocumentLayout *>(VDocument->documentLayout());
    double VTextHeight = 0;
    for (QTextBlock VBlock = VDocument->firstBlock(); VBlock.isValid(); VBlock = VBlock.next()) {
        VLayout->ensureBlockLayout(VBlock);
        VTextHeight += VLayout->blockBoundingRect(VBlock).height();
    }
    const QMargins VMargins = AText->contentsMargins();
    const int VHeight = int(std::ceil(VTextHeight + 2 * VDocument->documentMargin())) + 2 * AText->frameWidth()
        + VMargins.top() + VMargins.bottom();
    if (AText->maximumHeight() != VHeight)
        AText->setFixedHeight(VHeight);
}

void TStorageForm::SetUpLayout()
{
    // Made first, so that Tab reaches the lesson bar at the top first.
    SetUpLesson();
    FRing = new TQueuePicture(this);
    FRing->setObjectName(QStringLiteral("StorageRing"));
    FRing->SetSlotNumbers(true);
    FRing->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    FRow = new TSlotRow(this);
    FRow->setObjectName(QStringLiteral("SlotRow"));
    FSteps = new TLinesText(QStringLiteral("CommandSteps"), QStringLiteral("What the last command did"), this);
    FSteps->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FRelocation = new TRelocationView(this);
    FRelocation->setObjectName(QStringLiteral("RelocationView"));
    FRelocationTitle = new QLabel(this);
    FRelocationTitle->setWordWrap(true);
    FPreviousRelocation = new QPushButton(QStringLiteral("Previous relocation"), this);
    FNextRelocation = new QPushButton(QStringLiteral("Next relocation"), this);
    FByHand = new QCheckBox(QStringLiteral("Copy it yourself"), this);
    FByHand->setObjectName(QStringLiteral("ByHand"));
    FByHand->setAccessibleDescription(
        QStringLiteral("You move each element of a relocation to its new slot, in the copy's order; each move is "
                       "judged and counted in the score"));
    FByHand->setToolTip(QStringLiteral("Pick an element of the old array, then its slot in the new one"));
    FStart = new QPushButton(QStringLiteral("Back to start"), this);
    FBack = new QPushButton(QStringLiteral("Step back"), this);
    FForward = new QPushButton(QStringLiteral("Step forward"), this);
    FForward->setObjectName(QStringLiteral("StepForward"));
    FAll = new QPushButton(QStringLiteral("Show all"), this);
    FStepSlider = new QSlider(Qt::Horizontal, this);
    FStepSlider->setAccessibleName(QStringLiteral("Copy step"));
    FStepText = new QLabel(this);
    FStepText->setObjectName(QStringLiteral("StepText"));
    FStepText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    FStepText->setFocusPolicy(Qt::StrongFocus);
    FStepText->setWordWrap(true);

    // A text field of fixed height, not a label: a label whose text changes
    // asks the whole window to lay itself out again, on every command.
    FCostText = new TLinesText(QStringLiteral("CostText"), QStringLiteral("What the operations cost"), this);
    // Framed as the steps are, where the style shows the focus.
    FCostText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FCostReset = new QPushButton(QStringLiteral("Reset counts"), this);
    FCostReset->setAccessibleDescription(QStringLiteral("Starts the counts and the chart again; the queue stays"));
    FTextbook = new QCheckBox(QStringLiteral("Textbook rule beside it"), this);
    FTextbook->setObjectName(QStringLiteral("Textbook"));
    FTextbook->setAccessibleDescription(
        QStringLiteral("Counts, charts and steps what the same operations would cost a storage that halves only "
                       "when fewer than a quarter of its slots are used; the queue itself does not change"));
    FTextbook->setToolTip(QStringLiteral("The textbook rule halves the storage only below a quarter used"));
    FWorstSlots = new TSlotsSpinBox(this);
    FWorstSlots->setObjectName(QStringLiteral("WorstSlots"));
    FWorstSlots->setRange(coMinQueueSize, 1024);
    FWorstSlots->setAccessibleName(QStringLiteral("Worst case between this many slots and twice as many"));
    FWorstSlots->setSuffix(QStringLiteral(" slots"));
    FWorstTimes = new QSpinBox(this);
    FWorstTimes->setObjectName(QStringLiteral("WorstTimes"));
    FWorstTimes->setRange(1, 500);
    FWorstTimes->setValue(20);
    FWorstTimes->setAccessibleName(QStringLiteral("Times to alternate Put and RemFirst"));
    FWorstTimes->setSuffix(QStringLiteral(" times"));
    FWorstCase = new QPushButton(QStringLiteral("Alternate"), this);
    FWorstCase->setAccessibleName(QStringLiteral("Alternate Put and RemFirst"));
    FWorstCase->setObjectName(QStringLiteral("WorstCase"));
    FWorstCase->setAccessibleDescription(
        QStringLiteral("Clears the queue, puts one element fewer than the smaller storage holds, then presses Put "
                       "and RemFirst in turn, each a command in the log"));
    FWorstCase->setToolTip(FWorstCase->accessibleDescription());
    FChart = new TCostChart(this);
    FChart->setObjectName(QStringLiteral("CostChart"));
    FAnnouncer = new TAnnouncer(this);
    FPredict = new QCheckBox(QStringLiteral("Predict"), this);
    FPredict->setObjectName(QStringLiteral("Predict"));
    FPredict->setAccessibleDescription(
        QStringLiteral("Before each command, mark where the head and the tail will be and what the capacity does; "
                       "the verdict comes after the command"));
    FMarks = new QWidget(this);
    FHeadMark = MarkBox(QStringLiteral("Head after the next command"), FMarks);
    FHeadMark->setObjectName(QStringLiteral("HeadMark"));
    FTailMark = MarkBox(QStringLiteral("Tail after the next command"), FMarks);
    FTailMark->setObjectName(QStringLiteral("TailMark"));
    // Radio buttons, which say their choice as it changes; none checked is
    // not marked.
    FCapacityMark = new QButtonGroup(this);
    FCapacityMark->setObjectName(QStringLiteral("CapacityMark"));
    for (const auto &[VName, VChange] : {std::pair(QStringLiteral("stays"), TCapacityChange::Stays),
                                         std::pair(QStringLiteral("doubles"), TCapacityChange::Doubles),
                                         std::pair(QStringLiteral("halves"), TCapacityChange::Halves)}) {
        auto *VButton = new QRadioButton(VName, FMarks);
        VButton->setObjectName(QStringLiteral("Capacity") + VName);
        VButton->installEventFilter(this);
        FCapacityMark->addButton(VButton, int(VChange));
    }
    FElementFrom = MarkBox(QStringLiteral("An element now at slot"), FMarks);
    FElementTo = MarkBox(QStringLiteral("lands at slot, if the command relocates"), FMarks);
    FVerdict = new TLinesText(QStringLiteral("Verdict"), QStringLiteral("Verdict"), this);
    FVerdict->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FQuestionBox = new QGroupBox(this);
    FQuestionBox->setObjectName(QStringLiteral("Question"));
    FAnswers = new QButtonGroup(this);
    for (int i = 0; i < coMostAnswers; ++i) {
        auto *VButton = new QRadioButton(FQuestionBox);
        VButton->setObjectName(QStringLiteral("Answer%1").arg(i));
        FAnswers->addButton(VButton, i);
    }
    FScore = new QLabel(this);
    FScore->setObjectName(QStringLiteral("Score"));
    FScore->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    FScore->setFocusPolicy(Qt::StrongFocus);
    FScoreReset = new QPushButton(QStringLiteral("Reset score"), this);

    auto *VRight = new QVBoxLayout;
    VRight->addWidget(Heading(QStringLiteral("Slots (Left, Right, Home, End walk them)"), this));
    VRight->addWidget(FRow);
    VRight->addWidget(Heading(QStringLiteral("What the last command did"), this));
    VRight->addWidget(FSteps);
    SetUpPrediction(VRight);

    auto *VSteps = new QHBoxLayout;
    for (QPushButton *VButton : {FStart, FBack, FForward, FAll})
        VSteps->addWidget(VButton);
    VSteps->addWidget(FStepSlider, 1);
    auto *VRelocations = new QHBoxLayout;
    VRelocations->addWidget(FRelocationTitle, 1);
    VRelocations->addWidget(FPreviousRelocation);
    VRelocations->addWidget(FNextRelocation);
    // The copy and its controls, shown only while there is a relocation to
    // show: otherwise the title says so, once, and the ring takes the room.
    FRelocationSteps = new QWidget(this);
    auto *VCopy = new QVBoxLayout(FRelocationSteps);
    VCopy->setContentsMargins(0, 0, 0, 0);
    VCopy->addWidget(FRelocation, 1);
    // The switch beside the step's text, which wraps, so that the row of
    // step buttons keeps its width.
    auto *VStepLine = new QHBoxLayout;
    VStepLine->addWidget(FStepText, 1);
    VStepLine->addWidget(FByHand);
    VCopy->addLayout(VStepLine);
    VCopy->addLayout(VSteps);
    auto *VRelocation = new QVBoxLayout;
    VRelocation->addWidget(Heading(QStringLiteral("The last relocation, element by element"), this));
    VRelocation->addLayout(VRelocations);
    VRelocation->addWidget(FRelocationSteps, 1);

    // What can be saved, each as a PNG image or a vector PDF, from a menu:
    // the drawings one by one, or all four on one slide.
    FSaveDrawing = new QPushButton(QStringLiteral("Save drawing…"), this);
    FSaveDrawing->setObjectName(QStringLiteral("SaveDrawing"));
    FSaveDrawing->setAccessibleDescription(
        QStringLiteral("Saves the ring, the slots, the relocation or the chart, or all four, for a slide"));
    auto *VSaveMenu = new QMenu(FSaveDrawing);
    const QStringList VDrawingNames{QStringLiteral("All four on one slide"), QStringLiteral("The ring"),
                                    QStringLiteral("The slots"), QStringLiteral("The relocation"),
                                    QStringLiteral("The cost chart")};
    for (int i = 0; i < VDrawingNames.size(); ++i) {
        QMenu *VFormats = VSaveMenu->addMenu(VDrawingNames[i]);
        Bind(VFormats->addAction(QStringLiteral("As a PNG image…")), &QAction::triggered,
             [this, i] { SaveDrawing(i, TDrawingFormat::Png); });
        Bind(VFormats->addAction(QStringLiteral("As a PDF, in vectors…")), &QAction::triggered,
             [this, i] { SaveDrawing(i, TDrawingFormat::Pdf); });
    }
    // The menu pops up and returns at once: a button's own menu waits in an
    // event loop of its own, which a browser cannot run. A menu is a window
    // of its own, which the window's zoom does not reach.
    Bind(FSaveDrawing, &QPushButton::clicked, [this, VSaveMenu] {
        VSaveMenu->setFont(font());
        for (QMenu *VFormats : VSaveMenu->findChildren<QMenu *>())
            VFormats->setFont(font());
        VSaveMenu->popup(FSaveDrawing->mapToGlobal(FSaveDrawing->rect().bottomLeft()));
        // The keys start on the first choice, which a screen reader says.
        VSaveMenu->setActiveAction(VSaveMenu->actions().constFirst());
    });
    // The buttons beside the counts, one over the other, in room the
    // counts' lines leave.
    auto *VCostButtons = new QVBoxLayout;
    VCostButtons->addStretch(1);
    VCostButtons->addWidget(FCostReset);
    VCostButtons->addWidget(FSaveDrawing);
    VCostButtons->addStretch(1);
    auto *VCostLine = new QHBoxLayout;
    VCostLine->addWidget(FCostText, 1);
    VCostLine->addLayout(VCostButtons);
    auto *VCost = new QVBoxLayout;
    VCost->addWidget(Heading(QStringLiteral("What the operations cost"), this));
    VCost->addLayout(VCostLine);
    VCost->addWidget(FChart, 1);
    // The rules compared, under the relocation, where the ring's column has
    // room to give; in the costs' column they would make the window's least
    // height more than a small screen's.
    auto *VWorst = new QHBoxLayout;
    VWorst->addWidget(new QLabel(QStringLiteral("Worst case:"), this));
    VWorst->addWidget(FWorstSlots);
    VWorst->addWidget(FWorstTimes);
    VWorst->addWidget(FWorstCase);
    VWorst->addStretch(1);
    auto *VTextbookLine = new QHBoxLayout;
    VTextbookLine->addWidget(FTextbook);
    VTextbookLine->addStretch(1);
    VTextbookLine->addWidget(FOpenLesson);
    auto *VRules = new QVBoxLayout;
    VRules->addWidget(Heading(QStringLiteral("The textbook rule and the worst case"), this));
    VRules->addLayout(VTextbookLine);
    VRules->addLayout(VWorst);

    // Two columns of about the same height: the ring above the relocation,
    // the slots above the steps, the prediction and the costs.
    auto *VLeft = new QVBoxLayout;
    VLeft->addWidget(FRing, 3);
    VLeft->addLayout(VRelocation, 2);
    VLeft->addLayout(VRules);
    FRelocationStretch = VLeft;
    VRight->addLayout(VCost, 1);
    // A lesson's bar and note over the ring, whose column has room to give:
    // the other column, the taller, keeps its height.
    auto *VLesson = new QVBoxLayout;
    VLesson->addWidget(FLessonBar);
    VLesson->addLayout(VLeft, 1);
    auto *VColumns = new QHBoxLayout(this);
    VColumns->addLayout(VLesson, 1);
    VColumns->addLayout(VRight, 1);

    // Tab from the row through the steps, the relocation and its controls,
    // to the costs.
    setTabOrder(FRow, FSteps);
    setTabOrder(FSteps, FPredict);
    setTabOrder(FPredict, FHeadMark);
    setTabOrder(FHeadMark, FTailMark);
    QWidget *VCapacity = FTailMark;
    for (QAbstractButton *VButton : FCapacityMark->buttons()) {
        setTabOrder(VCapacity, VButton);
        VCapacity = VButton;
    }
    setTabOrder(VCapacity, FElementFrom);
    setTabOrder(FElementFrom, FElementTo);
    setTabOrder(FElementTo, FVerdict);
    QWidget *VAnswer = FVerdict;
    for (QAbstractButton *VButton : FAnswers->buttons()) {
        setTabOrder(VAnswer, VButton);
        VAnswer = VButton;
    }
    setTabOrder(VAnswer, FScore);
    setTabOrder(FScore, FScoreReset);
    setTabOrder(FScoreReset, FPreviousRelocation);
    setTabOrder(FPreviousRelocation, FNextRelocation);
    setTabOrder(FNextRelocation, FByHand);
    setTabOrder(FByHand, FRelocation);
    setTabOrder(FRelocation, FStart);
    setTabOrder(FStart, FBack);
    setTabOrder(FBack, FForward);
    setTabOrder(FForward, FAll);
    setTabOrder(FAll, FStepSlider);
    setTabOrder(FStepSlider, FStepText);
    setTabOrder(FStepText, FCostText);
    setTabOrder(FCostText, FCostReset);
    setTabOrder(FCostReset, FTextbook);
    setTabOrder(FTextbook, FWorstSlots);
    setTabOrder(FWorstSlots, FWorstTimes);
    setTabOrder(FWorstTimes, FWorstCase);
    setTabOrder(FWorstCase, FChart);
    setTabOrder(FCostReset, FSaveDrawing);
    setTabOrder(FSaveDrawing, FTextbook);
    setTabOrder(FTextbook, FOpenLesson);
    ShowRelocation(0);
}

// The lesson bar, hidden until a lesson opens, and the button that opens
// one. Copy link is for the web version, whose page a link can open.
void TStorageForm::SetUpLesson()
{
    FLessonBar = new QWidget(this);
    FLessonBar->setObjectName(QStringLiteral("LessonBar"));
    FLessonBack = new QPushButton(QStringLiteral("Back"), FLessonBar);
    FLessonBack->setObjectName(QStringLiteral("LessonBack"));
    FLessonBack->setAccessibleName(QStringLiteral("Back in the lesson"));
    FLessonBack->setToolTip(QStringLiteral("Ctrl+Left"));
    FLessonNext = new QPushButton(QStringLiteral("Next"), FLessonBar);
    FLessonNext->setObjectName(QStringLiteral("LessonNext"));
    FLessonNext->setAccessibleName(QStringLiteral("Next in the lesson"));
    FLessonNext->setToolTip(QStringLiteral("Ctrl+Right"));
    FLessonEnd = new QPushButton(QStringLiteral("To the end"), FLessonBar);
    FLessonEnd->setObjectName(QStringLiteral("LessonEnd"));
    FLessonEnd->setToolTip(QStringLiteral("Ctrl+End"));
    FLessonPosition = new QLabel(FLessonBar);
    FLessonPosition->setObjectName(QStringLiteral("LessonPosition"));
    FCopyLink = new QPushButton(QStringLiteral("Copy link"), FLessonBar);
    FCopyLink->setObjectName(QStringLiteral("CopyLink"));
#ifndef __EMSCRIPTEN__
    FCopyLink->setVisible(false);
#endif
    FLessonClose = new QPushButton(QStringLiteral("Close lesson"), FLessonBar);
    FLessonClose->setObjectName(QStringLiteral("LessonClose"));
    FLessonNote = new TLinesText(QStringLiteral("LessonNote"), QStringLiteral("Lesson note"), FLessonBar);
    FLessonNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FOpenLesson = new QPushButton(QStringLiteral("Open lesson…"), this);
    FOpenLesson->setObjectName(QStringLiteral("OpenLesson"));
    FOpenLesson->setToolTip(QStringLiteral("Ctrl+O"));
    auto *VButtons = new QHBoxLayout;
    for (QPushButton *VButton : {FLessonBack, FLessonNext, FLessonEnd})
        VButtons->addWidget(VButton);
    VButtons->addWidget(FLessonPosition, 1);
    VButtons->addWidget(FCopyLink);
    VButtons->addWidget(FLessonClose);
    auto *VBar = new QVBoxLayout(FLessonBar);
    VBar->setContentsMargins(0, 0, 0, 0);
    VBar->addLayout(VButtons);
    VBar->addWidget(FLessonNote);
    FLessonBar->setVisible(false);
    setTabOrder(FLessonEnd, FLessonNote);
    setTabOrder(FLessonNote, FCopyLink);
    setTabOrder(FCopyLink, FLessonClose);
}

void TStorageForm::ChooseLesson()
{
    const QString VFilter = QStringLiteral("Lessons (*.txt)");
#ifdef __EMSCRIPTEN__
    QFileDialog::getOpenFileContent(VFilter, [this](const QString &AName, const QByteArray &AText) {
        if (!AName.isEmpty())
            emit LessonRead(AName, AText);
    });
#else
    const QString VPath = QFileDialog::getOpenFileName(this, QStringLiteral("Open lesson"), QString(), VFilter);
    if (!VPath.isEmpty())
        emit LessonFileChosen(VPath);
#endif
}

void TStorageForm::ShowLesson(const QString &APosition, const QString &ANote, bool ACanGoBack, bool ACanGoOn)
{
    FLessonPosition->setText(APosition);
    FLessonBack->setEnabled(ACanGoBack);
    FLessonNext->setEnabled(ACanGoOn);
    FLessonEnd->setEnabled(ACanGoOn);
    const int VNoteHeight = FLessonNote->isVisibleTo(this) ? FLessonNote->height() : 0;
    QStringList VParagraphs;
    for (const std::string &VParagraph : NoteParagraphs(ANote.toStdString()))
        VParagraphs << QString::fromStdString(VParagraph);
    // A note stays on show over the commands after it that have none; it is
    // said once, when it comes.
    const bool VNewNote = !FLessonBar->isVisibleTo(this)
        || FLessonNote->toPlainText() != VParagraphs.join(QLatin1Char('\n'));
    if (VNewNote)
        FLessonNote->SetLines(VParagraphs);
    FLessonNote->setVisible(!VParagraphs.isEmpty());
    FLessonBar->setVisible(true);
    FitText(FLessonNote);
    // A note of more or fewer lines leaves the rest less or more room: the
    // text takes the size that lets everything fit.
    if ((FLessonNote->isVisibleTo(this) ? FLessonNote->height() : 0) != VNoteHeight)
        Refit();
    // Once the note has taken its height.
    QMetaObject::invokeMethod(this, &TStorageForm::KeepOnScreen, Qt::QueuedConnection);
    Announce(VParagraphs.isEmpty() || !VNewNote ? APosition
                                                : APosition + QStringLiteral(". ") + VParagraphs.join(QLatin1Char(' ')));
}

void TStorageForm::PlayLessonControl(const TLessonCommand &ACommand)
{
    const auto Press = [](QPushButton *AButton) {
        if (AButton->isEnabled())
            AButton->click();
    };
    switch (ACommand.FKind) {
    case TLessonCommandKind::PredictOn:
    case TLessonCommandKind::PredictOff:
        FPredict->setChecked(ACommand.FKind == TLessonCommandKind::PredictOn);
        break;
    case TLessonCommandKind::TextbookOn:
    case TLessonCommandKind::TextbookOff:
        FTextbook->setChecked(ACommand.FKind == TLessonCommandKind::TextbookOn);
        break;
    case TLessonCommandKind::StepNext:
        Press(FForward);
        break;
    case TLessonCommandKind::StepBack:
        Press(FBack);
        break;
    case TLessonCommandKind::StepStart:
        Press(FStart);
        break;
    case TLessonCommandKind::StepEnd:
        Press(FAll);
        break;
    default:
        break;
    }
}

// The marks for the next command, shown only while Predict is on; H and T
// in the row of slots set the head's and the tail's.
void TStorageForm::SetUpPrediction(QLayout *ALayout)
{
    auto *VMarks = new QFormLayout(FMarks);
    VMarks->setContentsMargins(0, 0, 0, 0);
    VMarks->addRow(QStringLiteral("Head (H in the slots):"), FHeadMark);
    VMarks->addRow(QStringLiteral("Tail (T in the slots):"), FTailMark);
    // A group, whose name a screen reader says on the way in.
    auto *VCapacity = new QGroupBox(FMarks);
    VCapacity->setFlat(true);
    VCapacity->setAccessibleName(QStringLiteral("The capacity after the next command"));
    auto *VChoices = new QHBoxLayout(VCapacity);
    VChoices->setContentsMargins(0, 0, 0, 0);
    for (QAbstractButton *VButton : FCapacityMark->buttons())
        VChoices->addWidget(VButton);
    VChoices->addStretch(1);
    VMarks->addRow(QStringLiteral("Capacity:"), VCapacity);
    auto *VElement = new QHBoxLayout;
    VElement->addWidget(FElementFrom);
    VElement->addWidget(new QLabel(QStringLiteral("lands at"), FMarks));
    VElement->addWidget(FElementTo);
    VMarks->addRow(QStringLiteral("Element at slot:"), VElement);
    auto *VScore = new QHBoxLayout;
    VScore->addWidget(FPredict);
    VScore->addWidget(FScore, 1);
    VScore->addWidget(FScoreReset);
    ALayout->addWidget(Heading(QStringLiteral("Predict the next command"), this));
    static_cast<QBoxLayout *>(ALayout)->addLayout(VScore);
    ALayout->addWidget(FMarks);
    ALayout->addWidget(FVerdict);
    // The answers in a row: short words, in less height than the marks.
    auto *VQuestion = new QHBoxLayout(FQuestionBox);
    VQuestion->setContentsMargins(0, 0, 0, 0);
    for (QAbstractButton *VButton : FAnswers->buttons())
        VQuestion->addWidget(VButton);
    VQuestion->addStretch(1);
    ALayout->addWidget(FQuestionBox);
    FMarks->setVisible(false);
    FVerdict->setVisible(false);
    FQuestionBox->setVisible(false);
    ShowScore();
}

TPrediction TStorageForm::Prediction() const
{
    TPrediction VPrediction;
    VPrediction.FHead = Mark(FHeadMark);
    VPrediction.FTail = Mark(FTailMark);
    if (FCapacityMark->checkedId() >= 0)
        VPrediction.FCapacity = static_cast<TCapacityChange>(FCapacityMark->checkedId());
    VPrediction.FElementFrom = Mark(FElementFrom);
    VPrediction.FElementTo = Mark(FElementTo);
    return VPrediction;
}

void TStorageForm::ClearMarks()
{
    for (QSpinBox *VBox : {FHeadMark, FTailMark, FElementFrom, FElementTo})
        VBox->setValue(coNotMarked);
    // An exclusive group keeps one button checked.
    FCapacityMark->setExclusive(false);
    for (QAbstractButton *VButton : FCapacityMark->buttons())
        VButton->setChecked(false);
    FCapacityMark->setExclusive(true);
}

// The question stays until it is answered or the next command asks
// another; a command with none takes the last one away.
void TStorageForm::AskQuestion(const std::optional<TQuestion> &AQuestion)
{
    FQuestion = AQuestion;
    // The question takes the marks' place until it is answered: the window
    // has no room for both on a screen of 1080 pixels.
    const bool VShown = IsPredicting() && FQuestion;
    if (FQuestionBox->isVisibleTo(this) != VShown) {
        FQuestionBox->setVisible(VShown);
        FMarks->setVisible(IsPredicting() && !VShown);
        Refit();
        QMetaObject::invokeMethod(this, &TStorageForm::KeepOnScreen, Qt::QueuedConnection);
    }
    if (!FQuestion)
        return;
    FQuestionBox->setAccessibleName(QString::fromStdString(FQuestion->FText));
    // An exclusive group keeps one button checked.
    FAnswers->setExclusive(false);
    for (QAbstractButton *VButton : FAnswers->buttons()) {
        const std::size_t VAnswer = std::size_t(FAnswers->id(VButton));
        VButton->setChecked(false);
        VButton->setEnabled(true);
        VButton->setVisible(VAnswer < FQuestion->FAnswers.size());
        if (VAnswer < FQuestion->FAnswers.size())
            VButton->setText(QString::fromStdString(FQuestion->FAnswers[VAnswer]));
    }
    FAnswers->setExclusive(true);
}

// One answer a question: judged and counted at once; the verdict's field
// then gives it, and the marks for the next command come back.
void TStorageForm::AnswerChosen(int AAnswer)
{
    if (!FQuestion)
        return;
    const TMarkVerdict VVerdict = JudgeAnswer(*FQuestion, std::size_t(AAnswer));
    const bool VHadFocus = FQuestionBox->isAncestorOf(focusWidget());
    AskQuestion(std::nullopt);
    if (VHadFocus)
        FHeadMark->setFocus(Qt::OtherFocusReason);
    FPredictionsRight += VVerdict.FRight ? 1 : 0;
    ++FPredictions;
    ShowScore();
    QStringList VLines = FVerdict->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    VLines << QString::fromStdString(VVerdict.FText) + QLatin1Char('.');
    FVerdict->SetLines(VLines);
    FitText(FVerdict);
    Announce(QString::fromStdString(VVerdict.FSpoken + ". " + VVerdict.FReason) + QStringLiteral(". ")
             + FScore->text());
}

void TStorageForm::ShowScore()
{
    FScore->setText(QStringLiteral("%1 of %2 predictions right").arg(FPredictionsRight).arg(FPredictions));
}

// Every handler runs as the main window's do: an error escaping it is
// reported by the application object, and the window goes on.
void TStorageForm::BindEvents()
{
    for (TLinesText *VText : {FSteps, FCostText, FVerdict, FLessonNote})
        VText->installEventFilter(this);
    FStepText->installEventFilter(this);
    FScore->installEventFilter(this);
    Bind(FPredict, &QCheckBox::toggled, [this](bool AOn) {
        FMarks->setVisible(AOn);
        FVerdict->setVisible(AOn);
        FRow->SetPredicting(AOn);
        if (!AOn)
            AskQuestion(std::nullopt);
        ShowMarks();
        Refit();
        // Once the fields just shown have taken their heights.
        QMetaObject::invokeMethod(this, &TStorageForm::KeepOnScreen, Qt::QueuedConnection);
    });
    Bind(FRow, &TSlotRow::HeadMarked, [this](std::int32_t ASlot) {
        if (IsPredicting()) {
            FHeadMark->setValue(ASlot);
            Announce(QStringLiteral("head marked at slot %1").arg(ASlot));
        } else {
            Announce(QStringLiteral("tick Predict first, to mark the head"));
        }
    });
    Bind(FRow, &TSlotRow::TailMarked, [this](std::int32_t ASlot) {
        if (IsPredicting()) {
            FTailMark->setValue(ASlot);
            Announce(QStringLiteral("tail marked at slot %1").arg(ASlot));
        } else {
            Announce(QStringLiteral("tick Predict first, to mark the tail"));
        }
    });
    for (QSpinBox *VBox : {FHeadMark, FTailMark, FElementFrom, FElementTo})
        Bind(VBox, &QSpinBox::valueChanged, [this](int AValue) { MarkChanged(AValue != coNotMarked); });
    Bind(FCapacityMark, &QButtonGroup::idToggled, [this](int, bool AChecked) { MarkChanged(AChecked); });
    Bind(FAnswers, &QButtonGroup::idToggled, [this](int AAnswer, bool AChecked) {
        if (AChecked)
            AnswerChosen(AAnswer);
    });
    Bind(FScoreReset, &QPushButton::clicked, [this] {
        FPredictionsRight = 0;
        FPredictions = 0;
        ShowScore();
        Announce(QStringLiteral("score reset: ") + FScore->text());
    });
    Bind(FRow, &TSlotRow::EdgePassed, [this](const QString &AText) { Announce(AText); });
    Bind(FRelocation, &TRelocationView::StepChanged, [this](std::int32_t, const QString &AText) {
        UpdateStepControls();
        // A move by hand says itself, with its verdict.
        if (!FRelocation->IsByHand())
            Announce(AText);
    });
    Bind(FByHand, &QCheckBox::toggled, [this](bool AOn) {
        FRelocation->SetByHand(AOn);
        UpdateStepControls();
        if (!AOn)
            Announce(QStringLiteral("the copy steps again"));
        else if (FRelocation->IsByHand())
            Announce(QStringLiteral("you make the copy: in the relocation, pick an element of the old array, then "
                                    "its slot in the new one"));
        else
            Announce(QStringLiteral("you make the copy of the next relocation of up to %1 slots").arg(coShapeValueSlots));
    });
    Bind(FRelocation, &TRelocationView::CopyMoveJudged, [this](bool ARight, const QString &AText) {
        FPredictionsRight += ARight ? 1 : 0;
        ++FPredictions;
        ShowScore();
        FStepText->setText(AText);
        Announce(AText);
    });
    Bind(FRelocation, &TRelocationView::HandSaid, [this](const QString &AText) { Announce(AText); });
    Bind(FStart, &QPushButton::clicked, [this] { FRelocation->SetStep(0); });
    Bind(FBack, &QPushButton::clicked, [this] { FRelocation->SetStep(FRelocation->Step() - 1); });
    Bind(FForward, &QPushButton::clicked, [this] { FRelocation->SetStep(FRelocation->Step() + 1); });
    Bind(FAll, &QPushButton::clicked, [this] { FRelocation->SetStep(FRelocation->Relocation().FCount); });
    Bind(FStepSlider, &QSlider::valueChanged, [this](int AValue) {
        if (AValue != FRelocation->Step())
            FRelocation->SetStep(AValue);
    });
    Bind(FPreviousRelocation, &QPushButton::clicked, [this] { ShowRelocation(FRelocationIndex - 1); });
    Bind(FNextRelocation, &QPushButton::clicked, [this] { ShowRelocation(FRelocationIndex + 1); });
    // The textbook rule's line and legend take room, as the marks do.
    Bind(FTextbook, &QCheckBox::toggled, [this] {
        ShowCost(FCost, FTextbookCost);
        Refit();
        QMetaObject::invokeMethod(this, &TStorageForm::KeepOnScreen, Qt::QueuedConnection);
    });
    // A number set by a program rather than typed may be no power of two.
    Bind(FWorstCase, &QPushButton::clicked, [this] {
        emit WorstCaseClicked(int(std::bit_floor(unsigned(FWorstSlots->value()))), FWorstTimes->value());
    });
    Bind(FCostReset, &QPushButton::clicked, [this] {
        emit CostResetClicked();
        Announce(QStringLiteral("counts and chart reset; the queue stays as it is"));
    });
    // F2 goes back to the main window, as F2 there comes here.
    Bind(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, [this] {
        if (QWidget *VMain = parentWidget()) {
            VMain->raise();
            VMain->activateWindow();
        }
    });
    Bind(FOpenLesson, &QPushButton::clicked, [this] { ChooseLesson(); });
    Bind(FLessonBack, &QPushButton::clicked, [this] { emit LessonBackClicked(); });
    Bind(FLessonNext, &QPushButton::clicked, [this] { emit LessonNextClicked(); });
    Bind(FLessonEnd, &QPushButton::clicked, [this] { emit LessonEndClicked(); });
    Bind(FCopyLink, &QPushButton::clicked, [this] {
        emit CopyLinkClicked();
        Announce(QStringLiteral("link copied"));
    });
    Bind(FLessonClose, &QPushButton::clicked, [this] {
        FLessonBar->setVisible(false);
        FOpenLesson->setFocus(Qt::OtherFocusReason);
        Refit();
        Announce(QStringLiteral("lesson closed"));
    });
    // The keys press the buttons only while the bar shows them; the focus
    // stays where it is, on the note or the slots.
    for (const auto &[VKey, VButton] : {std::pair(QKeySequence(Qt::CTRL | Qt::Key_O), FOpenLesson),
                                        std::pair(QKeySequence(Qt::CTRL | Qt::Key_Left), FLessonBack),
                                        std::pair(QKeySequence(Qt::CTRL | Qt::Key_Right), FLessonNext),
                                        std::pair(QKeySequence(Qt::CTRL | Qt::Key_End), FLessonEnd)}) {
        // A copy: a lambda may not capture a structured binding everywhere.
        QPushButton *VTarget = VButton;
        Bind(new QShortcut(VKey, this), &QShortcut::activated, [VTarget] {
            if (VTarget->isVisible() && VTarget->isEnabled())
                VTarget->click();
        });
    }
    Bind(new QShortcut(QKeySequence::ZoomIn, this), &QShortcut::activated, [this] { Zoom(1); });
    Bind(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), this), &QShortcut::activated, [this] { Zoom(1); });
    Bind(new QShortcut(QKeySequence::ZoomOut, this), &QShortcut::activated, [this] { Zoom(-1); });
    Bind(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this), &QShortcut::activated, [this] { Zoom(0); });
}

template <typename TSender, typename TSignal, typename THandler>
void TStorageForm::Bind(TSender *ASender, TSignal ASignal, THandler AHandler)
{
    connect(ASender, ASignal, this, [AHandler](const auto &...AArguments) {
        TApplication::Run([&] { CallHandler(AHandler, AArguments...); });
    });
}

// Drawing AWhich of the save menu's (0 all four, then the ring, the slots,
// the relocation and the chart) in AFormat. Only what the window shows is
// saved: a relocation is there only after a command that made one.
void TStorageForm::SaveDrawing(int AWhich, TDrawingFormat AFormat)
{
    const std::vector<TDrawing> VAll{{QStringLiteral("ring"), FRing},
                                     {QStringLiteral("slots"), FRow},
                                     {QStringLiteral("relocation"), FRelocation},
                                     {QStringLiteral("cost chart"), FChart}};
    std::vector<TDrawing> VChosen;
    for (std::size_t i = 0; i < VAll.size(); ++i)
        if ((AWhich == 0 || std::size_t(AWhich) == i + 1) && VAll[i].FPicture->isVisible())
            VChosen.push_back(VAll[i]);
    if (VChosen.empty()) {
        Announce(QStringLiteral("the last command did not relocate: there is no relocation to save"));
        return;
    }
    SaveDrawingFile(this, DrawingFile(VChosen, AFormat), DrawingFileName(VChosen, AFormat));
}

// A mark set or cleared. A new mark starts a new prediction: the verdict on
// the last one goes, so that it is not read as the verdict on this one.
void TStorageForm::MarkChanged(bool ASet)
{
    ShowMarks();
    if (ASet && !FVerdict->toPlainText().isEmpty()) {
        FVerdict->SetLines({});
        FitText(FVerdict);
    }
}

// The head's and the tail's marks on the ring and on the row, as they are
// set; none while Predict is off.
void TStorageForm::ShowMarks()
{
    const bool VOn = IsPredicting();
    const std::optional<std::int32_t> VHead = VOn ? Mark(FHeadMark) : std::nullopt;
    const std::optional<std::int32_t> VTail = VOn ? Mark(FTailMark) : std::nullopt;
    FRing->SetPredictedMarks(VHead, VTail);
    FRow->SetPredictedMarks(VHead, VTail);
}

// Relocation AIndex of the last command (a Clear may have made several),
// from the start of its copy.
void TStorageForm::ShowRelocation(std::size_t AIndex)
{
    FRelocationIndex = AIndex;
    const bool VAny = AIndex < FRecord.FRelocations.size();
    FRelocation->SetRelocation(VAny ? FRecord.FRelocations[AIndex] : TRelocation{}, VAny);
    if (!VAny)
        FRelocationTitle->setText(QStringLiteral("The last command did not relocate."));
    else
        FRelocationTitle->setText(
            QStringLiteral("Relocation %1 of %2, at operation %3 of the command: from %4 to %5 slots, %6 elements")
                .arg(AIndex + 1)
                .arg(FRecord.FRelocations.size())
                .arg(FRecord.FRelocatedAt[AIndex])
                .arg(FRecord.FRelocations[AIndex].FOldCapacity)
                .arg(FRecord.FRelocations[AIndex].FNewCapacity)
                .arg(FRecord.FRelocations[AIndex].FCount));
    if (FRelocationSteps->isVisibleTo(this) != VAny) {
        FRelocationSteps->setVisible(VAny);
        Refit();
    }
    FRelocationStretch->setStretch(1, VAny ? 2 : 0);
    // A Clear may make several; one needs no way to the others.
    const bool VSeveral = FRecord.FRelocations.size() > 1;
    FPreviousRelocation->setVisible(VSeveral);
    FNextRelocation->setVisible(VSeveral);
    FPreviousRelocation->setEnabled(VAny && AIndex > 0);
    FNextRelocation->setEnabled(AIndex + 1 < FRecord.FRelocations.size());
    FStepSlider->setRange(0, VAny ? FRecord.FRelocations[AIndex].FCount : 0);
    UpdateStepControls();
}

void TStorageForm::UpdateStepControls()
{
    // The student's moves make a copy by hand, not the buttons.
    const bool VShown = FRelocation->IsShown() && !FRelocation->IsByHand();
    const std::int32_t VStep = FRelocation->Step();
    const std::int32_t VLast = FRelocation->Relocation().FCount;
    FStart->setEnabled(VShown && VStep > 0);
    FBack->setEnabled(VShown && VStep > 0);
    FForward->setEnabled(VShown && VStep < VLast);
    FAll->setEnabled(VShown && VStep < VLast);
    FStepSlider->setEnabled(VShown && VLast > 0);
    if (FStepSlider->value() != VStep)
        FStepSlider->setValue(VStep);
    FStepText->setText(FRelocation->StepText());
    const QString VName = QStringLiteral("Copy step %1 of %2").arg(VStep).arg(VLast);
    if (FStepSlider->accessibleName() != VName)
        FStepSlider->setAccessibleName(VName);
}

void TStorageForm::Announce(const QString &AMessage)
{
    FAnnouncer->Announce(AMessage);
}
