/*
 * Builds a set of HTML elements once and then rewrites their contents from the Qt widgets, which
 * remain the source of all that is shown. Events in the page come in through two functions bound
 * for JavaScript, find the mirror through a static pointer and act on the main window's own
 * widgets. In the other direction, a shown announcer, a changed value text or a press runs
 * Refresh, which copies the main window's part and then the storage part. Build has to come before
 * Refresh, because the element handles are null until then.
 */
#include "PageMirror.h"

#include "Accessibility.h"
#include "Application.h"
#include "LinesText.h"
#include "Main.h"
#include "SlotRow.h"
#include "StorageForm.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <emscripten/bind.h>

using emscripten::val;

namespace {

// The main window's controls in its Tab order, by object name.
const char *const coButtons[] = {"ClearButton", "RemoveButton", "PutButton", "RandomButton"};
// The name of the page's button that opens the storage window.
const char *const coStorageButton = "StorageForm";
// More slots than this are too many to list one by one: the list then
// holds the head's and the tail's.
constexpr std::int32_t coMostListedSlots = coShapeValueSlots;

std::string Text(const QString &AText)
{
    // The text crosses as UTF-8, which embind turns back into a JavaScript string.
    return AText.toStdString();
}

void SetLines(val AElement, const QString &AText)
{
    // Empty textContent removes the paragraphs of the call before. Blank lines are skipped, so
    // "a\n\nb" gives two paragraphs and an empty text gives none.
    AElement.set("textContent", std::string());
    for (const QString &VLine : AText.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        val VParagraph = val::global("document").call<val>("createElement", std::string("p"));
        VParagraph.set("textContent", Text(VLine));
        AElement.call<void>("appendChild", VParagraph);
    }
}

// A page's control calls these with the event it handles: a button bound
// to the name of the control it presses, the value field as it is typed in.
void PressFromEvent(const std::string &AName, val)
{
    TPageMirror::Press(AName);
}

void TypeFromEvent(val AEvent)
{
    TPageMirror::Type(AEvent["target"]["value"].as<std::string>());
}

} // namespace

// Registered during static initialisation, so both names already exist on the module when Build
// looks them up.
EMSCRIPTEN_BINDINGS(varnelle_page_mirror)
{
    emscripten::function("VarnelleMirrorPress", &PressFromEvent);
    emscripten::function("VarnelleMirrorType", &TypeFromEvent);
}

// The bound functions are free functions that receive no object; this pointer is how they reach
// the mirror. It is null before construction and after destruction, and Press and Type then do
// nothing.
TPageMirror *TPageMirror::FInstance = nullptr;

TPageMirror::TPageMirror(TMainForm *AMainForm)
    : QObject(AMainForm)
    , FMainForm(AMainForm)
    , FRoot(val::global("document").call<val>("getElementById", std::string("mirror")))
    , FLive(val::global("document").call<val>("getElementById", std::string("mirror-live")))
    , FValue(val::null())
    , FCount(val::null())
    , FStorage(val::null())
    , FSlots(val::null())
    , FSteps(val::null())
    , FStep(val::null())
    , FVerdict(val::null())
    , FScore(val::null())
{
    FInstance = this;
    if (FRoot.isNull() || FLive.isNull())
        return; // a page without the mirror's place: nothing to keep
    Build();
    // On the application object the filter sees the events of every widget, so announcers of
    // windows opened later are caught too. It comes after Build because a refresh writes to the
    // elements made there.
    qApp->installEventFilter(this);
    connect(FMainForm->findChild<QLineEdit *>(QStringLiteral("PutEdit")), &QLineEdit::textChanged, this,
            &TPageMirror::Refresh);
    Refresh();
}

TPageMirror::~TPageMirror()
{
    FInstance = nullptr;
}

void TPageMirror::Press(const std::string &AName)
{
    if (!FInstance)
        return;
    TApplication::Run([&] {
        if (AName == coStorageButton)
            FInstance->FMainForm->OpenStorageForm();
        else if (auto *VButton = FInstance->FMainForm->findChild<QPushButton *>(QString::fromStdString(AName)))
            VButton->click();
        // A press need not lead to an announcement, so the copy is brought up to date here in any
        // case, even when no button has that name.
        FInstance->Refresh();
    });
}

void TPageMirror::Type(const std::string &AText)
{
    if (!FInstance)
        return;
    TApplication::Run([&] {
        // No refresh is needed here: a text that differs emits textChanged, which the constructor
        // connected to Refresh.
        FInstance->FMainForm->findChild<QLineEdit *>(QStringLiteral("PutEdit"))->setText(QString::fromStdString(AText));
    });
}

// Every announcement, from either window, is said in the page too, and
// follows a change that the page's copy takes in.
bool TPageMirror::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() == QEvent::Show)
        if (const auto *VAnnouncer = qobject_cast<TAnnouncer *>(AWatched)) {
            // Emptied first, so that the same words twice are said twice.
            FLive.set("textContent", std::string());
            FLive.set("textContent", Text(VAnnouncer->accessibleName()));
            Refresh();
        }
    // The base class returns false, so the event still reaches its widget.
    return QObject::eventFilter(AWatched, AEvent);
}

void TPageMirror::Build()
{
    val VMain = Add(FRoot, "div");
    VMain.call<void>("setAttribute", std::string("role"), std::string("group"));
    VMain.call<void>("setAttribute", std::string("aria-label"), Text(FMainForm->windowTitle()));
    // In the listeners below, bind fixes the control's name as the first argument and the browser
    // adds the event as the second, which is why PressFromEvent takes two.
    val VPress = val::module_property("VarnelleMirrorPress");
    for (const char *VName : coButtons) {
        auto *VControl = FMainForm->findChild<QPushButton *>(QLatin1String(VName));
        val VButton = Add(VMain, "button");
        VButton.call<void>("setAttribute", std::string("aria-description"), Text(VControl->accessibleDescription()));
        VButton.call<void>("addEventListener", std::string("click"),
                           VPress.call<val>("bind", val::null(), std::string(VName)));
        // Only the label and the enabled state are copied again later, through this pair; the
        // description above is set once.
        FButtons.push_back({VControl, VButton});
    }
    const auto *VPutEdit = FMainForm->findChild<QLineEdit *>(QStringLiteral("PutEdit"));
    FValue = Add(VMain, "input");
    FValue.set("type", std::string("text"));
    // This limits what the user types, not what Refresh writes from the program.
    FValue.set("maxLength", 2);
    FValue.call<void>("setAttribute", std::string("aria-label"), Text(VPutEdit->accessibleName()));
    FValue.call<void>("addEventListener", std::string("input"), val::module_property("VarnelleMirrorType"));
    const auto *VCountEdit = FMainForm->findChild<QLineEdit *>(QStringLiteral("CountEdit"));
    FCount = Add(VMain, "input");
    FCount.set("type", std::string("text"));
    FCount.set("readOnly", true);
    FCount.call<void>("setAttribute", std::string("aria-label"), Text(VCountEdit->accessibleName()));
    FCount.call<void>("setAttribute", std::string("aria-description"), Text(VCountEdit->accessibleDescription()));
    val VOpen = Add(VMain, "button");
    VOpen.set("textContent", std::string("Storage window (F2)"));
    VOpen.call<void>("addEventListener", std::string("click"),
                     VPress.call<val>("bind", val::null(), std::string(coStorageButton)));

    FStorage = Add(FRoot, "div");
    FStorage.call<void>("setAttribute", std::string("role"), std::string("group"));
    FStorage.call<void>("setAttribute", std::string("aria-label"), std::string("Varnelle: Storage"));
    // Stays hidden until RefreshStorage first finds a storage form.
    FStorage.set("hidden", true);
    FSlots = Add(FStorage, "ul");
    FSlots.call<void>("setAttribute", std::string("aria-label"), std::string("Storage slots"));
    FSteps = Add(FStorage, "div");
    FSteps.call<void>("setAttribute", std::string("aria-label"), std::string("What the last command did"));
    FStep = Add(FStorage, "p");
    FVerdict = Add(FStorage, "div");
    FVerdict.call<void>("setAttribute", std::string("aria-label"), std::string("Verdict"));
    FScore = Add(FStorage, "p");
}

void TPageMirror::Refresh()
{
    for (TButton &VButton : FButtons) {
        VButton.FElement.set("textContent", Text(VButton.FControl->text()));
        VButton.FElement.set("disabled", !VButton.FControl->isEnabled());
    }
    const auto *VPutEdit = FMainForm->findChild<QLineEdit *>(QStringLiteral("PutEdit"));
    // Written only when the two differ, so that typing which the program's field took unchanged
    // leaves the page's field and its caret alone.
    if (FValue["value"].as<std::string>() != Text(VPutEdit->text()))
        FValue.set("value", Text(VPutEdit->text()));
    FValue.call<void>("setAttribute", std::string("aria-description"), Text(VPutEdit->accessibleDescription()));
    FCount.set("value", Text(FMainForm->findChild<QLineEdit *>(QStringLiteral("CountEdit"))->text()));
    RefreshStorage();
}

void TPageMirror::RefreshStorage()
{
    // Looked up by type at each refresh, since the form may not have been made yet; without one,
    // the storage part is left as it was.
    const auto *VForm = FMainForm->findChild<TStorageForm *>();
    if (!VForm)
        return;
    FStorage.set("hidden", false);
    const auto *VRow = VForm->findChild<TSlotRow *>(QStringLiteral("SlotRow"));
    std::vector<std::int32_t> VSlots;
    // The list is emptied and built anew each time, so no item outlives a change of capacity.
    FSlots.set("textContent", std::string());
    if (VRow->Capacity() <= coMostListedSlots) {
        for (std::int32_t VSlot = 0; VSlot < VRow->Capacity(); ++VSlot)
            VSlots.push_back(VSlot);
    } else {
        Add(FSlots, "li")
            .set("textContent",
                 std::to_string(VRow->Capacity()) + " slots, too many to list: the head's and the tail's");
        VSlots.push_back(VRow->Shape().FHead);
        // Head and tail may be the same slot, which is then listed once: head 5 and tail 9 give
        // the summary and two slots, head 5 and tail 5 the summary and one.
        if (ShapeTail(VRow->Shape()) != VRow->Shape().FHead)
            VSlots.push_back(ShapeTail(VRow->Shape()));
    }
    for (const std::int32_t VSlot : VSlots) {
        val VItem = Add(FSlots, "li");
        VItem.set("textContent", Text(VRow->SlotWords(VSlot)));
        // In a shortened list the current slot may be neither head nor tail, and then no item
        // carries the mark.
        if (VSlot == VRow->CurrentSlot())
            VItem.call<void>("setAttribute", std::string("aria-current"), std::string("true"));
    }
    SetLines(FSteps, VForm->findChild<TLinesText *>(QStringLiteral("CommandSteps"))->toPlainText());
    FStep.set("textContent", Text(VForm->findChild<QLabel *>(QStringLiteral("StepText"))->text()));
    SetLines(FVerdict, VForm->findChild<TLinesText *>(QStringLiteral("Verdict"))->toPlainText());
    FScore.set("textContent", Text(VForm->findChild<QLabel *>(QStringLiteral("Score"))->text()));
}

val TPageMirror::Add(val AParent, const std::string &ATag)
{
    // The new element goes last in its parent, so the order of the calls in Build is the reading
    // and Tab order in the page.
    val VElement = val::global("document").call<val>("createElement", ATag);
    AParent.call<void>("appendChild", VElement);
    return VElement;
}
