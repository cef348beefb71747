#include "TypingLimit.h"

#include <QLineEdit>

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
    Q_UNUSED(APos);
    // setText() clears the edit's undo history and every user edit adds to
    // it, so without history the change comes from the program.
    if (!FEdit->isUndoAvailable())
        return Acceptable;
    if (AInput.length() > FMaxLength && AInput.length() > FLastLength)
        return Invalid;
    return Acceptable;
}
