// Oracle's conversions between numbers, dates and texts, done exactly and without the engine: decimal
// numbers (parsing, Oracle's default number text, rounding), number masks of TO_CHAR/TO_NUMBER, and date
// masks of TO_DATE/TO_CHAR. Errors are thrown as sql::Error carrying Oracle's message ("ORA-01722: ...").
// A date travels as the text 'YYYY-MM-DD HH:MM:SS'.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Date.h"
#include "base/Decimal.h"
#include "sql/Value.h"

namespace sql {

// ---- Decimal numbers (base::Decimal) ----------------------------------------------------------------------

// Reads an Oracle number text: blanks around, optional sign, digits with an optional point ('.5' and '5.'
// both read), optional exponent. False when the text is no number.
bool ParseDecimal(std::string_view text, base::Decimal& out);

// Oracle's MOD: a - b * TRUNC(a / b), exact; MOD(a, 0) = a. False when the operands are too far apart for
// exact arithmetic (the caller then uses fmod).
bool ModDecimal(const base::Decimal& a, const base::Decimal& b, base::Decimal& out);

// Oracle's text of a number (TO_CHAR(n), and what || makes of a number): no trailing zeros, no zero before
// the point (0.5 -> ".5", -0.5 -> "-.5"), exponent form ("1.5E+45") only beyond 40 characters.
std::string NumberToText(const base::Decimal& d);
std::string NumberToText(int64_t v);
std::string NumberToText(double v);  // also "Inf", "-Inf", "Nan" as Oracle prints binary doubles

// An Integer value when integral and in int64 range, otherwise a Double. Throws "ORA-01426: numeric
// overflow" beyond the range of a double.
Value NumberValue(const base::Decimal& d);

// TO_NUMBER(text): an Integer value when integral and in range, otherwise a Double; NULL for a text of
// blanks only (Oracle reads it as NULL; the suite stores empty texts as one blank). Throws
// "ORA-01722: invalid number" for a text that is no number and "ORA-01426: numeric overflow" beyond double.
Value ToNumber(std::string_view text);

// ROUND(x, places) and TRUNC(x, places) on the decimal value of the double (ROUND(2.675, 2) = 2.68).
double RoundNumber(double x, int places);
double TruncNumber(double x, int places);

// ---- Number masks -------------------------------------------------------------------------------------

// A parsed number format model: 9 and 0 digits, ',' or G group separators, '.' or D decimal point, an FM
// prefix, S at either end, MI at the end.
struct NumberMask {
  enum class Sign { Slot, LeadingS, TrailingS, TrailingMI };
  bool fm = false;
  Sign sign = Sign::Slot;
  std::string integer;  // '9', '0' and ',' of the part before the point, in mask order
  bool point = false;
  std::string fraction;  // '9' and '0' after the point
  int integerDigits = 0;
  int hashWidth = 0;  // length of the '#' text shown when the value does not fit
};

// False when the text is no number mask (for instance a date mask).
bool TryParseNumberMask(std::string_view mask, NumberMask& out);
// Throws "ORA-01481: invalid number format model".
NumberMask ParseNumberMask(std::string_view mask);

// TO_CHAR(number, mask). Without FM (and without S or MI) the result has one leading position for the
// sign: TO_CHAR(5, '990.00') = '   5.00'. A value that does not fit gives '#' repeated:
// TO_CHAR(1234.5, '990.00') = '#######'.
std::string ToCharNumber(const base::Decimal& value, const NumberMask& mask);
std::string ToCharNumber(double value, std::string_view mask);

// TO_NUMBER(text, mask): group separators allowed where the mask has them, the sign where the mask puts it,
// no more digits than the mask holds; NULL for blanks only. Throws "ORA-01722: invalid number".
Value ToNumber(std::string_view text, const NumberMask& mask);

// ---- Dates --------------------------------------------------------------------------------------------

// 'YYYY-MM-DD HH:MM:SS'.
std::string DateTimeText(const base::Date& d);

// Reads a date as the database holds it: 'YYYY-MM-DD' with an optional time 'HH:MI[:SS]' after a blank or
// 'T' (one-digit months, days and hours are fine). Throws with Oracle's messages.
base::Date ReadDate(std::string_view text);

enum class DateElement {
  Literal,
  FillMode,
  Year4,
  Year3,
  Year2,
  Year1,
  RoundYear2,
  RoundYear4,
  Month,
  Day,
  Hour12,
  Hour24,
  Minute,
  Second,
  Meridian
};
struct DateToken {
  DateElement element = DateElement::Literal;
  std::string text;     // a literal's text
  bool quoted = false;  // a literal written in double quotes (matched as it stands)
  bool lower = false;   // AM/PM written in lower case
};
struct DateMask {
  std::vector<DateToken> tokens;
};

// Mask elements: YYYY, YYY, YY, Y, RRRR, RR, MM, DD, HH, HH12, HH24, MI, SS, AM, PM, FM, the separators
// - / , . ; : and blank, and "quoted text"; case-insensitive. Throws "ORA-01821: date format not recognized".
DateMask ParseDateMask(std::string_view mask);

// TO_DATE(text, mask), leniently as Oracle reads it: any punctuation matches any, punctuation may be left
// out when the digits are complete, one-digit months and days are fine, trailing time fields may be left
// out. RR (and RRRR given two digits) take the century by Oracle's RR rule; a missing year is the current
// year, a missing month the current month, a missing day the 1st. currentYear/currentMonth 0 take today.
base::Date ParseDate(std::string_view text, const DateMask& mask, int currentYear = 0, int currentMonth = 0);
// The same giving the date's text.
std::string ParseDate(std::string_view text, std::string_view mask);

// TO_CHAR(date, mask).
std::string FormatDate(const base::Date& d, const DateMask& mask);
std::string FormatDate(std::string_view dateText, std::string_view mask);

// ADD_MONTHS: the last day of a month goes to the last day of the target month, and a day past the end of
// the target month is cut to its last day. LAST_DAY: the month's last day, time kept.
base::Date OracleAddMonths(const base::Date& d, int64_t months);
base::Date LastDay(const base::Date& d);

// TRUNC(date [, unit]) and ROUND(date [, unit]); unit: DD (default), MM, YYYY (and Oracle's synonyms),
// HH, MI. Throws "ORA-01821: date format not recognized" for another unit.
base::Date TruncDate(const base::Date& d, std::string_view unit = "DD");
base::Date RoundDate(const base::Date& d, std::string_view unit = "DD");

}  // namespace sql
