#pragma once

#include "text/MessageCatalog.h"

// The texts of the rules file's import and of the rules history, from msg460
// on (EditorMessages.h holds the rest of the editors').
namespace Msg::Kqd {

inline constexpr MessageText ImportReplaces{u"KQD", u"msg460", u"导入%s将替换数据库中的第%d版规则(%s于%s保存)。旧规则保留在规则历史中,可以恢复。"};
inline constexpr MessageText ImportFirst{u"KQD", u"msg461", u"导入%s:数据库中还没有规则。"};
inline constexpr MessageText RestoreReplaces{u"KQD", u"msg462", u"恢复第%d版规则(%s于%s保存)将替换数据库中的第%d版规则(%s于%s保存)。旧规则保留在规则历史中。"};
inline constexpr MessageText ReplaceCounts{u"KQD", u"msg463", u"替换前 → 替换后:\n班次:%d → %d\n排班:%d → %d\n节假日:%d → %d\n调休上班日:%d → %d\n请假:%d → %d"};
inline constexpr MessageText ReplaceAsk{u"KQD", u"msg464", u"确定保存吗?"};
inline constexpr MessageText RulesChangedMeanwhile{u"KQD", u"msg465", u"其间%s于%s保存了第%d版规则,本次未保存。请重新操作。"};
inline constexpr MessageText PeriodsLocked{u"KQD", u"msg1402", u"工资周期起始日不能在有月份锁定时改为%d日(已锁定:%s):锁定时保存的是现有周期的考勤。请先解锁。本次未保存。"};
inline constexpr MessageText RulesRestored{u"KQD", u"msg466", u"已恢复第%d版规则,保存为第%d版:%d个班次,%d条排班,%d个节假日,%d个调休上班日,%d条请假。"};
inline constexpr MessageText MenuRulesHistory{u"KQD", u"msg467", u"规则历史(&H)..."};
inline constexpr MessageText RulesHistoryTitle{u"KQD", u"msg468", u"规则历史"};
inline constexpr MessageText ColumnVersion{u"KQD", u"msg469", u"版本"};
inline constexpr MessageText ColumnStoredBy{u"KQD", u"msg470", u"保存人"};
inline constexpr MessageText ColumnServerRole{u"KQD", u"msg471", u"数据库角色"};
inline constexpr MessageText ColumnStoredAt{u"KQD", u"msg472", u"保存时间"};
inline constexpr MessageText RestoreVersion{u"KQD", u"msg473", u"恢复所选版本(&R)"};
inline constexpr MessageText NoRulesHistory{u"KQD", u"msg474", u"数据库中还没有规则,历史是空的。"};
inline constexpr MessageText NoSuchVersion{u"KQD", u"msg475", u"没有第%d版规则。"};
inline constexpr MessageText VersionInUse{u"KQD", u"msg476", u"第%d版(使用中)"};
inline constexpr MessageText VersionNumber{u"KQD", u"msg477", u"第%d版"};

} // namespace Msg::Kqd
