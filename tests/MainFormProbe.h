// The tests' and benchmarks' window into the main window (TMainForm names
// this class as a friend): filling the queue without logging every step, and
// lowering the log's bound.

#ifndef MAINFORMPROBE_H
#define MAINFORMPROBE_H

#include "HistoryLog.h"
#include "Main.h"

class TMainFormProbe
{
public:
    // Puts ACount values from AFirst on, cycling through APeriod of them.
    static void Fill(TMainForm &AForm, int ACount, int AFirst, int APeriod)
    {
        for (int i = 0; i < ACount; ++i)
            AForm.FContainer->Put(AFirst + i % APeriod);
    }
    static void RemFirst(TMainForm &AForm) { AForm.FContainer->RemFirst(); }
    static void SetMaxHistoryLength(TMainForm &AForm, std::int64_t ALength) { AForm.FHistory->SetMaxLength(ALength); }
};

#endif
