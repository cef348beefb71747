#include "Main.h"
#include "ui_Main.h"

#include "Announcer.h"
#include "Application.h"
#include "HistoryLog.h"
#include "IntegerText.h"
#include "QueuePicture.h"
#include "TypingLimit.h"

#include <QAccessibleWidget>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

TMainForm *MainForm = nullptr;

namespace {
// How many characters the user may type into PutEdit; the program itself
// may write longer numbers there.
constexpr int coPutEditTypingLimit = 2;
// The window's place in the form, which the generated code does not apply.
constexpr QPoint coFormPosition(142, 135);

// Roles for assistive technology where the toolkit's own guess misleads a
// screen reader: the window is a window, not a filler; the panel is a plain
// panel, not a nested frame, which a screen reader takes for a window of
// its own that never becomes active, and so ignores every focus inside it;
// the picture is an image; the announcer is a notification, which a screen
// reader speaks when it appears.
QAccessibleInterface *WindowPartRole(const QString &AClassName, QObject *AObject)
{
    auto *VWidget = qobject_cast<QWidget *>(AObject);
    if (!VWidget)
        return nullptr;
    if (AClassName == QLatin1String("TMainForm"))
        return new QAccessibleWidget(VWidget, QAccessible::Window);
    if (AClassName == QLatin1String("TQueuePicture"))
        return new QAccessibleWidget(VWidget, QAccessible::Graphic);
    if (AClassName == QLatin1String("TAnnouncer"))
        return new QAccessibleWidget(VWidget, QAccessible::Notification);
    if (AClassName == QLatin1String("QFrame") && AObject->objectName() == QLatin1String("Panel1"))
        return new QAccessibleWidget(VWidget, QAccessible::Pane);
    return nullptr;
}

// Once a program, before the first window is shown.
void InstallWindowPartRoles()
{
    static bool VInstalled = false;
    if (!VInstalled) {
        QAccessible::installFactory(WindowPartRole);
        VInstalled = true;
    }
}

// The log's font: the form's "Courier New", else the first of its metric
// twins and other common fixed-pitch faces that the system has.
const char *const coHistoryFamilies[] = {"Courier New", "Liberation Mono", "Cousine",        "DejaVu Sans Mono",
                                         "Consolas",    "Lucida Console",  "Noto Sans Mono", "Courier"};
constexpr int coHistoryPixelSize = 13;

// Whether AFont, as the system really draws it, gives every character the
// same width. Asking for a family or for fixed pitch is only a request: the
// Windows font engine answers a family it lacks with a proportional face,
// and still calls it fixed.
bool DrawsFixedPitch(const QFont &AFont)
{
    const QFontMetricsF VMetrics(AFont);
    const qreal VWidth = VMetrics.horizontalAdvance(QLatin1Char('_'));
    for (const QChar VChar : QStringLiteral("iWm1 [."))
        if (!qFuzzyCompare(VMetrics.horizontalAdvance(VChar), VWidth))
            return false;
    return true;
}

// What begins the log's two view lines.
constexpr QLatin1String coInternPrefix("Intern: ");
constexpr QLatin1String coExternPrefix("Extern: ");

// Long views are not read out after a command: the picture's description
// says the same in a few words.
constexpr int coLongestAnnouncedView = 100;
} // namespace

TMainForm::TMainForm(QWidget *AParent)
    : QWidget(AParent)
    , FUi(std::make_unique<Ui::TMainForm>())
{
    InstallWindowPartRoles();
    FUi->setupUi(this);
    FAnnouncer = new TAnnouncer(this);
    SetUpCountLabel();
    SetUpHistoryMemo();
    SetUpQueuePicture();
    PlaceOnScreen();
    new TTypingLimit(FUi->PutEdit, coPutEditTypingLimit);
    BindEvents();
    FUi->ClearButton->setFocus();
    FormCreate(this);
}

TMainForm::~TMainForm()
{
    FormDestroy(this);
}

void TMainForm::ClearButtonClick(QObject *)
{
    FHistory->Append(QStringLiteral("Clear"));
    ClearContainer();
    UpdateViews(true);
    AnnounceCommand(QStringLiteral("Clear"));
}

void TMainForm::FormCreate(QObject *)
{
    const auto VTicks = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    FRandom.seed(static_cast<std::minstd_rand::result_type>(VTicks.count()));
    FContainer = std::make_unique<TQueueOfInt>();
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
    FContainer->Put(VValue);
    // In 64 bits: after 2147483647 the field shows 2147483648, which is not
    // a valid integer, so Put disables instead of wrapping round.
    FUi->PutEdit->setText(QString::number(std::int64_t(VValue) + 1));
    UpdateViews(true);
    AnnounceCommand(VLine);
}

void TMainForm::PutEditChange(QObject *)
{
    UpdateViews(false);
}

void TMainForm::RandomButtonClick(QObject *)
{
    std::uniform_int_distribution<int> VDistribution(0, 99);
    FUi->PutEdit->setText(QString::number(VDistribution(FRandom)));
    UpdateViews(false);
    FAnnouncer->Announce(FUi->PutEdit->accessibleName() + QStringLiteral(": ") + FUi->PutEdit->text());
}

void TMainForm::RemoveButtonClick(QObject *)
{
    if (FContainer->IsEmpty())
        return;
    FHistory->Append(QStringLiteral("Pop"));
    FContainer->RemFirst();
    UpdateViews(true);
    AnnounceCommand(QStringLiteral("Pop"));
}

void TMainForm::UpdateViews(bool History)
{
    // Set only when it changes: assistive technology hears of every setText
    // as a deletion and an insertion.
    const QString VCount = QString::number(FContainer->Count());
    if (FUi->CountEdit->text() != VCount)
        FUi->CountEdit->setText(VCount);
    FUi->RemoveButton->setEnabled(!FContainer->IsEmpty());
    FUi->PutButton->setEnabled(TryStrToInt(FUi->PutEdit->text().toStdString()).has_value());
    if (History) {
        FHistory->Append(coInternPrefix + QString::fromLatin1(QueueInternally(*FContainer)));
        FHistory->Append(coExternPrefix + QString::fromLatin1(QueueExternally(*FContainer)));
        FHistory->EndTranscript();
        ShowQueueShape();
    }
}

void TMainForm::ClearContainer()
{
    while (!FContainer->IsEmpty())
        FContainer->RemFirst();
}

// What a command did, for a screen reader: its log line, the count, the
// queue as its user sees it (when short) and the picture's description.
void TMainForm::AnnounceCommand(const QString &ACommand)
{
    QStringList VParts = {ACommand, QStringLiteral("Count ") + FUi->CountEdit->text()};
    const QString VExtern = QString::fromLatin1(QueueExternally(*FContainer));
    if (VExtern.size() <= coLongestAnnouncedView)
        VParts << coExternPrefix + VExtern;
    VParts << FUi->QueuePicture->accessibleDescription();
    FAnnouncer->Announce(VParts.join(QStringLiteral(". ")));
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

void TMainForm::SetUpHistoryMemo()
{
    // The form file cannot ask for a pixel height or a fallback: where no
    // "Courier New" (or a metric twin) is installed, take another face that
    // really is fixed-pitch, so the slots of the views stay in columns.
    QFont VFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    VFont.setPixelSize(coHistoryPixelSize);
    for (const char *VFamily : coHistoryFamilies) {
        QFont VCandidate(QString::fromLatin1(VFamily));
        VCandidate.setStyleHint(QFont::TypeWriter);
        VCandidate.setPixelSize(coHistoryPixelSize);
        if (DrawsFixedPitch(VCandidate)) {
            VFont = VCandidate;
            break;
        }
    }
    FUi->HistoryMemo->setFont(VFont);
    // Black on white in every state of the window, under any desktop theme:
    // the form would have to repeat the two colours for each state.
    QPalette VPalette = FUi->HistoryMemo->palette();
    VPalette.setColor(QPalette::Text, Qt::black);
    VPalette.setColor(QPalette::Base, Qt::white);
    FUi->HistoryMemo->setPalette(VPalette);
    FHistory = new THistoryLog(FUi->HistoryMemo, coMaxHistoryLength);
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

// After a command: the queue's new shape, beside the capacity it had before
// it, which may have halved several times (Clear).
void TMainForm::ShowQueueShape()
{
    const std::int32_t VPreviousCapacity = FShownCapacity;
    const TQueueShape VShape = QueueShape(*FContainer);
    FShownCapacity = VShape.FCapacity;
    FUi->QueuePicture->SetShape(VShape, VPreviousCapacity);
}

// The form's place where the whole window fits on its screen; elsewhere,
// such as at 200 % on a small screen, as much of it as fits, moved within
// the screen's free area. The frame is not known before the window is
// shown, so the title bar's height stands in for it.
void TMainForm::PlaceOnScreen()
{
    const QRect VAvailable = screen()->availableGeometry();
    const int VTitle = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QSize VRoom(VAvailable.width(), VAvailable.height() - VTitle);
    resize(size().boundedTo(VRoom).expandedTo(minimumSize()));
    QRect VFrame(coFormPosition, QSize(width(), height() + VTitle));
    VFrame.moveRight(std::min(VFrame.right(), VAvailable.right()));
    VFrame.moveBottom(std::min(VFrame.bottom(), VAvailable.bottom()));
    VFrame.moveLeft(std::max(VFrame.left(), VAvailable.left()));
    VFrame.moveTop(std::max(VFrame.top(), VAvailable.top()));
    move(VFrame.topLeft());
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
}

template <typename TSender, typename TSignal>
void TMainForm::Bind(TSender *ASender, TSignal ASignal, void (TMainForm::*AHandler)(QObject *))
{
    connect(ASender, ASignal, FEvents,
            [this, ASender, AHandler] { TApplication::Run([&] { (this->*AHandler)(ASender); }); });
}
