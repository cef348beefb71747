#include "Main.h"
#include "ui_Main.h"

#include "Accessibility.h"
#include "Announcement.h"
#include "Application.h"
#include "HistoryLog.h"
#include "IntegerText.h"
#include "Placement.h"
#include "QueuePicture.h"
#include "StorageForm.h"
#include "TypingLimit.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

#ifdef __EMSCRIPTEN__
#include <emscripten/val.h>
#endif

TMainForm *MainForm = nullptr;

namespace {
// How many characters the user may type into PutEdit; the program itself
// may write longer numbers there.
constexpr int coPutEditTypingLimit = 2;
// The window's place, which the form holds too but the generated code does
// not apply: it applies a top-level window's size only.
constexpr QPoint coFormPosition(142, 135);

// What begins the log's two view lines.
constexpr QLatin1String coInternPrefix("Intern: ");
constexpr QLatin1String coExternPrefix("Extern: ");

// Opens the storage window from anywhere in the main window; it types
// nothing into the value field or the log.
constexpr Qt::Key coStorageFormKey = Qt::Key_F2;
// The storage window's size where the screen has room: large, for a room.
constexpr QSize coStorageFormSize(1200, 860);
// A control as a screen reader names it.
QString ControlName(const QWidget *AControl)
{
    if (!AControl->accessibleName().isEmpty())
        return AControl->accessibleName();
    if (const auto *VButton = qobject_cast<const QAbstractButton *>(AControl))
        return VButton->text();
    return AControl->objectName();
}
} // namespace

TMainForm::TMainForm(QWidget *AParent)
    : QWidget(AParent)
    , FUi(std::make_unique<Ui::TMainForm>())
{
    InstallWindowPartRoles();
    FUi->setupUi(this);
    FAnnouncer = new TAnnouncer(this);
    SetUpCountLabel();
    FHistory = new THistoryLog(FUi->HistoryMemo, coMaxHistoryLength);
    SetUpQueuePicture();
    PlaceOnScreen();
    new TTypingLimit(FUi->PutEdit, coPutEditTypingLimit);
    FPutEditDescription = FUi->PutEdit->accessibleDescription();
    BindEvents();
    FUi->ClearButton->setFocus();
    FormCreate(this);
}

TMainForm::~TMainForm()
{
    FormDestroy(this);
}

void TMainForm::OpenStorageForm()
{
    if (!FStorageForm) {
        FStorageForm = new TStorageForm(this);
        connect(FStorageForm, &TStorageForm::CostResetClicked, FEvents, [this] {
            FCost.Reset();
            FTextbookCost.Reset();
            FStorageForm->ShowCost(FCost, FTextbookCost);
        });
        connect(FStorageForm, &TStorageForm::WorstCaseClicked, FEvents,
                [this](int ASmaller, int ATimes) { RunWorstCase(ASmaller, ATimes); });
        connect(FStorageForm, &TStorageForm::LessonFileChosen, FEvents,
                [this](const QString &APath) { OpenLessonFile(APath); });
        connect(FStorageForm, &TStorageForm::LessonRead, FEvents,
                [this](const QString &AName, const QByteArray &AText) { OpenLesson(AName, AText); });
        connect(FStorageForm, &TStorageForm::LessonBackClicked, FEvents, [this] { FLesson.Back(); });
        connect(FStorageForm, &TStorageForm::LessonNextClicked, FEvents, [this] { FLesson.Next(); });
        connect(FStorageForm, &TStorageForm::LessonEndClicked, FEvents, [this] { FLesson.ToEnd(); });
        connect(FStorageForm, &TStorageForm::CopyLinkClicked, FEvents, [this] { CopyLessonLink(); });
        const QRect VPlace = PlacedBeside(screen()->availableGeometry(), frameGeometry(), coStorageFormSize,
                                          FStorageForm->minimumSizeHint(), WindowFrame(this));
        FStorageForm->resize(VPlace.size());
        FStorageForm->move(VPlace.topLeft());
    }
    // A shown window has followed every command already.
    if (!FStorageForm->isVisible())
        ShowRecord();
    FStorageForm->show();
    FStorageForm->raise();
    FStorageForm->activateWindow();
}

void TMainForm::StartAfresh()
{
    FContainer = std::make_unique<TQueueOfInt>();
    FCost.Reset();
    FTextbook = TTextbookQueue();
    FTextbookCost.Reset();
    BeginRecord(TCommandKind::None);
    EndRecord();
    UpdateViews(true);
}

void TMainForm::SeedRandom(std::uint32_t ASeed)
{
    FRandom.seed(ASeed);
}

void TMainForm::OpenLesson(const QString &AName, const QByteArray &AText)
{
    const std::string VText = AText.toStdString();
    try {
        FLesson.Open(VText);
    } catch (const TLessonError &E) {
        ShowLessonMessage(QString::fromStdString(LessonErrorMessage(AName.toStdString(), E)));
        return;
    }
    FLessonText = VText;
}

// One byte more than a lesson may hold tells a file that is too large,
// without reading all of it.
void TMainForm::OpenLessonFile(const QString &APath)
{
    QFile VFile(APath);
    if (!VFile.open(QIODevice::ReadOnly)) {
        ShowLessonMessage(APath + QStringLiteral(": ") + VFile.errorString());
        return;
    }
    const QByteArray VText = VFile.read(qint64(coMaxLessonBytes) + 1);
    if (VFile.error() != QFileDevice::NoError) {
        ShowLessonMessage(APath + QStringLiteral(": ") + VFile.errorString());
        return;
    }
    OpenLesson(QFileInfo(APath).fileName(), VText);
}

void TMainForm::OpenLessonLink(const std::string &AFragment)
{
    std::string VText;
    try {
        VText = LessonFromLink(AFragment);
    } catch (const TLessonError &E) {
        ShowLessonMessage(QString::fromStdString(LessonErrorMessage("link", E)));
        return;
    }
    OpenLesson(QStringLiteral("link"), QByteArray::fromStdString(VText));
}

void TMainForm::Play(const TLessonCommand &ACommand)
{
    switch (ACommand.FKind) {
    case TLessonCommandKind::Put:
        FUi->PutEdit->setText(QString::number(ACommand.FValue));
        FUi->PutButton->click();
        break;
    case TLessonCommandKind::RemFirst:
        FUi->RemoveButton->click();
        break;
    case TLessonCommandKind::Random:
        SeedRandom(std::uint32_t(ACommand.FValue));
        FUi->RandomButton->click();
        break;
    case TLessonCommandKind::Clear:
        FUi->ClearButton->click();
        break;
    case TLessonCommandKind::Storage:
        OpenStorageForm();
        break;
    default:
        if (!FStorageForm || !FStorageForm->isVisible())
            OpenStorageForm();
        FStorageForm->PlayLessonControl(ACommand);
    }
}

void TMainForm::ShowLesson(const std::string &APosition, const std::string &ANote, bool ACanGoBack, bool ACanGoOn)
{
    if (!FStorageForm || !FStorageForm->isVisible())
        OpenStorageForm();
    FStorageForm->ShowLesson(QString::fromStdString(APosition), QString::fromStdString(ANote), ACanGoBack, ACanGoOn);
}

// The message does not stop the event loop: a lesson named on the command
// line is reported as the program starts, and the windows stay usable.
void TMainForm::ShowLessonMessage(const QString &AMessage)
{
    QWidget *VOver = FStorageForm && FStorageForm->isVisible() ? static_cast<QWidget *>(FStorageForm) : this;
    auto *VBox = new QMessageBox(QMessageBox::Warning, QStringLiteral("Lesson not opened"), AMessage,
                                 QMessageBox::Ok, VOver);
    VBox->setObjectName(QStringLiteral("LessonMessage"));
    VBox->setAttribute(Qt::WA_DeleteOnClose);
    VBox->open();
}

// The page's address with the lesson after it; only the web version has a
// page to link to.
void TMainForm::CopyLessonLink()
{
#ifdef __EMSCRIPTEN__
    const emscripten::val VLocation = emscripten::val::global("location");
    const std::string VLink = VLocation["origin"].as<std::string>() + VLocation["pathname"].as<std::string>()
        + LessonLink(FLessonText);
    emscripten::val::global("navigator")["clipboard"].call<emscripten::val>("writeText", VLink);
#endif
}

// Closing the main window ends the program, the storage window with it.
void TMainForm::closeEvent(QCloseEvent *AEvent)
{
    if (FStorageForm)
        FStorageForm->close();
    QWidget::closeEvent(AEvent);
}

void TMainForm::ClearButtonClick(QObject *)
{
    FHistory->Append(QStringLiteral("Clear"));
    BeginRecord(TCommandKind::Clear);
    ClearContainer();
    EndRecord();
    UpdateViews(true);
    AnnounceCommand(QStringLiteral("Clear"));
}

// The form holds the design's first captions, "Remove" among them; start-up
// gives the window its full title and the buttons their working captions.
void TMainForm::FormCreate(QObject *)
{
    const auto VTicks = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    FRandom.seed(static_cast<std::minstd_rand::result_type>(VTicks.count()));
    FContainer = std::make_unique<TQueueOfInt>();
    BeginRecord(TCommandKind::None);
    EndRecord();
    setWindowTitle(windowTitle() + QStringLiteral(": Unbounded Queue"));
    FUi->RemoveButton->setText(QStringLiteral("RemFirst"));
    FUi->PutButton->setText(QStringLiteral("Put"));
    UpdateViews(true);
}

void TMainForm::FormDestroy(QObject *)
{
    FContainer.reset();
}

void TMainForm::PutButtonClick(QObject *)
{
    const QString VText = FUi->PutEdit->text();
    const QString VLine = QStringLiteral("Put ") + VText;
    FHistory->Append(VLine);
    const std::int32_t VValue = StrToInt(VText.toStdString());
    BeginRecord(TCommandKind::Put, VValue);
    RecordOperation(PutRecorded(*FContainer, VValue));
    EndRecord();
    // In 64 bits: after 2147483647 the field shows 2147483648, which is not
    // a valid integer, so Put disables instead of wrapping round.
    FUi->PutEdit->setText(QString::number(std::int64_t(VValue) + 1));
    UpdateViews(true);
    AnnounceCommand(VLine);
}

// Typing that makes Put unavailable is told why, once, to a screen reader.
void TMainForm::PutEditChange(QObject *)
{
    const bool VCouldPut = FUi->PutButton->isEnabled();
    UpdateViews(false);
    if (VCouldPut && !FUi->PutButton->isEnabled() && FUi->PutEdit->hasFocus())
        FAnnouncer->Announce(QString::fromStdString(PutUnavailableReason(FUi->PutEdit->text().toStdString())));
}

void TMainForm::RandomButtonClick(QObject *)
{
    std::uniform_int_distribution<int> VDistribution(0, 99);
    FUi->PutEdit->setText(QString::number(VDistribution(FRandom)));
    BeginRecord(TCommandKind::Random);
    EndRecord();
    UpdateViews(false);
    FAnnouncer->Announce(FUi->PutEdit->accessibleName() + QStringLiteral(": ") + FUi->PutEdit->text());
}

void TMainForm::RemoveButtonClick(QObject *)
{
    if (FContainer->IsEmpty())
        return;
    FHistory->Append(QStringLiteral("Pop"));
    BeginRecord(TCommandKind::RemFirst);
    RecordOperation(RemFirstRecorded(*FContainer));
    EndRecord();
    UpdateViews(true);
    AnnounceCommand(QStringLiteral("Pop"));
}

void TMainForm::UpdateViews(bool AHistory)
{
    UpdateControls();
    if (AHistory)
        ShowQueue();
}

void TMainForm::ClearContainer()
{
    while (!FContainer->IsEmpty())
        RecordOperation(RemFirstRecorded(*FContainer));
}

// Through the buttons, so that each step runs, is logged and is said as a
// press of that button would be.
void TMainForm::RunWorstCase(int ASmaller, int ATimes)
{
    if (!FUi->PutButton->isEnabled())
        FUi->PutEdit->setText(QStringLiteral("0"));
    FUi->ClearButton->click();
    for (int i = 0; i + 1 < ASmaller; ++i)
        FUi->PutButton->click();
    for (int i = 0; i < ATimes; ++i) {
        FUi->PutButton->click();
        FUi->RemoveButton->click();
    }
}

// The count, and which commands can run now.
void TMainForm::UpdateControls()
{
    // Set only when it changes: assistive technology hears of every setText
    // as a deletion and an insertion.
    const QString VCount = QString::number(FContainer->Count());
    if (FUi->CountEdit->text() != VCount)
        FUi->CountEdit->setText(VCount);
    FUi->RemoveButton->setEnabled(!FContainer->IsEmpty());
    const std::string VReason = PutUnavailableReason(FUi->PutEdit->text().toStdString());
    FUi->PutButton->setEnabled(VReason.empty());
    const QString VDescription =
        VReason.empty() ? FPutEditDescription : FPutEditDescription + QLatin1Char(' ') + QString::fromStdString(VReason) + QLatin1Char('.');
    if (FUi->PutEdit->accessibleDescription() != VDescription)
        FUi->PutEdit->setAccessibleDescription(VDescription);
}

// The queue after a command: its two views closing the command's transcript
// in the log, and its shape in the picture.
void TMainForm::ShowQueue()
{
    FHistory->Append(coInternPrefix + QString::fromLatin1(QueueInternally(*FContainer)));
    FHistory->Append(coExternPrefix + QString::fromLatin1(QueueExternally(*FContainer)));
    FHistory->EndTranscript();
    FUi->QueuePicture->SetShape(QueueShape(*FContainer));
}

// A prediction is judged before the command runs, on a copy of the queue.
void TMainForm::BeginRecord(TCommandKind AKind, std::int32_t AValue)
{
    FFocusBefore = focusWidget();
    if (FStorageForm && FStorageForm->isVisible())
        FStorageForm->BeforeCommand(*FContainer, AKind, AValue);
    FRecord = BeginCommand(AKind, QueueShape(*FContainer));
}

void TMainForm::RecordOperation(const TQueueOperation &AOperation)
{
    FCost.Add(AOperation);
    FTextbookCost.Add(AOperation.FKind == TOperationKind::Put ? FTextbook.Put(AOperation.FValue)
                                                              : FTextbook.RemFirst());
    AddOperation(FRecord, AOperation);
}

void TMainForm::EndRecord()
{
    EndCommand(FRecord, QueueShape(*FContainer));
    if (FStorageForm && FStorageForm->isVisible())
        ShowRecord();
}

// The storage window reads the values of large storage one slot at a time,
// as the user walks it.
void TMainForm::ShowRecord()
{
    FStorageForm->ShowCommand(FRecord, FCost, FTextbookCost, [this](std::int32_t ASlot) -> std::optional<std::int32_t> {
        return QueueSlot(*FContainer, ASlot);
    });
}

// What a command did, for a screen reader: its log line, the count, the
// queue as its user sees it (when short), the picture's description and
// the verdict on a prediction.
void TMainForm::AnnounceCommand(const QString &ACommand)
{
    const QString VVerdict = FStorageForm ? FStorageForm->TakeVerdict() : QString();
    QString VText = QString::fromStdString(
        CommandAnnouncement(ACommand.toStdString(), FContainer->Count(), SpokenElements(*FContainer),
                            FUi->QueuePicture->accessibleDescription().toStdString(), VVerdict.toStdString()));
    // A pressed button that went grey gave the focus to the next control,
    // which a screen reader names as it moves, cut short by this message:
    // the message names it again, after the result.
    if (FFocusBefore && !FFocusBefore->isEnabled() && focusWidget() && focusWidget() != FFocusBefore)
        VText += QStringLiteral(" %1 is unavailable now. Focus on %2.")
                     .arg(ControlName(FFocusBefore), ControlName(focusWidget()));
    FAnnouncer->Announce(VText);
}

// The form gives "Count" a box of 30 x 14 from x = 55, which cuts the word in
// wider fonts and sits it above the field's text. It keeps the box's right
// edge instead, grows to the left as far as its text needs, and is centred
// on the field's text; the gap before the field stays.
void TMainForm::SetUpCountLabel()
{
    QLabel *VLabel = FUi->Label1;
    const QRect VForm = VLabel->geometry();
    const int VWidth = std::max(VForm.width(), VLabel->sizeHint().width());
    VLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    VLabel->setGeometry(VForm.right() + 1 - VWidth, FUi->CountEdit->y(), VWidth, FUi->CountEdit->height());
    VLabel->setBuddy(FUi->CountEdit);
}

// The picture keeps its place under the buttons and takes the rest of the
// panel's height, so it grows with a taller window. The window never gets
// smaller than the panel's controls and the picture's smallest size need,
// nor is that minimum ever more than the form's size, at which it opens.
void TMainForm::SetUpQueuePicture()
{
    QWidget *VPanel = FUi->Panel1;
    const QRect VPlace = FUi->QueuePicture->geometry();
    const QRect VInside = VPanel->contentsRect();
    const int VSide = VPlace.left() - VInside.left();
    auto *VLayout = new QVBoxLayout(VPanel);
    VLayout->setContentsMargins(VSide, VPlace.top() - VInside.top(), VSide, VSide);
    VLayout->addWidget(FUi->QueuePicture);
    setMinimumSize(minimumSize().expandedTo(minimumSizeHint()).boundedTo(size()));
}

// The form's place on the window's screen where the whole window fits;
// elsewhere, such as at 200 % on a small screen, as much of it as fits,
// moved within the screen's free area, frame and all.
void TMainForm::PlaceOnScreen()
{
    const QRect VPlace = PlacedWindow(screen()->availableGeometry(), screen()->geometry().topLeft() + coFormPosition,
                                      size(), minimumSize(), WindowFrame(this));
    resize(VPlace.size());
    move(VPlace.topLeft());
}

// The handlers run in the context of a plain object rather than the window:
// assistive technology takes every widget that receives a control's signal
// for a thing the control controls, and would report that each button
// controls the whole window.
void TMainForm::BindEvents()
{
    FEvents = new QObject(this);
    Bind(FUi->ClearButton, &QPushButton::clicked, &TMainForm::ClearButtonClick);
    Bind(FUi->PutButton, &QPushButton::clicked, &TMainForm::PutButtonClick);
    Bind(FUi->PutEdit, &QLineEdit::textChanged, &TMainForm::PutEditChange);
    Bind(FUi->RandomButton, &QPushButton::clicked, &TMainForm::RandomButtonClick);
    Bind(FUi->RemoveButton, &QPushButton::clicked, &TMainForm::RemoveButtonClick);
    const auto VOpenStorageForm = [this] { TApplication::Run([this] { OpenStorageForm(); }); };
    connect(FUi->QueuePicture, &TQueuePicture::Clicked, FEvents, VOpenStorageForm);
    connect(new QShortcut(QKeySequence(coStorageFormKey), this), &QShortcut::activated, FEvents, VOpenStorageForm);
}

template <typename TSender, typename TSignal>
void TMainForm::Bind(TSender *ASender, TSignal ASignal, void (TMainForm::*AHandler)(QObject *))
{
    connect(ASender, ASignal, FEvents,
            [this, ASender, AHandler] { TApplication::Run([&] { (this->*AHandler)(ASender); }); });
}
