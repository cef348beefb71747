/*
 * Gives Qt's accessibility layer interfaces for the program's widgets and speaks messages through
 * a widget that appears. InstallWindowPartRoles registers WindowPartRole, which Qt then calls with
 * an object that needs an interface. That factory tries the classes with an interface of their
 * own, then the table, and answers null for the rest, which leaves them to Qt's other factories.
 * The table gives TAnnouncer the notification role that its hiding and showing relies on.
 */
#include "Accessibility.h"

#include "Announcement.h"
#include "LinesText.h"
#include "LinesTextAccessible.h"
#include "Main.h"
#include "QueuePicture.h"
#include "RelocationView.h"
#include "SlotRow.h"
#include "SlotListAccessible.h"
#include "StorageForm.h"

#include <QAccessibleWidget>
#include <QFrame>

namespace {

// Classes are matched by their meta-objects, so that a renamed class cannot
// silently lose its role: the name would no longer compile.
struct TWindowPartRole
{
    const QMetaObject *FClass;
    const char *FObjectName; // nullptr: any object of the class
    QAccessible::Role FRole;
};

const TWindowPartRole coWindowPartRoles[] = {
    {&TMainForm::staticMetaObject, nullptr, QAccessible::Window},
    {&TStorageForm::staticMetaObject, nullptr, QAccessible::Window},
    {&TQueuePicture::staticMetaObject, nullptr, QAccessible::Graphic},
    {&TAnnouncer::staticMetaObject, nullptr, QAccessible::Notification},
    {&QFrame::staticMetaObject, "Panel1", QAccessible::Pane},
};

QAccessibleInterface *WindowPartRole(const QString &, QObject *AObject)
{
    auto *VWidget = qobject_cast<QWidget *>(AObject);
    if (!VWidget)
        return nullptr;
    // Comparing meta-objects matches the exact class; a qobject_cast would also take in
    // subclasses, such as the many widgets derived from QFrame in the table.
    if (VWidget->metaObject() == &TSlotRow::staticMetaObject)
        return new TSlotListAccessible(VWidget, static_cast<TSlotRow *>(VWidget));
    if (VWidget->metaObject() == &TRelocationView::staticMetaObject)
        return new TSlotListAccessible(VWidget, static_cast<TRelocationView *>(VWidget));
    if (VWidget->metaObject() == &TLinesText::staticMetaObject)
        return new TLinesTextAccessible(static_cast<TLinesText *>(VWidget));
    for (const TWindowPartRole &VPart : coWindowPartRoles)
        if (VWidget->metaObject() == VPart.FClass
            && (!VPart.FObjectName || VWidget->objectName() == QLatin1String(VPart.FObjectName)))
            return new QAccessibleWidget(VWidget, VPart.FRole);
    return nullptr;
}

} // namespace

void InstallWindowPartRoles()
{
    static bool VInstalled = false;
    if (!VInstalled) {
        QAccessible::installFactory(WindowPartRole);
        VInstalled = true;
    }
}

QString ForTheEar(const QString &AText)
{
    // The text passes through as UTF-8; only ASCII marks are swapped there, so multibyte
    // characters survive.
    return QString::fromStdString(ForTheEar(AText.toStdString()));
}

TAnnouncer::TAnnouncer(QWidget *AParent)
    : QWidget(AParent)
{
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void TAnnouncer::Announce(const QString &AMessage)
{
    // Showing a visible widget does nothing, so it is hidden first; the name is set before show()
    // so that the new text is there when it appears.
    hide();
    setAccessibleName(ForTheEar(AMessage));
    show();
}
