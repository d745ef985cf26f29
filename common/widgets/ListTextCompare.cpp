#include "ListTextCompare.h"

#include "text/DecimalText.h"
#include "text/EmployeeNumberOrder.h"

#include <QCollatorSortKey>

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isDate(QStringView text)
{
    if (text.size() != 10 || text[2] != u'/' || text[5] != u'/')
        return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (!isDigit(text[i]))
            return false;
    }
    return true;
}

int compareInts(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// B is read at the same places whatever it holds, as the rule asks; a short
// B reads as 0 where it has no characters.
int fieldOf(QStringView text, qsizetype from, qsizetype length)
{
    if (from >= text.size())
        return 0;
    return decimalToInt(text.sliced(from, qMin(length, text.size() - from)));
}

// One text read for every way the rule may compare it, as A or as B.
struct ListSortKey
{
    enum Kind : quint8 { Number, Date, Text };

    explicit ListSortKey(QStringView text)
        : text(text)
        , kind(isAllDigits(text) ? Number : (isDate(text) ? Date : Text))
        , value(decimalToInt(text))
        , date{fieldOf(text, 6, 4), fieldOf(text, 3, 2), fieldOf(text, 0, 2)}
    {
    }

    QStringView text;
    Kind kind;
    int value;
    int date[3]; // year, month, day
};

// The rule over two keys; TEXT_ORDER compares the two texts with the collator.
template <typename TextOrder>
int compareKeys(const ListSortKey &a, const ListSortKey &b, TextOrder &&textOrder)
{
    if (a.kind == ListSortKey::Number) {
        // B is read as a number whatever it holds; two numbers by their whole value.
        return b.kind == ListSortKey::Number ? CompareDigitValues(a.text, b.text) : compareInts(a.value, b.value);
    }
    if (a.kind == ListSortKey::Date) {
        for (int field = 0; field < 3; ++field) {
            if (const int order = compareInts(a.date[field], b.date[field]))
                return order;
        }
        return 0;
    }
    return textOrder();
}

} // namespace

QCollator ListCollator()
{
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setCaseSensitivity(Qt::CaseSensitive);
    return collator;
}

int compareListTexts(QStringView a, QStringView b, const QCollator &collator)
{
    return compareKeys(ListSortKey(a), ListSortKey(b), [&] { return collator.compare(a, b); });
}

QList<int> ListSortOrder(int rows, const std::function<QStringView(int row)> &text, bool ascending,
                         const QCollator &collator)
{
    std::vector<ListSortKey> keys;
    keys.reserve(rows);
    bool anyText = false;
    for (int row = 0; row < rows; ++row) {
        keys.emplace_back(text(row));
        anyText = anyText || keys.back().kind == ListSortKey::Text;
    }
    // The collator's keys only where a text will be compared by it.
    std::vector<std::optional<QCollatorSortKey>> collated(anyText ? rows : 0);
    if (anyText) {
        for (int row = 0; row < rows; ++row)
            collated[row] = collator.sortKey(keys[row].text.toString());
    }
    const auto compare = [&](int a, int b) {
        return compareKeys(keys[a], keys[b], [&] { return collated[a]->compare(*collated[b]); });
    };
    QList<int> order(rows);
    std::iota(order.begin(), order.end(), 0);
    // Stable, and safe with a rule that need not be a strict order across
    // kinds (a number against a name).
    if (ascending)
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(a, b) < 0; });
    else
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(b, a) < 0; });
    return order;
}
