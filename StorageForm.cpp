#include "StorageForm.h"

#include "Accessibility.h"
#include "CostChart.h"
#include "QueuePicture.h"
#include "RelocationView.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The window's text starts larger than the desktop's, for a room; each zoom
// step multiplies it by this.
constexpr double coStartScale = 1.25;
constexpr double coZoomStep = 1.2;
constexpr int coMostZoom = 8;

QLabel *Heading(const QString &AText, QWidget *AParent)
{
    auto *VLabel = new QLabel(AText, AParent);
    QFont VFont = VLabel->font();
    VFont.setBold(true);
    VLabel->setFont(VFont);
    return VLabel;
}

} // namespace

TStorageForm::TStorageForm(QWidget *AParent)
    : QWidget(AParent, Qt::Window)
{
    setObjectName(QStringLiteral("StorageForm"));
    setWindowTitle(QStringLiteral("Varnelle: Storage"));
    FBasePointSize = QApplication::font().pointSizeF() * coStartScale;
    SetUpLayout();
    BindEvents();
    Zoom(0);
}

void TStorageForm::ShowCommand(const TCommandRecord &ARecord, const TCostCounter &ACost, TSlotRow::TSlotReader AReader)
{
    FRecord = ARecord;
    // The ring phrases the command's relocation from the shape before it.
    FRing->SetShape(ARecord.FBefore);
    FRing->SetShape(ARecord.FAfter);
    FRow->SetShape(ARecord.FAfter, std::move(AReader));
    QStringList VLines;
    for (const std::string &VLine : CommandSteps(ARecord))
        VLines << QString::fromStdString(VLine);
    FSteps->setPlainText(VLines.join(QLatin1Char('\n')));
    ShowRelocation(ARecord.FRelocations.empty() ? 0 : ARecord.FRelocations.size() - 1);
    ShowCost(ACost);
}

void TStorageForm::ShowCost(const TCostCounter &ACost)
{
    FCostText->setText(QStringLiteral("%1 operations: %2 elements written, %3 copied by relocations; "
                                      "average cost %4 per operation (a run of Puts: at most %5)")
                           .arg(ACost.Operations())
                           .arg(ACost.Writes())
                           .arg(ACost.Copies())
                           .arg(ACost.AverageCost(), 0, 'f', 2)
                           .arg(coPutCostBound, 0, 'f', 0));
    FChart->SetCosts(ACost);
}

void TStorageForm::Zoom(int ASteps)
{
    FZoom = ASteps == 0 ? 0 : std::clamp(FZoom + ASteps, -coMostZoom, coMostZoom);
    QFont VFont = font();
    VFont.setPointSizeF(FBasePointSize * std::pow(coZoomStep, FZoom));
    setFont(VFont);
}

void TStorageForm::SetUpLayout()
{
    FRing = new TQueuePicture(this);
    FRing->setObjectName(QStringLiteral("StorageRing"));
    FRing->SetSlotNumbers(true);
    FRing->setMinimumSize(300, 300);
    FRing->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    FRow = new TSlotRow(this);
    FRow->setObjectName(QStringLiteral("SlotRow"));
    FSteps = new QPlainTextEdit(this);
    FSteps->setObjectName(QStringLiteral("CommandSteps"));
    FSteps->setReadOnly(true);
    FSteps->setTabChangesFocus(true);
    FSteps->setAccessibleName(QStringLiteral("What the last command did"));
    FSteps->setMinimumHeight(4 * FSteps->fontMetrics().lineSpacing());
    FRelocation = new TRelocationView(this);
    FRelocation->setObjectName(QStringLiteral("RelocationView"));
    FRelocationTitle = new QLabel(this);
    FPreviousRelocation = new QPushButton(QStringLiteral("Previous relocation"), this);
    FNextRelocation = new QPushButton(QStringLiteral("Next relocation"), this);
    FStart = new QPushButton(QStringLiteral("Back to start"), this);
    FBack = new QPushButton(QStringLiteral("Step back"), this);
    FForward = new QPushButton(QStringLiteral("Step forward"), this);
    FForward->setObjectName(QStringLiteral("StepForward"));
    FAll = new QPushButton(QStringLiteral("Show all"), this);
    FStepSlider = new QSlider(Qt::Horizontal, this);
    FStepSlider->setAccessibleName(QStringLiteral("Copy step"));
    FStepText = new QLabel(this);
    FStepText->setObjectName(QStringLiteral("StepText"));
    FStepText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    FStepText->setWordWrap(true);
    FCostText = new QLabel(this);
    FCostText->setObjectName(QStringLiteral("CostText"));
    FCostText->setWordWrap(true);
    FCostText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    FCostReset = new QPushButton(QStringLiteral("Reset counts"), this);
    FCostReset->setAccessibleDescription(QStringLiteral("Starts the counts and the chart again; the queue stays"));
    FChart = new TCostChart(this);
    FChart->setObjectName(QStringLiteral("CostChart"));
    FAnnouncer = new TAnnouncer(this);

    auto *VRight = new QVBoxLayout;
    VRight->addWidget(Heading(QStringLiteral("Slots (Left, Right, Home, End walk them)"), this));
    VRight->addWidget(FRow);
    VRight->addWidget(Heading(QStringLiteral("What the last command did"), this));
    VRight->addWidget(FSteps, 1);

    auto *VSteps = new QHBoxLayout;
    for (QPushButton *VButton : {FStart, FBack, FForward, FAll})
        VSteps->addWidget(VButton);
    VSteps->addWidget(FStepSlider, 1);
    auto *VRelocations = new QHBoxLayout;
    VRelocations->addWidget(FRelocationTitle, 1);
    VRelocations->addWidget(FPreviousRelocation);
    VRelocations->addWidget(FNextRelocation);
    auto *VRelocation = new QVBoxLayout;
    VRelocation->addWidget(Heading(QStringLiteral("The last relocation, element by element"), this));
    VRelocation->addLayout(VRelocations);
    VRelocation->addWidget(FRelocation, 1);
    VRelocation->addWidget(FStepText);
    VRelocation->addLayout(VSteps);

    auto *VCostLine = new QHBoxLayout;
    VCostLine->addWidget(FCostText, 1);
    VCostLine->addWidget(FCostReset);
    auto *VCost = new QVBoxLayout;
    VCost->addWidget(Heading(QStringLiteral("What the operations cost"), this));
    VCost->addLayout(VCostLine);
    VCost->addWidget(FChart, 1);

    auto *VGrid = new QGridLayout(this);
    VGrid->addWidget(FRing, 0, 0);
    VGrid->addLayout(VRight, 0, 1);
    VGrid->addLayout(VRelocation, 1, 0, 1, 2);
    VGrid->addLayout(VCost, 2, 0, 1, 2);
    VGrid->setColumnStretch(0, 2);
    VGrid->setColumnStretch(1, 3);
    VGrid->setRowStretch(0, 4);
    VGrid->setRowStretch(1, 2);
    VGrid->setRowStretch(2, 2);

    // Tab from the row through the steps, the relocation and its controls,
    // to the costs.
    setTabOrder(FRow, FSteps);
    setTabOrder(FSteps, FPreviousRelocation);
    setTabOrder(FPreviousRelocation, FNextRelocation);
    setTabOrder(FNextRelocation, FRelocation);
    setTabOrder(FRelocation, FStart);
    setTabOrder(FStart, FBack);
    setTabOrder(FBack, FForward);
    setTabOrder(FForward, FAll);
    setTabOrder(FAll, FStepSlider);
    setTabOrder(FStepSlider, FStepText);
    setTabOrder(FStepText, FCostText);
    setTabOrder(FCostText, FCostReset);
    setTabOrder(FCostReset, FChart);
    ShowRelocation(0);
}

void TStorageForm::BindEvents()
{
    connect(FRow, &TSlotRow::CurrentSlotChanged, this, &TStorageForm::Announce);
    connect(FRelocation, &TRelocationView::StepChanged, this, [this](std::int32_t, const QString &AText) {
        UpdateStepControls();
        Announce(AText);
    });
    connect(FStart, &QPushButton::clicked, this, [this] { FRelocation->SetStep(0); });
    connect(FBack, &QPushButton::clicked, this, [this] { FRelocation->SetStep(FRelocation->Step() - 1); });
    connect(FForward, &QPushButton::clicked, this, [this] { FRelocation->SetStep(FRelocation->Step() + 1); });
    connect(FAll, &QPushButton::clicked, this, [this] { FRelocation->SetStep(FRelocation->Relocation().FCount); });
    connect(FStepSlider, &QSlider::valueChanged, this, [this](int AValue) {
        if (AValue != FRelocation->Step())
            FRelocation->SetStep(AValue);
    });
    connect(FPreviousRelocation, &QPushButton::clicked, this, [this] { ShowRelocation(FRelocationIndex - 1); });
    connect(FNextRelocation, &QPushButton::clicked, this, [this] { ShowRelocation(FRelocationIndex + 1); });
    connect(FCostReset, &QPushButton::clicked, this, &TStorageForm::CostResetClicked);
    connect(new QShortcut(QKeySequence::ZoomIn, this), &QShortcut::activated, this, [this] { Zoom(1); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), this), &QShortcut::activated, this,
            [this] { Zoom(1); });
    connect(new QShortcut(QKeySequence::ZoomOut, this), &QShortcut::activated, this, [this] { Zoom(-1); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this), &QShortcut::activated, this, [this] { Zoom(0); });
}

// Relocation AIndex of the last command (a Clear may have made several),
// from the start of its copy.
void TStorageForm::ShowRelocation(std::size_t AIndex)
{
    FRelocationIndex = AIndex;
    const bool VAny = AIndex < FRecord.FRelocations.size();
    FRelocation->SetRelocation(VAny ? FRecord.FRelocations[AIndex] : TRelocation{}, VAny);
    if (!VAny)
        FRelocationTitle->setText(QStringLiteral("The last command did not relocate."));
    else
        FRelocationTitle->setText(
            QStringLiteral("Relocation %1 of %2, at operation %3 of the command: from %4 to %5 slots, %6 elements")
                .arg(AIndex + 1)
                .arg(FRecord.FRelocations.size())
                .arg(FRecord.FRelocatedAt[AIndex])
                .arg(FRecord.FRelocations[AIndex].FOldCapacity)
                .arg(FRecord.FRelocations[AIndex].FNewCapacity)
                .arg(FRecord.FRelocations[AIndex].FCount));
    FPreviousRelocation->setEnabled(VAny && AIndex > 0);
    FNextRelocation->setEnabled(AIndex + 1 < FRecord.FRelocations.size());
    FStepSlider->setRange(0, VAny ? FRecord.FRelocations[AIndex].FCount : 0);
    UpdateStepControls();
}

void TStorageForm::UpdateStepControls()
{
    const bool VShown = FRelocation->IsShown();
    const std::int32_t VStep = FRelocation->Step();
    const std::int32_t VLast = FRelocation->Relocation().FCount;
    FStart->setEnabled(VShown && VStep > 0);
    FBack->setEnabled(VShown && VStep > 0);
    FForward->setEnabled(VShown && VStep < VLast);
    FAll->setEnabled(VShown && VStep < VLast);
    FStepSlider->setEnabled(VShown && VLast > 0);
    if (FStepSlider->value() != VStep)
        FStepSlider->setValue(VStep);
    FStepText->setText(FRelocation->StepText());
}

void TStorageForm::Announce(const QString &AMessage)
{
    FAnnouncer->Announce(AMessage);
}
