/* Drives the real window from outside, as a user and a window manager would.
 *   close_window wait TITLE    waits up to 20 s for a window titled TITLE and
 *                              prints its id
 *   close_window close TITLE   asks it to close, as a close button does
 *                              (a WM_DELETE_WINDOW message)
 * Exits 1 when there is no such window. */
#include <X11/Xlib.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* A window may go between the listing of a tree and the look at it, as
 * the helper windows of a program starting under Wine do: it is passed
 * over, not taken for a failure. Any other error ends the run, as it would
 * without this handler. */
static int PassGoneWindows(Display *ADisplay, XErrorEvent *AError)
{
    if (AError->error_code == BadWindow)
        return 0;
    char VText[256];
    XGetErrorText(ADisplay, AError->error_code, VText, sizeof VText);
    fprintf(stderr, "X error: %s (request %d)\n", VText, AError->request_code);
    exit(2);
}

static Window Find(Display *ADisplay, Window AWindow, const char *ATitle)
{
    char *VName = NULL;
    if (XFetchName(ADisplay, AWindow, &VName) && VName) {
        const int VMatch = strcmp(VName, ATitle) == 0;
        XFree(VName);
        if (VMatch)
            return AWindow;
    }
    Window VRoot, VParent, *VChildren = NULL;
    unsigned VCount = 0;
    if (!XQueryTree(ADisplay, AWindow, &VRoot, &VParent, &VChildren, &VCount))
        return 0;
    Window VFound = 0;
    for (unsigned i = 0; i < VCount && !VFound; ++i)
        VFound = Find(ADisplay, VChildren[i], ATitle);
    if (VChildren)
        XFree(VChildren);
    return VFound;
}

int main(int argc, char **argv)
{
    if (argc != 3 || (strcmp(argv[1], "wait") && strcmp(argv[1], "close"))) {
        fprintf(stderr, "usage: %s wait|close TITLE\n", argv[0]);
        return 2;
    }
    Display *VDisplay = XOpenDisplay(NULL);
    if (!VDisplay) {
        fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(PassGoneWindows);
    Window VWindow = 0;
    for (int VTry = 0; VTry < 200 && !VWindow; ++VTry) {
        VWindow = Find(VDisplay, DefaultRootWindow(VDisplay), argv[2]);
        if (!VWindow)
            usleep(100000);
    }
    if (!VWindow) {
        fprintf(stderr, "no window titled \"%s\"\n", argv[2]);
        return 1;
    }
    if (strcmp(argv[1], "wait") == 0) {
        printf("0x%lx\n", VWindow);
    } else {
        XEvent VEvent;
        memset(&VEvent, 0, sizeof VEvent);
        VEvent.xclient.type = ClientMessage;
        VEvent.xclient.window = VWindow;
        VEvent.xclient.message_type = XInternAtom(VDisplay, "WM_PROTOCOLS", False);
        VEvent.xclient.format = 32;
        VEvent.xclient.data.l[0] = (long)XInternAtom(VDisplay, "WM_DELETE_WINDOW", False);
        VEvent.xclient.data.l[1] = CurrentTime;
        XSendEvent(VDisplay, VWindow, False, NoEventMask, &VEvent);
        XFlush(VDisplay);
    }
    XCloseDisplay(VDisplay);
    return 0;
}
