// The history log on top of a plain text edit: its fixed-pitch font and
// colours, appending the program's lines, keeping to a bound by dropping the
// oldest transcripts, undo for the user's own edits only, and staying at the
// end through a resize.
//
// The log is a header (the text it starts with) followed by transcripts: the
// lines the program appends between two EndTranscript calls. Where each
// transcript begins and ends is tracked from the document's changes, never
// read back from its text, because the user may edit the log: whatever the
// user writes inside a transcript belongs to it and goes with it, and text
// written at the boundary of two goes with the older one.

#ifndef HISTORYLOG_H
#define HISTORYLOG_H

#include <QObject>

#include <cstdint>
#include <deque>

class QPlainTextEdit;
class QString;

class THistoryLog : public QObject
{
public:
    // Attaches itself to AMemo, which owns it, and gives AMemo the log's font
    // and colours; AMemo's text is the header. The whole document, the
    // user's text included, is kept to at most AMaxLength characters where
    // dropping old transcripts can do it.
    THistoryLog(QPlainTextEdit *AMemo, std::int64_t AMaxLength);

    // Appends ALine as a line of its own and shows the end of the log. The
    // first line after EndTranscript begins a new transcript; before it is
    // appended, the oldest transcripts go until it fits. The transcript
    // being written is never dropped, so one longer than the bound by
    // itself still stands whole.
    void Append(const QString &ALine);
    void EndTranscript();
    void SetMaxLength(std::int64_t AMaxLength);

    bool eventFilter(QObject *AObject, QEvent *AEvent) override;

private:
    template <typename TWrite>
    void Write(TWrite AWrite);
    bool DropOldestTranscript();
    void ContentsChange(int APosition, int ARemoved, int AAdded);
    void ShowEnd();

    QPlainTextEdit *FMemo;
    std::int64_t FMaxLength;
    std::int64_t FHeaderLength;
    std::deque<std::int64_t> FTranscriptLengths;
    std::int64_t FTranscriptsLength = 0;
    bool FTranscriptEnded = true;
    bool FWriting = false;
    // Characters the user's edits removed or added since the program last
    // wrote: what the undo history holds at the most.
    std::int64_t FUserEditLength = 0;
};

#endif
