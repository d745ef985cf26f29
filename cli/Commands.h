#pragma once

#include <QStringList>

// Exit status of every subcommand.
// ExitNotRemembered: kvq sheet wrote its --output file whole, but its days
// could not be stored for --changed.
enum ExitStatus { ExitSuccess = 0, ExitReported = 1, ExitUsage = 2, ExitNotRemembered = 3 };

// Each subcommand takes the arguments after its name, the program name first.
int runCompose(const QStringList &arguments);
int runImport(const QStringList &arguments);
int runReport(const QStringList &arguments);
int runWatch(const QStringList &arguments);
int runSheet(const QStringList &arguments);
int runRules(const QStringList &arguments);
int runDay(const QStringList &arguments);
int runPunch(const QStringList &arguments);
int runLeave(const QStringList &arguments);
int runOvertime(const QStringList &arguments);
int runRoster(const QStringList &arguments);
int runBalance(const QStringList &arguments);
int runDepartment(const QStringList &arguments);
int runEmployee(const QStringList &arguments);
