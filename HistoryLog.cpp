#include "HistoryLog.h"

#include <QEvent>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

THistoryLog::THistoryLog(QPlainTextEdit *AMemo, std::int64_t AMaxLength)
    : QObject(AMemo)
    , FMemo(AMemo)
    , FMaxLength(AMaxLength)
    , FHeaderLength(AMemo->document()->characterCount() - 1)
{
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
    Write([&] { FMemo->appendPlainText(ALine); });
    const std::int64_t VAdded = VDocument->characterCount() - VBefore;
    FTranscriptLengths.back() += VAdded;
    FTranscriptsLength += VAdded;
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
// history afresh, so Ctrl+Z takes back only what the user did since.
template <typename TWrite>
void THistoryLog::Write(TWrite AWrite)
{
    QTextDocument *VDocument = FMemo->document();
    FWriting = true;
    VDocument->setUndoRedoEnabled(false);
    AWrite();
    VDocument->setUndoRedoEnabled(true);
    FWriting = false;
    FUserEditLength = 0;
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
