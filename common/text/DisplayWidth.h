#pragma once

#include <QStringView>

// How many columns of a terminal a text takes: Chinese, Japanese and Korean
// characters and full-width forms take two, combining marks none, everything
// else one. What lines up a table with names in it.
qsizetype DisplayWidth(QStringView text);
