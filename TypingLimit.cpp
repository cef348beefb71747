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
    connect(AEdit, &QLineEdit::textChanged, this,
            [this](const QString &AText) { FLastLength = AText.length(); });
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
        // The insertion ends at the cursor.
        const int VFrom = std::max(0, APos - VExcess);
        AInput.remove(VFrom, VExcess);
        APos = VFrom;
    }
    return Acceptable;
}
