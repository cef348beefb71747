#include "Main.h"

#include "Application.h"
#include "IntegerText.h"
#include "TypingLimit.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <chrono>

TMainForm *MainForm = nullptr;

namespace {
// How many characters the user may type into PutEdit; the program itself
// may write longer numbers there.
constexpr int coPutEditTypingLimit = 2;
} // namespace

TMainForm::TMainForm(QWidget *AParent)
    : QWidget(AParent)
{
    setupUi(this);
    // The form gives the window's place too, but the generated code only
    // applies its size.
    move(142, 135);
    // The label sizes itself to its caption in whatever font is in use, from
    // its place in the form.
    Label1->adjustSize();
    SetUpHistoryFont();
    new TTypingLimit(PutEdit, coPutEditTypingLimit);
    BindEvents();
    ClearButton->setFocus();
    FormCreate(this);
}

TMainForm::~TMainForm()
{
    FormDestroy(this);
}

void TMainForm::ClearButtonClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    AppendHistory(QStringLiteral("Clear"));
    ClearContainer();
    UpdateViews(true);
}

void TMainForm::FormCreate(QObject *Sender)
{
    Q_UNUSED(Sender);
    const auto VTicks = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    FRandom.seed(static_cast<std::minstd_rand::result_type>(VTicks.count()));
    FContainer = std::make_unique<TQueueOfInt>();
    setWindowTitle(windowTitle() + QStringLiteral(": Unbounded Queue"));
    RemoveButton->setText(QStringLiteral("RemFirst"));
    PutButton->setText(QStringLiteral("Put"));
    UpdateViews(true);
}

void TMainForm::FormDestroy(QObject *Sender)
{
    Q_UNUSED(Sender);
    FContainer.reset();
}

void TMainForm::PutButtonClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString VText = PutEdit->text();
    AppendHistory(QStringLiteral("Put ") + VText);
    const std::int32_t VValue = StrToInt(VText.toStdString());
    FContainer->Put(VValue);
    // In 64 bits: after 2147483647 the field shows 2147483648, which is not
    // a valid integer, so Put disables instead of wrapping round.
    PutEdit->setText(QString::number(std::int64_t(VValue) + 1));
    UpdateViews(true);
}

void TMainForm::PutEditChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    UpdateViews(false);
}

void TMainForm::RandomButtonClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    std::uniform_int_distribution<int> VDistribution(0, 99);
    PutEdit->setText(QString::number(VDistribution(FRandom)));
    UpdateViews(false);
}

void TMainForm::RemoveButtonClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (FContainer->IsEmpty())
        return;
    AppendHistory(QStringLiteral("Pop"));
    FContainer->RemFirst();
    UpdateViews(true);
}

void TMainForm::UpdateViews(bool History)
{
    CountEdit->setText(QString::number(FContainer->Count()));
    RemoveButton->setEnabled(!FContainer->IsEmpty());
    PutButton->setEnabled(TryStrToInt(PutEdit->text().toStdString()).has_value());
    if (History) {
        AppendHistory(QStringLiteral("Intern: ") + QString::fromLatin1(QueueInternally(*FContainer)));
        AppendHistory(QStringLiteral("Extern: ") + QString::fromLatin1(QueueExternally(*FContainer)));
    }
}

void TMainForm::ClearContainer()
{
    while (!FContainer->IsEmpty())
        FContainer->RemFirst();
}

// The form file cannot ask for a pixel height or a fallback: where no
// "Courier New" (or a metric twin) is installed, take the system's
// fixed-pitch font, so the slots of the views stay in columns.
void TMainForm::SetUpHistoryFont()
{
    QFont VFont(QStringLiteral("Courier New"));
    VFont.setStyleHint(QFont::TypeWriter);
    VFont.setFixedPitch(true);
    if (!QFontInfo(VFont).fixedPitch())
        VFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    VFont.setPixelSize(13);
    HistoryMemo->setFont(VFont);
}

void TMainForm::BindEvents()
{
    Bind(ClearButton, &QPushButton::clicked, &TMainForm::ClearButtonClick);
    Bind(PutButton, &QPushButton::clicked, &TMainForm::PutButtonClick);
    Bind(PutEdit, &QLineEdit::textChanged, &TMainForm::PutEditChange);
    Bind(RandomButton, &QPushButton::clicked, &TMainForm::RandomButtonClick);
    Bind(RemoveButton, &QPushButton::clicked, &TMainForm::RemoveButtonClick);
}

template <typename TSender, typename TSignal>
void TMainForm::Bind(TSender *ASender, TSignal ASignal, void (TMainForm::*AHandler)(QObject *))
{
    connect(ASender, ASignal, this, [this, ASender, AHandler] {
        TApplication::Run([&] { (this->*AHandler)(ASender); });
    });
}

// The log follows its end, so the newest transcript is always in sight. It
// keeps to its bound by dropping the oldest whole transcripts; one that is
// longer than the bound by itself is still shown whole.
void TMainForm::AppendHistory(const QString &ALine)
{
    QTextDocument *VDocument = HistoryMemo->document();
    while (VDocument->characterCount() + ALine.size() + 1 > FMaxHistoryLength && DropOldestTranscript()) {
    }
    HistoryMemo->appendPlainText(ALine);
    QScrollBar *VBar = HistoryMemo->verticalScrollBar();
    VBar->setValue(VBar->maximum());
}

// Removes the lines after "History:" up to and including the first
// "Extern: " line, which ends every transcript. False when no whole
// transcript is left to drop.
bool TMainForm::DropOldestTranscript()
{
    QTextDocument *VDocument = HistoryMemo->document();
    const QTextBlock VFirst = VDocument->firstBlock().next();
    QTextBlock VLast = VFirst;
    while (VLast.isValid() && !VLast.text().startsWith(QLatin1String("Extern: ")))
        VLast = VLast.next();
    if (!VFirst.isValid() || !VLast.isValid())
        return false;
    QTextCursor VCursor(VDocument);
    if (VLast.next().isValid()) {
        VCursor.setPosition(VFirst.position());
        VCursor.setPosition(VLast.next().position(), QTextCursor::KeepAnchor);
    } else {
        // The last transcript: its line break before goes with it.
        VCursor.setPosition(VFirst.position() - 1);
        VCursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    }
    VCursor.removeSelectedText();
    return true;
}
