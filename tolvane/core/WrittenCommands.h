#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The command file as it arrived in the exchange folder, each line as it may
// be shown: the passwords masked, control characters escaped. Nothing when
// the file cannot be read there. What kvq compose prints and the composer's
// window shows after a write.
std::optional<QStringList> WrittenCommandLines(const QString &exchangeFolder);

// The heading, then each line indented by two spaces.
QString WrittenCommandsText(const QString &heading, const QStringList &lines);
