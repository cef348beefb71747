// A limit on what the user may type into a line edit, which leaves text that
// the program sets alone. QLineEdit's own maxLength cuts program text too.

#ifndef TYPINGLIMIT_H
#define TYPINGLIMIT_H

#include <QValidator>

class QLineEdit;

class TTypingLimit : public QValidator
{
public:
    // Installs itself on AEdit, which owns it.
    TTypingLimit(QLineEdit *AEdit, int AMaxLength);

    // Typing or pasting may not make the text longer than AMaxLength, nor
    // longer than it already was: what goes past is cut from the end of the
    // insertion, as a length limit does. Deleting from a longer text works.
    State validate(QString &AInput, int &APos) const override;

private:
    QLineEdit *FEdit;
    int FMaxLength;
    int FLastLength;
};

#endif
