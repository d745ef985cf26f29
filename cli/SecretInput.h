#pragma once

#include <QString>

// At most this many bytes make a secret's line: a password is a few digits,
// and an endless line must not be read whole.
constexpr int kSecretLineBytes = 256;

struct SecretLine
{
    enum Outcome { Read, Ended, TooLong } outcome = Ended;
    QString text; // the line without its line break, when Read
};

// One line of standard input for a secret, read a byte at a time so that
// nothing of the next line is taken. When standard input is a terminal the
// prompt goes to standard error and what is typed is not echoed; the echo
// comes back on every way out, Ctrl+C and SIGTERM included. Ended when the
// input ended before a line break; TooLong when no line break came within
// kSecretLineBytes (the rest is left unread).
SecretLine ReadSecretLine(const QString &prompt);
