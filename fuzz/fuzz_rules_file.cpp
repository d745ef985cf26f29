#include "FuzzCheck.h"

#include "core/RulesFile.h"

#include <cstddef>
#include <cstdint>

// A rules file: refused with at least one problem, each at a place in the
// file, or taken as rules the check finds sound and that are written and
// read back the same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray json(reinterpret_cast<const char *>(data), qsizetype(size));
    QList<RulesProblem> problems;
    const std::optional<SheetRules> rules = ReadRulesJson(json, &problems);
    FUZZ_CHECK(rules.has_value() == problems.isEmpty());
    for (const RulesProblem &problem : problems)
        FUZZ_CHECK(problem.path.startsWith(u'$') && !problem.text.isEmpty());
    if (!rules)
        return 0;
    FUZZ_CHECK(CheckRules(*rules).isEmpty());
    const QByteArray written = WriteRulesJson(*rules);
    const std::optional<SheetRules> again = ReadRulesJson(written, &problems);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(WriteRulesJson(*again) == written);
    return 0;
}
