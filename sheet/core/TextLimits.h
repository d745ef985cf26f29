#pragma once

#include <QtGlobal>

// How long a text entered by hand may be, in characters (UTF-16 code units,
// as a workbook's cell counts them). A text past its limit is refused where
// it is entered, so that no stored text can make a sheet's cell fail.
inline constexpr qsizetype kMaxReasonChars = 500;   // a correction's, a lock's or an unlock's reason
inline constexpr qsizetype kMaxLeaveKindChars = 50; // 事假, 病假...
inline constexpr qsizetype kMaxRuleNameChars = 100; // a shift's, a holiday's or a make-up workday's name
