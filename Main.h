// The experimenter window: buttons that drive one queue, and a history log
// that shows the queue inside and out after every change.

#ifndef MAIN_H
#define MAIN_H

#include "LessonPlayer.h"
#include "QueueLesson.h"
#include "TextbookQueue.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <random>

class QByteArray;
class TAnnouncer;
class THistoryLog;
class TStorageForm;

namespace Ui {
class TMainForm;
}

// The most characters the history log holds. Far below the two thousand
// million at which the toolkit's text document fails, and about 120 MiB of
// memory; a longer session loses its oldest transcripts instead.
constexpr std::int64_t coMaxHistoryLength = std::int64_t(32) * 1024 * 1024;

class TMainForm : public QWidget, public TLessonStage
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *AParent = nullptr);
    ~TMainForm() override;

    // Opens the storage window, or brings it to the front; F2 and a click
    // on the picture do this.
    void OpenStorageForm();
    // The queue as at start-up, its costs counted from nothing, and the log
    // showing it as start-up does.
    void StartAfresh() override;
    // The seed of the numbers Random gives.
    void SeedRandom(std::uint32_t ASeed);

    // A lesson, opened in the storage window at its start. One that cannot
    // be read or has a mistake is reported in a message box, over the
    // storage window where it is open, and changes nothing. AName names the
    // lesson in the message; APath is a file's path; AFragment a link's
    // fragment ("#lesson=...").
    void OpenLesson(const QString &AName, const QByteArray &AText);
    void OpenLessonFile(const QString &APath);
    void OpenLessonLink(const std::string &AFragment);
    // Each lesson command as a press of its control; a command of the
    // storage window opens it first.
    void Play(const TLessonCommand &ACommand) override;
    void ShowLesson(const std::string &APosition, const std::string &ANote, bool ACanGoBack,
                    bool ACanGoOn) override;

protected:
    void closeEvent(QCloseEvent *AEvent) override;

private:
    // Every handler takes the control that raised its event as Sender, and
    // none of them looks at it.
    void ClearButtonClick(QObject *Sender);
    void FormCreate(QObject *Sender);
    void FormDestroy(QObject *Sender);
    void PutButtonClick(QObject *Sender);
    void PutEditChange(QObject *Sender);
    void RandomButtonClick(QObject *Sender);
    void RemoveButtonClick(QObject *Sender);
    // The refresh after a change: the controls always, and with AHistory the
    // queue's views in the log and the picture.
    void UpdateViews(bool AHistory);
    void ClearContainer();
    // The worst case for a lesson: the queue brought to the boundary between
    // ASmaller and twice as many slots, then Put and RemFirst alternated
    // there ATimes times, each an ordinary command.
    void RunWorstCase(int ASmaller, int ATimes);

    void UpdateControls();
    void ShowQueue();
    // Each command is recorded operation by operation, for the storage
    // window and the costs.
    void BeginRecord(TCommandKind AKind, std::int32_t AValue = 0);
    void RecordOperation(const TQueueOperation &AOperation);
    void EndRecord();
    void ShowRecord();
    void AnnounceCommand(const QString &ACommand);
    void ShowLessonMessage(const QString &AMessage);
    void CopyLessonLink();
    void SetUpCountLabel();
    void SetUpQueuePicture();
    void PlaceOnScreen();
    void BindEvents();
    template <typename TSender, typename TSignal>
    void Bind(TSender *ASender, TSignal ASignal, void (TMainForm::*AHandler)(QObject *));

    // The controls, made from Main.ui.
    std::unique_ptr<Ui::TMainForm> FUi;
    std::unique_ptr<TQueueOfInt> FContainer;
    std::minstd_rand FRandom;
    THistoryLog *FHistory = nullptr;
    TAnnouncer *FAnnouncer = nullptr;
    QObject *FEvents = nullptr;
    TCommandRecord FRecord;
    TCostCounter FCost;
    // The textbook rule's shadow of the queue, fed every operation, and its
    // costs, which the storage window shows beside the queue's own.
    TTextbookQueue FTextbook;
    TCostCounter FTextbookCost;
    TStorageForm *FStorageForm = nullptr;
    TLessonPlayer FLesson{*this};
    // The open lesson's text, which a link carries.
    std::string FLessonText;
    // The control that had the focus when the command began, and the value
    // field's description with nothing added.
    QPointer<QWidget> FFocusBefore;
    QString FPutEditDescription;

    // Seam for the tests and benchmarks: they define this class to fill the
    // queue without logging every step, and to lower the log's bound.
    friend class TMainFormProbe;
};

extern TMainForm *MainForm;

#endif
