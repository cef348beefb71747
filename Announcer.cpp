/*
 * Speaks a message by hiding a widget of no size, renaming it and showing it again.
 */
#include "Announcer.h"

TAnnouncer::TAnnouncer(QWidget *AParent)
    : QWidget(AParent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void TAnnouncer::Announce(const QString &AMessage)
{
    hide();
    setAccessibleName(AMessage);
    show();
}
