#pragma once

#include "BalanceRun.h"

#include "core/ReportWriters.h"

#include <QJsonObject>

#include <memory>

class LanguageFile;

// The balances of a year as `kvq balance` and the windows show them: one
// row per employee, titled in Chinese, and each figure's days explained.

QStringList BalanceTitles();
QStringList BalanceTexts(const SheetEmployee &employee, const BalanceYear &year);
// The stable interface: employee, name, comp (minutes) and annual (days).
QJsonObject BalanceJson(const SheetEmployee &employee, const BalanceYear &year);
// Each day that earned, used, expired or lapsed, in order, in words.
QStringList BalanceExplanation(const BalanceYear &year, const LanguageFile *language = nullptr);
// Days as a number: "5", "2.5", "0.19".
QString BalanceDaysText(double days);

enum class BalanceFormat { Text, Csv, Json, Xlsx };

class BalanceFileWriter : public BalanceSink, public EncodedLineWriter
{
public:
    using EncodedLineWriter::EncodedLineWriter;
    virtual bool begin() { return true; }
    virtual bool finish() { return true; }
};

// explain: each employee's row is followed by its explanation (text), or
// carries it as "explain" (JSON, always in English, the stable interface);
// CSV and XLSX have rows only. language: the text's explanation in its Chinese words.
std::unique_ptr<BalanceFileWriter> MakeBalanceWriter(QIODevice *device, BalanceFormat format, ReportEncoding encoding,
                                                     bool explain, const LanguageFile *language = nullptr);
