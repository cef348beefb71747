// Speed of the queue, its views and a click, each beside a baseline in the
// same binary: std::deque, memcpy, a bare std::to_chars loop.
//   varnelle-bench [--benchmark_filter=...] [--benchmark_min_time=...]

#include "CostChart.h"
#include "KeptPicture.h"
#include "Main.h"
#include "MainFormProbe.h"
#include "Queue.h"
#include "QueueLesson.h"
#include "QueuePicture.h"
#include "QueueProbe.h"
#include "RelocationView.h"
#include "ResidentMemory.h"
#include "StorageForm.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <ctime>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace {

void BM_QueueSteady(benchmark::State &AState)
{
    TQueueOfInt VQueue;
    const auto VSize = static_cast<std::int32_t>(AState.range(0));
    for (std::int32_t i = 0; i < VSize; ++i)
        VQueue.Put(i);
    std::int32_t VValue = 0;
    for (auto _ : AState) {
        VQueue.Put(VValue++);
        VQueue.RemFirst();
    }
    benchmark::DoNotOptimize(VQueue.First());
}

void BM_DequeSteady(benchmark::State &AState)
{
    std::deque<std::int32_t> VQueue;
    const auto VSize = static_cast<std::int32_t>(AState.range(0));
    for (std::int32_t i = 0; i < VSize; ++i)
        VQueue.push_back(i);
    std::int32_t VValue = 0;
    for (auto _ : AState) {
        VQueue.push_back(VValue++);
        VQueue.pop_front();
    }
    benchmark::DoNotOptimize(VQueue.front());
}

constexpr std::int32_t coFillDrain = 10'000'000;

void BM_QueueFillDrain(benchmark::State &AState)
{
    for (auto _ : AState) {
        TQueueOfInt VQueue;
        for (std::int32_t i = 0; i < coFillDrain; ++i)
            VQueue.Put(i);
        while (!VQueue.IsEmpty())
            VQueue.RemFirst();
        benchmark::DoNotOptimize(VQueue.Count());
    }
}

void BM_DequeFillDrain(benchmark::State &AState)
{
    for (auto _ : AState) {
        std::deque<std::int32_t> VQueue;
        for (std::int32_t i = 0; i < coFillDrain; ++i)
            VQueue.push_back(i);
        while (!VQueue.empty())
            VQueue.pop_front();
        benchmark::DoNotOptimize(VQueue.size());
    }
}

// One relocation of n elements into storage of twice their number, as a
// growth does.
void BM_Relocate(benchmark::State &AState)
{
    const auto VCount = static_cast<std::int32_t>(AState.range(0));
    TQueueOfInt VQueue;
    for (std::int32_t i = 0; i < VCount; ++i)
        VQueue.Put(i);
    const std::int32_t VCapacity = TQueueOfIntProbe::Capacity(VQueue);
    for (auto _ : AState)
        TQueueOfIntProbe::Relocate(VQueue, VCapacity);
    AState.SetBytesProcessed(AState.iterations() * VCount * 4);
}

void BM_Memcpy(benchmark::State &AState)
{
    const auto VCount = static_cast<std::size_t>(AState.range(0));
    std::vector<std::int32_t> VFrom(VCount, 1), VTo(VCount);
    for (auto _ : AState) {
        std::memcpy(VTo.data(), VFrom.data(), VCount * 4);
        benchmark::ClobberMemory();
    }
    AState.SetBytesProcessed(AState.iterations() * VCount * 4);
}

// The floor for one relocation: new storage from the allocator, one memcpy
// of the elements into it, and the old storage released.
void BM_AllocCopy(benchmark::State &AState)
{
    const auto VCount = static_cast<std::size_t>(AState.range(0));
    auto VFrom = std::make_unique_for_overwrite<std::int32_t[]>(2 * VCount);
    std::fill_n(VFrom.get(), VCount, 1);
    for (auto _ : AState) {
        auto VTo = std::make_unique_for_overwrite<std::int32_t[]>(2 * VCount);
        std::memcpy(VTo.get(), VFrom.get(), VCount * 4);
        VFrom = std::move(VTo);
        benchmark::ClobberMemory();
    }
    AState.SetBytesProcessed(AState.iterations() * VCount * 4);
}

// What a relocation of n elements pays before it copies anything: getting
// and releasing storage for 2n slots.
void BM_NewStorage(benchmark::State &AState)
{
    const auto VCapacity = static_cast<std::int32_t>(2 * AState.range(0));
    for (auto _ : AState)
        benchmark::DoNotOptimize(TIntArray::ForOverwrite(VCapacity));
}

// Views of a queue of n elements with values that need 1 to 4 characters.
TQueueOfInt ViewQueue(std::int32_t ACount)
{
    TQueueOfInt VQueue;
    for (std::int32_t i = 0; i < ACount; ++i)
        VQueue.Put(i % 2000 - 500);
    return VQueue;
}

void BM_ViewInternal(benchmark::State &AState)
{
    const TQueueOfInt VQueue = ViewQueue(static_cast<std::int32_t>(AState.range(0)));
    for (auto _ : AState)
        benchmark::DoNotOptimize(QueueInternally(VQueue));
    AState.SetItemsProcessed(AState.iterations() * AState.range(0));
}

void BM_ViewExternal(benchmark::State &AState)
{
    const TQueueOfInt VQueue = ViewQueue(static_cast<std::int32_t>(AState.range(0)));
    for (auto _ : AState)
        benchmark::DoNotOptimize(QueueExternally(VQueue));
    AState.SetItemsProcessed(AState.iterations() * AState.range(0));
}

// The floor for a view: the same values through std::to_chars into a
// reserved buffer, with no padding and no storage checks.
void BM_ToChars(benchmark::State &AState)
{
    const auto VCount = static_cast<std::int32_t>(AState.range(0));
    std::vector<std::int32_t> VValues(VCount);
    for (std::int32_t i = 0; i < VCount; ++i)
        VValues[i] = i % 2000 - 500;
    for (auto _ : AState) {
        std::string VText(2 + std::size_t(VCount) * 11, '\0');
        char *VPos = VText.data();
        for (std::int32_t VValue : VValues)
            VPos = std::to_chars(VPos, VPos + 11, VValue).ptr;
        VText.resize(VPos - VText.data());
        benchmark::DoNotOptimize(VText);
    }
    AState.SetItemsProcessed(AState.iterations() * AState.range(0));
}

// Counts the paint events a widget receives.
class TPaintCounter : public QObject
{
public:
    explicit TPaintCounter(QWidget *AWidget)
        : QObject(AWidget)
    {
        AWidget->installEventFilter(this);
    }
    std::int64_t Paints() const { return FPaints; }

protected:
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Paint)
            ++FPaints;
        return false;
    }

private:
    std::int64_t FPaints = 0;
};

// One click on Put through the repaint of the log, with n elements in the
// queue; the size and the log are put back between clicks, untimed. The
// repaint is processEvents handling the update requests the click posted:
// the main window's, and the storage window's where it is open, which is
// then checked to have repainted once a click.
void Click(benchmark::State &AState, int ACount, int AFirst, int APeriod, int ALogLines, bool APicture = true,
           bool AStorage = false)
{
    TMainForm VForm;
    VForm.findChild<QWidget *>("QueuePicture")->setVisible(APicture);
    VForm.show();
    QApplication::processEvents();
    auto *VPut = VForm.findChild<QPushButton *>("PutButton");
    auto *VEdit = VForm.findChild<QLineEdit *>("PutEdit");
    auto *VHistory = VForm.findChild<QPlainTextEdit *>("HistoryMemo");
    TMainFormProbe::Fill(VForm, ACount - 1, AFirst, APeriod);
    QString VStartLog = QStringLiteral("History:");
    for (int i = 0; i < ALogLines; ++i)
        VStartLog += QStringLiteral("\nIntern: [  1  2  3  4 __ __ __ __]");
    VHistory->setPlainText(VStartLog);
    TPaintCounter *VStoragePaints = nullptr;
    if (AStorage) {
        VForm.OpenStorageForm();
        auto *VStorage = VForm.findChild<TStorageForm *>();
        VStoragePaints = new TPaintCounter(VStorage->findChild<QWidget *>("StorageRing"));
        AState.counters["storage_width"] = VStorage->width();
        AState.counters["storage_height"] = VStorage->height();
    }
    QApplication::processEvents();
    const std::int64_t VPaintsBefore = VStoragePaints ? VStoragePaints->Paints() : 0;
    for (auto _ : AState) {
        VEdit->setText(QString::number(AFirst));
        VPut->click();
        QApplication::processEvents();
        AState.PauseTiming();
        TMainFormProbe::RemFirst(VForm);
        // Long lines go, so that the log stays the size it started at.
        if (ACount > 1000) {
            VHistory->setPlainText(VStartLog);
            QApplication::processEvents();
        }
        AState.ResumeTiming();
    }
    if (VStoragePaints && VStoragePaints->Paints() - VPaintsBefore < std::int64_t(AState.iterations()))
        AState.SkipWithError("the storage window did not repaint after every click");
}

void BM_ClickSpaced(benchmark::State &AState)
{
    Click(AState, static_cast<int>(AState.range(0)), 0, 100, 0);
}

void BM_ClickDense(benchmark::State &AState)
{
    Click(AState, static_cast<int>(AState.range(0)), 100, 900, 0);
}

// The same click as BM_ClickSpaced with the picture of the storage hidden,
// to weigh what the picture adds to a click.
void BM_ClickWithoutPicture(benchmark::State &AState)
{
    Click(AState, static_cast<int>(AState.range(0)), 0, 100, 0, false);
}

// One whole paint of the picture at n slots, with half of them used across
// the wrap, handed to it as a shape: no storage of that size is made. The
// picture keeps an image of what it shows and its paint copies from it; a
// font change sent first has it paint all of the image again, as a new size
// or font does.
void BM_PicturePaint(benchmark::State &AState)
{
    const auto VCapacity = static_cast<std::int32_t>(AState.range(0));
    TQueueShape VShape{VCapacity, VCapacity - 3, VCapacity / 2, {}};
    if (VCapacity <= coShapeValueSlots)
        for (std::int32_t i = 0; i < VShape.FCount; ++i)
            VShape.FValues.push_back(i);
    TQueuePicture VPicture;
    VPicture.resize(160, 135);
    VPicture.SetShape(TQueueShape{VCapacity / 2, 0, 0, {}});
    VPicture.SetShape(VShape);
    QImage VImage(VPicture.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : AState) {
        QEvent VChange(QEvent::FontChange);
        QApplication::sendEvent(&VPicture, &VChange);
        VPicture.render(&VImage);
    }
}

// The same click as BM_ClickSpaced with the storage window open beside the
// main window, as OpenStorageForm places and sizes it.
void BM_ClickWithStorage(benchmark::State &AState)
{
    Click(AState, static_cast<int>(AState.range(0)), 0, 100, 0, true, true);
}

// A shape of ACapacity slots with ACount elements from slot AHead on, and
// their values where a shape holds them.
TQueueShape ShapeOf(std::int32_t ACapacity, std::int32_t AHead, std::int32_t ACount)
{
    TQueueShape VShape{ACapacity, AHead, ACount, {}};
    if (ACapacity <= coShapeValueSlots)
        for (std::int32_t i = 0; i < ACount; ++i)
            VShape.FValues.push_back(i);
    return VShape;
}

// The record of a command that relocated into ACapacity slots, made by hand
// so that no storage of that size exists: a Put that doubled a full array
// of ACapacity / 2 slots whose elements wrapped round, or, into the
// smallest storage, a RemFirst that halved 16 slots. It ends with the
// storage about half used across the wrap, as BM_PicturePaint has it, so
// the ring and the row draw two runs; no single command leaves a relocated
// queue so, but the paint's cost does not depend on that.
TCommandRecord RelocatingRecord(std::int32_t ACapacity)
{
    TQueueOperation VOperation;
    if (ACapacity > coMinQueueSize) {
        const std::int32_t VOld = ACapacity / 2;
        VOperation = {TOperationKind::Put, ShapeOf(VOld, VOld - 3, VOld - 1), ShapeOf(ACapacity, 0, VOld), 7};
    } else {
        const std::int32_t VOld = 2 * ACapacity;
        VOperation = {TOperationKind::RemFirst, ShapeOf(VOld, VOld - 3, ACapacity),
                      ShapeOf(ACapacity, 0, ACapacity - 1), 0};
    }
    TCommandRecord VRecord = BeginCommand(
        VOperation.FKind == TOperationKind::Put ? TCommandKind::Put : TCommandKind::RemFirst, VOperation.FBefore);
    AddOperation(VRecord, VOperation);
    EndCommand(VRecord, ShapeOf(ACapacity, ACapacity - 3, ACapacity / 2));
    return VRecord;
}

// The click of BM_ClickSpaced in two main windows, one with the storage
// window open, clicked in turn: the ratio of their median times (the
// process's CPU time) is what the storage window adds to a click, measured
// side by side, which two benchmarks run at different times on a shared
// machine measure only to within a fifth or so. Its own time is that of
// the two clicks.
void BM_ClickStorageRatio(benchmark::State &AState)
{
    const int VCount = static_cast<int>(AState.range(0));
    TMainForm VClosed;
    TMainForm VOpen;
    TMainForm *VForms[] = {&VClosed, &VOpen};
    for (TMainForm *VForm : VForms) {
        VForm->show();
        QApplication::processEvents();
        TMainFormProbe::Fill(*VForm, VCount - 1, 0, 100);
        VForm->findChild<QPlainTextEdit *>("HistoryMemo")->setPlainText(QStringLiteral("History:"));
    }
    VOpen.OpenStorageForm();
    auto *VStoragePaints = new TPaintCounter(VOpen.findChild<TStorageForm *>()->findChild<QWidget *>("StorageRing"));
    QApplication::processEvents();
    const std::int64_t VPaintsBefore = VStoragePaints->Paints();
    std::vector<double> VTimes[2];
    for (auto _ : AState)
        for (int i = 0; i < 2; ++i) {
            VForms[i]->findChild<QLineEdit *>("PutEdit")->setText(QStringLiteral("0"));
            const std::clock_t VStart = std::clock();
            VForms[i]->findChild<QPushButton *>("PutButton")->click();
            QApplication::processEvents();
            VTimes[i].push_back(double(std::clock() - VStart) / CLOCKS_PER_SEC);
            AState.PauseTiming();
            TMainFormProbe::RemFirst(*VForms[i]);
            // Long lines go, so that the log stays the size it started at.
            if (VCount > 1000) {
                VForms[i]->findChild<QPlainTextEdit *>("HistoryMemo")->setPlainText(QStringLiteral("History:"));
                QApplication::processEvents();
            }
            AState.ResumeTiming();
        }
    if (VStoragePaints->Paints() - VPaintsBefore < std::int64_t(AState.iterations())) {
        AState.SkipWithError("the storage window did not repaint after every click");
        return;
    }
    auto Median = [](std::vector<double> &ATimes) {
        std::nth_element(ATimes.begin(), ATimes.begin() + ATimes.size() / 2, ATimes.end());
        return ATimes[ATimes.size() / 2];
    };
    const double VClosedTime = Median(VTimes[0]);
    const double VOpenTime = Median(VTimes[1]);
    AState.counters["closed_ms"] = VClosedTime * 1000;
    AState.counters["open_ms"] = VOpenTime * 1000;
    AState.counters["ratio"] = VOpenTime / VClosedTime;
}

// The costs of 300 Puts on an empty queue, its growths' spikes among them.
TCostCounter CostsOfPuts()
{
    TQueueOfInt VQueue;
    TCostCounter VCosts;
    for (std::int32_t i = 0; i < 300; ++i)
        VCosts.Add(PutRecorded(VQueue, i));
    return VCosts;
}

std::optional<std::int32_t> ReadSlot(std::int32_t ASlot)
{
    return ASlot % 1000;
}

constexpr QSize coStorageSize(1280, 800);

// The screen of a room's projector, which the benchmarks' own offscreen
// platform adds beside its usual screen (see main): the storage window is
// made for one, maximised.
const QString coProjector = QStringLiteral("projector");
constexpr QSize coProjectorSize(1920, 1080);

// A storage window after the command RelocatingRecord(ACapacity), shown at
// coStorageSize, or taller where its minimum height is more; or, given
// AProjector, maximised on that screen, where its text grows with it.
// nullptr, with the benchmark skipped, where it did not get that size or
// draws no relocation or no bars.
std::unique_ptr<TStorageForm> StorageWindow(benchmark::State &AState, std::int32_t ACapacity,
                                            QScreen *AProjector = nullptr)
{
    auto VForm = std::make_unique<TStorageForm>();
    const TCostCounter VCost = CostsOfPuts();
    VForm->ShowCommand(RelocatingRecord(ACapacity), VCost, VCost, ReadSlot);
    if (AProjector) {
        VForm->setScreen(AProjector);
        VForm->move(AProjector->availableGeometry().topLeft());
        VForm->showMaximized();
    } else {
        VForm->resize(coStorageSize);
        VForm->show();
    }
    // The text fields fit themselves to their text once shown, through
    // queued calls, and may ask for a new layout.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    const bool VSized = AProjector
        ? VForm->isMaximized() && VForm->screen() == AProjector
            && VForm->frameGeometry() == AProjector->availableGeometry()
        : VForm->size() == coStorageSize.expandedTo(VForm->minimumSize());
    if (!VSized)
        AState.SkipWithError(AProjector ? "the storage window did not fill the projector's screen"
                                        : "the storage window did not get its size");
    else if (!VForm->findChild<TRelocationView *>()->IsShown())
        AState.SkipWithError("the storage window shows no relocation");
    else if (VForm->findChild<TCostChart *>()->Shown() == 0)
        AState.SkipWithError("the cost chart shows no bars");
    else
        return VForm;
    return nullptr;
}

// One whole repaint of the storage window: every drawing painted again in
// all of its image, as after a new size or a new font, and the rest of the
// window with them. A drawing keeps an image of what it shows and its paint
// only copies from it, so a bare render() would measure copies; a font
// change sent to each drawing has it paint its whole image again at the
// render, while the window's own font and layout stay as they are.
void StoragePaint(benchmark::State &AState, TStorageForm &AForm)
{
    const QList<TKeptPicture *> VDrawings = AForm.findChildren<TKeptPicture *>();
    // The ring, the row, the relocation and the chart; a hidden or empty one
    // paints nothing and would leave its cost out.
    if (VDrawings.size() < 4) {
        AState.SkipWithError("the storage window has fewer than four drawings");
        return;
    }
    for (const TKeptPicture *VDrawing : VDrawings)
        if (!VDrawing->isVisible() || VDrawing->width() < 50 || VDrawing->height() < 50) {
            AState.SkipWithError("a drawing of the storage window is hidden or too small to show");
            return;
        }
    QImage VImage(AForm.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : AState) {
        for (TKeptPicture *VDrawing : VDrawings) {
            QEvent VChange(QEvent::FontChange);
            QApplication::sendEvent(VDrawing, &VChange);
        }
        AForm.render(&VImage);
    }
    AState.counters["width"] = AForm.width();
    AState.counters["height"] = AForm.height();
    AState.counters["text_px"] = QFontInfo(AForm.font()).pixelSize();
}

// At n slots, at 1280 x 800.
void BM_StoragePaint(benchmark::State &AState)
{
    const std::unique_ptr<TStorageForm> VForm = StorageWindow(AState, static_cast<std::int32_t>(AState.range(0)));
    if (VForm)
        StoragePaint(AState, *VForm);
}

// At n slots, maximised on a screen of 1920 x 1080, as in a room.
void BM_StoragePaintMaximised(benchmark::State &AState)
{
    QScreen *VProjector = nullptr;
    for (QScreen *VScreen : QGuiApplication::screens())
        if (VScreen->name() == coProjector || VScreen->geometry().size() == coProjectorSize)
            VProjector = VScreen;
    if (!VProjector) {
        AState.SkipWithError("no screen of 1920 x 1080: run on the benchmarks' own offscreen platform");
        return;
    }
    const std::unique_ptr<TStorageForm> VForm =
        StorageWindow(AState, static_cast<std::int32_t>(AState.range(0)), VProjector);
    if (VForm)
        StoragePaint(AState, *VForm);
}

// One step forward of a relocation of n elements from n to 2n slots, in the
// storage window, through the repaint of what it changed on the screen:
// SetStep paints the step into the view's image, the window follows
// (StepChanged), and processEvents lays out and paints the window's
// changed parts, which copy from the image; checked to have reached the
// view once a step. Back to the start after the last step.
void BM_RelocationStep(benchmark::State &AState)
{
    const auto VCount = static_cast<std::int32_t>(AState.range(0));
    const std::unique_ptr<TStorageForm> VForm = StorageWindow(AState, 2 * VCount);
    if (!VForm)
        return;
    auto *VView = VForm->findChild<TRelocationView *>();
    if (VView->Relocation().FCount != VCount || VView->Relocation().FOldCapacity != VCount) {
        AState.SkipWithError("the relocation is not of n elements from n slots");
        return;
    }
    auto *VViewPaints = new TPaintCounter(VView);
    QApplication::processEvents();
    const std::int64_t VPaintsBefore = VViewPaints->Paints();
    std::int32_t VStep = 0;
    for (auto _ : AState) {
        VStep = VStep == VCount ? 0 : VStep + 1;
        VView->SetStep(VStep);
        QApplication::processEvents();
    }
    if (VViewPaints->Paints() - VPaintsBefore < std::int64_t(AState.iterations())) {
        AState.SkipWithError("the relocation's view did not repaint after every step");
        return;
    }
    AState.counters["view_width"] = VView->width();
    AState.counters["view_height"] = VView->height();
}

void BM_ClickHistory(benchmark::State &AState)
{
    Click(AState, 100, 0, 100, static_cast<int>(AState.range(0)));
}

// What the log costs in memory: the growth of the resident set while 2,000
// clicks add 6,000 lines of up to 1,500 characters, against a budget of
// 4 bytes a character and 1 KiB a line (budget_used <= 1 meets it).
void BM_LogMemory(benchmark::State &AState)
{
    for (auto _ : AState) {
        TMainForm VForm;
        VForm.show();
        QApplication::processEvents();
        auto *VPut = VForm.findChild<QPushButton *>("PutButton");
        auto *VEdit = VForm.findChild<QLineEdit *>("PutEdit");
        QTextDocument *VLog = VForm.findChild<QPlainTextEdit *>("HistoryMemo")->document();
        TMainFormProbe::Fill(VForm, 299, 0, 100);
        const qint64 VStartBytes = ResidentBytes();
        const qint64 VStartChars = VLog->characterCount();
        const qint64 VStartLines = VLog->blockCount();
        for (int i = 0; i < 2000; ++i) {
            VEdit->setText(QString::number(i % 100));
            VPut->click();
            TMainFormProbe::RemFirst(VForm);
            if (i % 100 == 0)
                QApplication::processEvents();
        }
        QApplication::processEvents();
        const double VBytes = double(ResidentBytes() - VStartBytes);
        const double VChars = double(VLog->characterCount() - VStartChars);
        const double VLines = double(VLog->blockCount() - VStartLines);
        AState.counters["bytes_per_char"] = VBytes / VChars;
        AState.counters["budget_used"] = VBytes / (4 * VChars + 1024 * VLines);
    }
}

BENCHMARK(BM_QueueSteady)->Arg(8)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_DequeSteady)->Arg(8)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_QueueFillDrain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DequeFillDrain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Relocate)->Arg(1024)->Arg(1048576);
BENCHMARK(BM_Memcpy)->Arg(1024)->Arg(1048576);
BENCHMARK(BM_AllocCopy)->Arg(1024)->Arg(1048576);
BENCHMARK(BM_NewStorage)->Arg(1024)->Arg(1048576);
BENCHMARK(BM_ViewInternal)->Arg(8)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_ViewExternal)->Arg(8)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_ToChars)->Arg(8)->Arg(1000)->Arg(1000000);
void ClickSizes(benchmark::internal::Benchmark *ABenchmark)
{
    for (int VCount = 1000; VCount <= 128000; VCount *= 2)
        ABenchmark->Arg(VCount);
    ABenchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ClickSpaced)->Apply(ClickSizes);
BENCHMARK(BM_ClickDense)->Apply(ClickSizes);
BENCHMARK(BM_ClickWithoutPicture)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PicturePaint)->Arg(8)->Arg(64)->Arg(1 << 20)->Arg(1 << 30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickWithStorage)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickStorageRatio)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoragePaint)->Arg(8)->Arg(64)->Arg(1 << 20)->Arg(1 << 30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoragePaintMaximised)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RelocationStep)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickHistory)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform's usual screen, where every other benchmark
    // runs as before, and a projector's beside it (BM_StoragePaintMaximised).
    QTemporaryFile VScreens(QDir::tempPath() + QStringLiteral("/varnelle-bench-screens-XXXXXX.json"));
    const QByteArray VPlatform = qgetenv("QT_QPA_PLATFORM");
    if ((VPlatform.isEmpty() || VPlatform == "offscreen") && VScreens.open()) {
        VScreens.write(QStringLiteral(R"({"screens": [
    {"name": "", "x": 0, "y": 0, "width": 800, "height": 800},
    {"name": "%1", "x": 800, "y": 0, "width": %2, "height": %3}
]})")
                           .arg(coProjector)
                           .arg(coProjectorSize.width())
                           .arg(coProjectorSize.height())
                           .toUtf8());
        VScreens.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(VScreens.fileName()));
    }
    QApplication VApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
