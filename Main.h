// The experimenter window: buttons that drive one queue, and a history log
// that shows the queue inside and out after every change.

#ifndef MAIN_H
#define MAIN_H

#include "Queue.h"
#include "ui_Main.h"

#include <QWidget>

#include <cstdint>

#include <memory>
#include <random>

// The most characters the history log holds. Far below the two thousand
// million at which the toolkit's text document fails, and about 120 MiB of
// memory; a longer session loses its oldest transcripts instead.
constexpr std::int64_t coMaxHistoryLength = std::int64_t(32) * 1024 * 1024;

class TMainForm : public QWidget, private Ui::TMainForm
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *AParent = nullptr);
    ~TMainForm() override;

private:
    void ClearButtonClick(QObject *Sender);
    void FormCreate(QObject *Sender);
    void FormDestroy(QObject *Sender);
    void PutButtonClick(QObject *Sender);
    void PutEditChange(QObject *Sender);
    void RandomButtonClick(QObject *Sender);
    void RemoveButtonClick(QObject *Sender);
    void UpdateViews(bool History);
    void ClearContainer();

    void SetUpHistoryFont();
    void BindEvents();
    template <typename TSender, typename TSignal>
    void Bind(TSender *ASender, TSignal ASignal, void (TMainForm::*AHandler)(QObject *));
    void AppendHistory(const QString &ALine);
    bool DropOldestTranscript();

    std::unique_ptr<TQueueOfInt> FContainer;
    std::minstd_rand FRandom;
    std::int64_t FMaxHistoryLength = coMaxHistoryLength;

    // Seam for the tests and benchmarks: they define this class to fill the
    // queue without logging every step, and to lower the log's bound.
    friend class TMainFormProbe;
};

extern TMainForm *MainForm;

#endif
