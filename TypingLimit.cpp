#include "TypingLimit.h"

#include <QLineEdit>

#include <algorithm>

TTypingLimit::TTypingLimit(QLineEdit *AEdit, int AMaxLength)
    : QValidator(AEdit)
    , FEdit(AEdit)
    , FMaxLength(AMaxLength)
    , FLastLength(AEdit->text().length())
{
    // textChanged comes after validation, so FLastLength is the length
    // before the edit being validated.
    connect(AEdit, &QLineEdit::textChanged, this, [this](const QString &AText) { FLastLength = AText.length(); });
    AEdit->setValidator(this);
}

QValidator::State TTypingLimit::validate(QString &AInput, int &APos) const
{
    // setText() clears the edit's undo history and every user edit adds to
    // it, so without history the change comes from the program.
    if (!FEdit->isUndoAvailable())
        return Acceptable;
    const int VExcess = AInput.length() - std::max(FMaxLength, FLastLength);
    if (VExcess > 0) {
        // The insertion ends at the cursor. A character made of two UTF-16
        // units goes whole or not at all.
        int VFrom = std::max(0, APos - VExcess);
        int VTo = std::min<int>(AInput.length(), VFrom + VExcess);
        if (VFrom > 0 && AInput[VFrom].isLowSurrogate() && AInput[VFrom - 1].isHighSurrogate())
            --VFrom;
        if (VTo < AInput.length() && AInput[VTo].isLowSurrogate() && AInput[VTo - 1].isHighSurrogate())
            ++VTo;
        AInput.remove(VFrom, VTo - VFrom);
        APos = VFrom;
    }
    return Acceptable;
}
