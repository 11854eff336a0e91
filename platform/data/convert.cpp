/*
 * Parses and formats the platform's text notations for integers, booleans and floating point
 * numbers. tryInteger64 does all integer parsing: tryInteger narrows its result to 32 bits, and
 * toInteger adds the ConversionError. parseBoolean backs toBoolean, which maps anything it does
 * not recognise to false. toFloat and fromFloat pair a strict C-locale parse with 15-digit output,
 * and trim strips blanks and control characters from both ends.
 */
#include "convert.h"

#include "exception.h"
#include "messagetext.h"

#include <limits>

namespace plat::Convert {

bool tryInteger64(const QString &text, qint64 *value)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Only U+0020 counts as a leading blank here; a tab, or a blank after the digits, makes the
    // text fail the digit check below.
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Empty text, text of blanks only, and a sign with no digits all fail here.
    if (i == n)
        return false;
    // Accumulate negatively so that the most negative value fits.
    qint64 acc = 0;
    const qint64 limit = std::numeric_limits<qint64>::min();
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        const int digit = int(c - u'0');
        // This tests acc * 10 - digit >= limit without overflowing; C++ division truncates toward
        // zero, so the quotient is the rounded-up bound. For "-9223372036854775808", the last step
        // has acc = -922337203685477580 and bound -922337203685477580, so it passes and acc
        // reaches exactly the minimum.
        if (acc < (limit + digit) / 10)
            return false;
        acc = acc * 10 - digit;
    }
    if (!negative) {
        // The minimum has no positive counterpart, so "9223372036854775808" is refused here while
        // "-9223372036854775808" is accepted.
        if (acc == limit)
            return false;
        acc = -acc;
    }
    *value = acc;
    return true;
}

bool tryInteger(const QString &text, qint32 *value)
{
    qint64 v = 0;
    if (!tryInteger64(text, &v) || v < std::numeric_limits<qint32>::min()
        || v > std::numeric_limits<qint32>::max())
        return false;
    *value = qint32(v);
    return true;
}

qint32 toInteger(const QString &text)
{
    qint32 v = 0;
    if (!tryInteger(text, &v))
        throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(quotedValue(text)));
    return v;
}

// "1" and "0" must match exactly, while the words ignore case; surrounding blanks and empty text
// give nullopt.
std::optional<bool> parseBoolean(const QString &text)
{
    if (text.compare(u"True", Qt::CaseInsensitive) == 0 || text.compare(u"T", Qt::CaseInsensitive) == 0
        || text == u"1" || text.compare(u"Yes", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"False", Qt::CaseInsensitive) == 0 || text.compare(u"F", Qt::CaseInsensitive) == 0
        || text == u"0" || text.compare(u"No", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

bool toBoolean(const QString &text)
{
    return parseBoolean(text).value_or(false);
}

double toFloat(const QString &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok); // QString::toDouble always uses the C locale
    if (!ok || text.trimmed() != text)
        throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(quotedValue(text)));
    return v;
}

QString fromBoolean(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString fromFloat(double value)
{
    // 15 significant digits, with no trailing zeros: 0.5 gives "0.5".
    return QString::number(value, 'g', 15);
}

QString trim(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    // Characters at or below U+0020 are dropped, so tabs, newlines and NUL go too; U+00A0 and
    // other Unicode spaces are kept.
    while (from < to && text[from].unicode() <= u' ')
        ++from;
    while (to > from && text[to - 1].unicode() <= u' ')
        --to;
    return text.mid(from, to - from);
}

} // namespace plat::Convert
