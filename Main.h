// The experimenter window: buttons that drive one queue, and a history log
// that shows the queue inside and out after every change.

#ifndef MAIN_H
#define MAIN_H

#include "Queue.h"
#include "ui_Main.h"

#include <QWidget>

#include <memory>
#include <random>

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

    std::unique_ptr<TQueueOfInt> FContainer;
    std::minstd_rand FRandom;

    // Seam for the benchmarks: they define this class to fill the queue to a
    // size without writing every step to the log.
    friend class TMainFormProbe;
};

extern TMainForm *MainForm;

#endif
