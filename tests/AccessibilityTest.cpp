// What assistive technology hears: every line the log gains. A screen reader
// switches the platform's accessibility bridge on; here the test does,
// through Qt's platform API.

#include "Main.h"

#include <QAccessible>
#include <QPushButton>
#include <QtTest>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// Filled by RecordAnnouncement: Qt takes a plain function as update handler, which has no object
// to keep its results in. Nothing empties these lists, so one test alone may record into them.
QStringList GAnnounced;
QStringList GDescribed;

void RecordAnnouncement(QAccessibleEvent *AEvent)
{
    if (AEvent->type() == QAccessible::TextInserted)
        GAnnounced << static_cast<QAccessibleTextInsertEvent *>(AEvent)->textInserted();
    // The event names only what changed, so the text is read from the interface while the event is
    // being handled.
    if (AEvent->type() == QAccessible::DescriptionChanged)
        GDescribed << AEvent->accessibleInterface()->text(QAccessible::Description);
}

} // namespace

class TAccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slot of the same name without _data once for each row added here.
    void windowPartsHaveTheirRoles_data();
    void windowPartsHaveTheirRoles();
    void appendedLinesAreAnnounced();
};

void TAccessibilityTest::windowPartsHaveTheirRoles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::newRow("window") << "MainForm" << int(QAccessible::Window);
    QTest::newRow("panel") << "Panel1" << int(QAccessible::Pane);
    QTest::newRow("picture") << "QueuePicture" << int(QAccessible::Graphic);
    QTest::newRow("announcer") << "Announcer" << int(QAccessible::Notification);
    QTest::newRow("a button keeps its own") << "PutButton" << int(QAccessible::Button);
}

void TAccessibilityTest::windowPartsHaveTheirRoles()
{
    QFETCH(QString, name);
    QFETCH(int, role);
    TMainForm VForm;
    // findChild looks among descendants only, so the form itself has to be matched by its own name
    // first.
    QWidget *VPart = VForm.objectName() == name ? &VForm : VForm.findChild<QWidget *>(name);
    QVERIFY2(VPart, qPrintable(name));
    QAccessibleInterface *VInterface = QAccessible::queryAccessibleInterface(VPart);
    QVERIFY(VInterface);
    QCOMPARE(int(VInterface->role()), role);
}

void TAccessibilityTest::appendedLinesAreAnnounced()
{
    TMainForm VForm;
    VForm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&VForm));
    // Installed after the window is exposed, so that what happens while it is built and shown is
    // not recorded.
    const QAccessible::UpdateHandler VOld = QAccessible::installUpdateHandler(RecordAnnouncement);
    QPlatformAccessibility *VBridge = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(VBridge);
    VBridge->setActive(true);
    QVERIFY(QAccessible::isActive());
    QTest::mouseClick(VForm.findChild<QPushButton *>("PutButton"), Qt::LeftButton);
    // Both are put back before the comparisons, since a failing QCOMPARE leaves the method at once
    // and would skip anything after it.
    VBridge->setActive(false);
    QAccessible::installUpdateHandler(VOld);
    // Each appended line, after the break that starts it.
    const QStringList VLines = {"Put 0", "Intern: [  0 __ __ __ __ __ __ __]", "Extern: [  0]"};
    // The picture's new description, once.
    QCOMPARE(GDescribed, QStringList{"8 slots, 1 element at slot 0, head at slot 0, tail at slot 1"});
    // Checked before the loop, which indexes GAnnounced by the positions of VLines.
    QCOMPARE(GAnnounced.size(), VLines.size());
    for (int i = 0; i < VLines.size(); ++i) {
        // The first character is the break, whichever one the text uses, so it is cut off here and
        // only required to be white space below. A match with a line that is not empty also proves
        // that character 0 exists.
        QCOMPARE(GAnnounced[i].mid(1), VLines[i]);
        QVERIFY(GAnnounced[i][0].isSpace());
    }
}

QTEST_MAIN(TAccessibilityTest)
#include "AccessibilityTest.moc"
