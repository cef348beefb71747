// A copy, hidden in the web page, of what matters in the program's windows,
// for a screen reader: in the browser the program draws into a canvas,
// which gives a screen reader nothing to read.
//
// The copy is plain HTML, made and kept in step from here:
//   - a polite live region, which the page holds from its load, says what
//     the desktop's screen reader hears after each command (TAnnouncer);
//   - buttons, a value field and the count, named as the main window's and
//     in its Tab order, press and type into the main window's own controls,
//     so that a command goes through the same handlers and the log gets the
//     same lines;
//   - once the storage window is open, its slots as a list, with the words
//     its row of slots says, the last command's steps, the relocation's
//     step, the verdict and the score.
// It follows the windows by watching their widgets, which know nothing of
// it: every announcement and every change of the value field brings it up
// to date. Sighted users see nothing of it; it is clipped to nothing but
// never left out of the page, which would hide it from screen readers too.

#ifndef PAGEMIRROR_H
#define PAGEMIRROR_H

#include <QObject>

#include <emscripten/val.h>

#include <string>
#include <vector>

class TMainForm;
class QPushButton;

class TPageMirror : public QObject
{
public:
    explicit TPageMirror(TMainForm *AMainForm);
    ~TPageMirror() override;

    // What the page's controls do: press the main window's control whose
    // object name is AName (or open the storage window), or type AText as
    // the value to put.
    static void Press(const std::string &AName);
    static void Type(const std::string &AText);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    struct TButton
    {
        QPushButton *FControl;
        emscripten::val FElement;
    };

    void Build();
    void Refresh();
    void RefreshStorage();
    emscripten::val Add(emscripten::val AParent, const std::string &ATag);

    static TPageMirror *FInstance;
    TMainForm *FMainForm;
    emscripten::val FRoot;
    emscripten::val FLive;
    std::vector<TButton> FButtons;
    emscripten::val FValue;
    emscripten::val FCount;
    emscripten::val FStorage;
    emscripten::val FSlots;
    emscripten::val FSteps;
    emscripten::val FStep;
    emscripten::val FVerdict;
    emscripten::val FScore;
};

#endif
