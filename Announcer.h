// Tells a screen reader what a command did without moving the keyboard
// focus. A screen reader keeps quiet about text that changes away from the
// focus (the log, the count), and the toolkit reports a changed name or
// description of the focused control without the new text, so neither
// reaches the user. What a screen reader does speak is a notification that
// appears: this is one, of no size and without focus, that appears anew
// with each message.

#ifndef ANNOUNCER_H
#define ANNOUNCER_H

#include <QWidget>

class TAnnouncer : public QWidget
{
    Q_OBJECT

public:
    explicit TAnnouncer(QWidget *AParent);

    // Says AMessage; the same message twice is said twice.
    void Announce(const QString &AMessage);
};

#endif
