#include "HistoryLog.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// The log's font: "Courier New", else the first of its metric twins and
// other common fixed-pitch faces that the system has.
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

// Where none of the faces is installed, another that really is fixed-pitch,
// so the slots of the views stay in columns.
QFont HistoryFont()
{
    for (const char *VFamily : coHistoryFamilies) {
        QFont VCandidate(QString::fromLatin1(VFamily));
        VCandidate.setStyleHint(QFont::TypeWriter);
        VCandidate.setPixelSize(coHistoryPixelSize);
        if (DrawsFixedPitch(VCandidate))
            return VCandidate;
    }
    QFont VFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    VFont.setPixelSize(coHistoryPixelSize);
    return VFont;
}

} // namespace

THistoryLog::THistoryLog(QPlainTextEdit *AMemo, std::int64_t AMaxLength)
    : QObject(AMemo)
    , FMemo(AMemo)
    , FMaxLength(AMaxLength)
    , FHeaderLength(AMemo->document()->characterCount() - 1)
{
    AMemo->setFont(HistoryFont());
    // Black on white in every state of the window, under any desktop theme.
    QPalette VPalette = AMemo->palette();
    VPalette.setColor(QPalette::Text, Qt::black);
    VPalette.setColor(QPalette::Base, Qt::white);
    AMemo->setPalette(VPalette);
    connect(AMemo->document(), &QTextDocument::contentsChange, this, &THistoryLog::ContentsChange);
    AMemo->viewport()->installEventFilter(this);
}

void THistoryLog::Append(const QString &ALine)
{
    while (FMemo->document()->characterCount() + ALine.size() + 1 > FMaxLength && DropOldestTranscript()) {
    }
    if (FTranscriptEnded) {
        FTranscriptLengths.push_back(0);
        FTranscriptEnded = false;
    }
    QTextDocument *VDocument = FMemo->document();
    const std::int64_t VBefore = VDocument->characterCount();
    {
        // What the write added is counted even when it fails half way, so
        // that the parts of the log stay where they are.
        const auto VCount = qScopeGuard([&] {
            const std::int64_t VAdded = VDocument->characterCount() - VBefore;
            FTranscriptLengths.back() += VAdded;
            FTranscriptsLength += VAdded;
        });
        Write([&] { FMemo->appendPlainText(ALine); });
    }
    ShowEnd();
}

void THistoryLog::EndTranscript()
{
    FTranscriptEnded = true;
}

void THistoryLog::SetMaxLength(std::int64_t AMaxLength)
{
    FMaxLength = AMaxLength;
}

// A resize wraps the lines anew, and the plain text edit keeps its top line
// in place: a log that showed its end goes on showing it once the new
// layout is made.
bool THistoryLog::eventFilter(QObject *AObject, QEvent *AEvent)
{
    if (AEvent->type() == QEvent::Resize) {
        const QScrollBar *VBar = FMemo->verticalScrollBar();
        if (VBar->value() == VBar->maximum())
            QMetaObject::invokeMethod(this, &THistoryLog::ShowEnd, Qt::QueuedConnection);
    }
    return QObject::eventFilter(AObject, AEvent);
}

// The program's writes are not the user's to undo: each one starts the undo
// history afresh, so Ctrl+Z takes back only what the user did since. A write
// that fails still hands the log back to the user: edits tracked, undo on.
template <typename TWrite>
void THistoryLog::Write(TWrite AWrite)
{
    QTextDocument *VDocument = FMemo->document();
    FWriting = true;
    VDocument->setUndoRedoEnabled(false);
    const auto VRestore = qScopeGuard([&] {
        VDocument->setUndoRedoEnabled(true);
        FWriting = false;
        FUserEditLength = 0;
    });
    AWrite();
}

// Removes the oldest transcript, with whatever the user wrote inside it.
// False when none but the one being written is left.
bool THistoryLog::DropOldestTranscript()
{
    if (FTranscriptLengths.size() <= (FTranscriptEnded ? 0u : 1u))
        return false;
    const std::int64_t VLength = FTranscriptLengths.front();
    Write([&] {
        QTextCursor VCursor(FMemo->document());
        VCursor.setPosition(static_cast<int>(FHeaderLength));
        VCursor.setPosition(static_cast<int>(FHeaderLength + VLength), QTextCursor::KeepAnchor);
        VCursor.removeSelectedText();
    });
    FTranscriptLengths.pop_front();
    FTranscriptsLength -= VLength;
    return true;
}

// A user's edit: ARemoved characters from APosition on were replaced by
// AAdded. What it removed comes off each part it overlapped; what it added
// goes to the part it was made in, and at a boundary to the older part.
// The walk starts from the end, where edits mostly are.
void THistoryLog::ContentsChange(int APosition, int ARemoved, int AAdded)
{
    if (FWriting)
        return;
    const std::int64_t VRemovedEnd = std::int64_t(APosition) + ARemoved;
    std::int64_t VEnd = FHeaderLength + FTranscriptsLength;
    bool VPlaced = false;
    for (auto VLength = FTranscriptLengths.rbegin(); VLength != FTranscriptLengths.rend() && VEnd >= APosition;
         ++VLength) {
        const std::int64_t VStart = VEnd - *VLength;
        const std::int64_t VOverlap = std::max<std::int64_t>(
            0, std::min(VEnd, VRemovedEnd) - std::max<std::int64_t>(VStart, APosition));
        *VLength -= VOverlap;
        FTranscriptsLength -= VOverlap;
        if (!VPlaced && VStart < APosition && APosition <= VEnd) {
            *VLength += AAdded;
            FTranscriptsLength += AAdded;
            VPlaced = true;
        }
        VEnd = VStart;
    }
    FHeaderLength -= std::max<std::int64_t>(0, std::min(FHeaderLength, VRemovedEnd) - APosition);
    if (!VPlaced)
        FHeaderLength += AAdded;

    // The undo history holds what the user's edits removed and added; past
    // the log's own bound it starts afresh.
    FUserEditLength += std::int64_t(ARemoved) + AAdded;
    if (FUserEditLength > FMaxLength) {
        FMemo->document()->clearUndoRedoStacks();
        FUserEditLength = 0;
    }
}

void THistoryLog::ShowEnd()
{
    QScrollBar *VBar = FMemo->verticalScrollBar();
    VBar->setValue(VBar->maximum());
}
