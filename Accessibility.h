// What assistive technology is told about the program's windows: the roles
// the toolkit would guess wrongly, and TAnnouncer, which speaks what a
// command did.
//
// A screen reader keeps quiet about text that changes away from the focus
// (the log, the count), and the toolkit reports a changed name or
// description of the focused control without the new text, so neither
// reaches the user. What a screen reader does speak is a notification that
// appears: TAnnouncer is one, of no size and without focus, that appears
// anew with each message.

#ifndef ACCESSIBILITY_H
#define ACCESSIBILITY_H

#include <QWidget>

// Gives the program's own widgets their roles: a main or storage window is
// a window, not a filler; the main window's panel is a plain panel, not a
// nested frame, which a screen reader takes for a window of its own that
// never becomes active, and so ignores every focus inside it; the pictures
// are images; the row of slots and a relocation are lists of their slots;
// a field of lines is read a whole line at a time; the announcer is a
// notification. Once a program, before the first window is shown; calling
// it again does nothing.
void InstallWindowPartRoles();

// AText as a screen reader should say it (ForTheEar in Announcement.h): for
// the descriptions of the program's own widgets.
QString ForTheEar(const QString &AText);

class TAnnouncer : public QWidget
{
    // Its own meta-object, so that the role factory knows it for what it is.
    Q_OBJECT

public:
    explicit TAnnouncer(QWidget *AParent);

    // Says AMessage, ForTheEar; the same message twice is said twice.
    void Announce(const QString &AMessage);
};

#endif
