#pragma once

#include "ProblemNames.h"
#include "RulesCheck.h"

class LanguageFile;

// The core's problems with the rules in the operator's words. With the rules
// they were found in, each names the shift, the employee or department and
// the day it concerns, then its field and what is wrong ("员工15(王五)自
// 2024-03-01起的白班排班,结束日期:早于开始日期"); without, its field, its place
// in the rules file and what is wrong.

// The field a rules-file path names ("$.shifts[0].lateGrace": 迟到宽限).
QString RulesFieldName(const LanguageFile &language, const QString &path);
QString RulesProblemLine(const LanguageFile &language, const RulesProblem &problem, const ProblemNames &names = {});
// The heading and one line per problem.
QString RulesProblemsMessage(const LanguageFile &language, const QString &heading, const QList<RulesProblem> &problems,
                             const ProblemNames &names = {});
// An assignment's department or employee: 部门3, 员工15(王五).
QString AssignedWho(const LanguageFile &language, const ProblemSubject &subject);
// Why a shift cannot be removed: "夜班仍被员工15(王五)的排班使用,不能删除".
QString ShiftStillAssignedLine(const LanguageFile &language, const ProblemSubject &assignment);
