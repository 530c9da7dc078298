/*
 * Orders field values for sorting and lookups. compareValues puts NULL first and compares values
 * of one kind natively; numbers of mixed kinds compare numerically and any other mix as text.
 * compareText is a multi-level string order built on a Latin-1 table computed once: base letters
 * first, then length, then accents, then case unless case is ignored.
 */
#include "platform/data/ValueCompare.h"

#include <QChar>
#include <array>
#include <cstring>

namespace data {

namespace {

// Base letter, upper-cased, of every Latin-1 character: the primary weight.
struct FoldTable {
    std::array<char16_t, 256> primary{};
    // The lower-cased character with its accent kept: this weight separates "é" from "e" but not
    // "E" from "e".
    std::array<char16_t, 256> lower{};
    FoldTable()
    {
        for (int c = 0; c < 256; ++c) {
            QChar ch(c);
            const QString decomposed = ch.decomposition();
            QChar base = ch;
            // Only canonical decompositions count: "é" splits into "e" plus a combining accent, so
            // its primary weight is "E".
            if (!decomposed.isEmpty() && ch.decompositionTag() == QChar::Canonical)
                base = decomposed.at(0);
            primary[c] = base.toUpper().unicode();
            lower[c] = ch.toLower().unicode();
        }
    }
};

const FoldTable &folds()
{
    // Built once on first use; C++ makes this static initialization thread-safe.
    static const FoldTable table;
    return table;
}

inline char16_t primaryWeight(char16_t c, const FoldTable &t)
{
    // Above Latin-1, accents are not stripped; the character is only upper-cased.
    return c < 256 ? t.primary[c] : QChar(c).toUpper().unicode();
}

inline char16_t lowerWeight(char16_t c, const FoldTable &t)
{
    return c < 256 ? t.lower[c] : QChar(c).toLower().unicode();
}

template <typename T> int threeWay(const T &a, const T &b) { return a < b ? -1 : (b < a ? 1 : 0); }

bool isNumber(const fb::Value &v)
{
    const auto kind = v.kind();
    return kind == fb::Value::Kind::Int64 || kind == fb::Value::Kind::Decimal || kind == fb::Value::Kind::Double
        || kind == fb::Value::Kind::Bool;
}

int compareMixed(const fb::Value &a, const fb::Value &b, bool caseInsensitive)
{
    // Bool counts as a number. A Double on either side compares both values as doubles; otherwise
    // both compare as decimals.
    if (isNumber(a) && isNumber(b)) {
        if (a.kind() == fb::Value::Kind::Double || b.kind() == fb::Value::Kind::Double)
            return threeWay(a.toDouble(), b.toDouble());
        return threeWay(a.toDecimal(), b.toDecimal());
    }
    // Any other mix compares as text: Int64 10 against the string "9" gives -1, since "1" sorts
    // before "9".
    return compareText(a.toString(), b.toString(), caseInsensitive);
}

} // namespace

int compareText(QStringView a, QStringView b, bool caseInsensitive)
{
    const FoldTable &t = folds();
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t *pa = a.utf16();
    const char16_t *pb = b.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        if (pa[i] == pb[i])
            continue;
        const char16_t wa = primaryWeight(pa[i], t);
        const char16_t wb = primaryWeight(pb[i], t);
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    // Length decides before accents or case: "A" sorts before "ab", because "A" and "a" tie at the
    // first level.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t la = lowerWeight(pa[i], t);
        const char16_t lb = lowerWeight(pb[i], t);
        if (la != lb)
            return la < lb ? -1 : 1;
    }
    if (caseInsensitive)
        return 0;
    // Last tie-breaker: at the first case difference the lower-case string sorts first, so "a"
    // comes before "A".
    for (qsizetype i = 0; i < n; ++i) {
        if (pa[i] != pb[i])
            return QChar(pa[i]).isLower() ? -1 : 1;
    }
    return 0;
}

int compareValues(const fb::Value &a, const fb::Value &b, bool caseInsensitive)
{
    // NULL sorts before any value, and two NULLs are equal.
    if (a.isNull() || b.isNull())
        return a.isNull() ? (b.isNull() ? 0 : -1) : 1;
    if (a.kind() != b.kind())
        return compareMixed(a, b, caseInsensitive);
    const auto &va = a.variant();
    const auto &vb = b.variant();
    switch (a.kind()) {
    case fb::Value::Kind::Int64:
        return threeWay(*std::get_if<std::int64_t>(&va), *std::get_if<std::int64_t>(&vb));
    case fb::Value::Kind::String:
        return compareText(*std::get_if<QString>(&va), *std::get_if<QString>(&vb), caseInsensitive);
    case fb::Value::Kind::Decimal:
        return threeWay(*std::get_if<text::Decimal>(&va), *std::get_if<text::Decimal>(&vb));
    case fb::Value::Kind::Double:
        return threeWay(*std::get_if<double>(&va), *std::get_if<double>(&vb));
    case fb::Value::Kind::Date:
        return threeWay(*std::get_if<QDate>(&va), *std::get_if<QDate>(&vb));
    case fb::Value::Kind::Time:
        return threeWay(*std::get_if<QTime>(&va), *std::get_if<QTime>(&vb));
    case fb::Value::Kind::DateTime:
        return threeWay(*std::get_if<QDateTime>(&va), *std::get_if<QDateTime>(&vb));
    case fb::Value::Kind::Bool:
        return threeWay(*std::get_if<bool>(&va), *std::get_if<bool>(&vb));
    case fb::Value::Kind::Bytes: {
        const QByteArray &x = *std::get_if<QByteArray>(&va);
        const QByteArray &y = *std::get_if<QByteArray>(&vb);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case fb::Value::Kind::Null:
        break;
    }
    return 0;
}

bool startsWithText(const fb::Value &value, const QString &prefix, bool caseInsensitive)
{
    if (value.isNull())
        return prefix.isEmpty();
    // Case folding here is Qt's, not the fold table's, so the prefix "e" does not match "é".
    const QString text = value.kind() == fb::Value::Kind::String ? *std::get_if<QString>(&value.variant())
                                                                 : value.toString();
    return text.startsWith(prefix, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

} // namespace data
