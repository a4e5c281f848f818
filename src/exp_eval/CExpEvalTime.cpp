// CExpEvalTime.cpp - the built-ins that read the clock, format times and wait.
#include "exp_eval/CBuiltinArguments.h"
#include "exp_eval/CExpEval.h"
#include "standard/CIntegerReader.h"
#include "standard/CSleep.h"
#include "standard/CTimeT.h"
#include "standard/tav_text.h"

#include <cstdlib>
#include <ctime>

namespace tav {

namespace {

/// The local time now, formatted into 100 bytes. A result that does not fit counts as empty: strftime
/// leaves the buffer undefined then.
std::string formatNow(const std::string& format) {
    // localtime_r fills the caller's struct instead of a shared one. If it fails, the result is
    // empty.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return std::string();
    char buffer[100] = {};
    // strftime returns 0 when the text plus its terminator does not fit in 100 bytes, and also
    // when the formatted text is empty.
    if (std::strftime(buffer, sizeof buffer, format.c_str(), &local) == 0)
        return std::string();
    return buffer;
}

// DATE, TIME, DAY, MONTH and YEAR: an optional argument chooses the integer form, the text form, or is
// itself the format.
void clock(CMultiVariant& results, CMultiVariant& arguments, const char* name, const char* origin,
           const char* textFormat, const char* integerFormat, bool dashes) {
    // The optional argument is compared without regard to case. 'integer' picks integerFormat,
    // 'string' keeps textFormat, and anything else becomes the strftime format itself. finish()
    // runs only when an argument was given, so a second one is refused.
    CBuiltinArguments args(arguments, name, origin);
    std::string format = textFormat;
    bool integer = false;
    if (!args.empty()) {
        const std::string form = args.takeText();
        if (equals_nocase(form, "integer")) {
            format = integerFormat;
            integer = true;
        } else if (!equals_nocase(form, "string")) {
            format = form;
        }
        args.finish();
    }
    std::string text = formatNow(format);
    // The integer form reads the leading decimal digits of the formatted text as a signed 64-bit
    // number, so leading zeros vanish: a time formatted as '0905' gives 905.
    if (integer) {
        const CIntegerReader::Reading reading =
            CIntegerReader::readLeading(text, CIntegerReader::kDecimal.ofWidth(64, true));
        results.push_back(CVariant(static_cast<long long>(reading.twosComplement())));
        return;
    }
    // Only DATE sets dashes. It then turns every '/' into '-', both in its default text form and
    // in a format the caller supplies.
    if (dashes)
        text = replace_char(text, '/', "-");
    CVariant value{CVariantType(CVariantType::String)};
    value.set(text);
    results.push_back(value);
}

// TIME.FORMAT.UTC and TIME.FORMAT.LOCAL take a time value and a format text. CTimeT formats the
// time in UTC or local time, as utc chooses.
void formatTime(CMultiVariant& results, CMultiVariant& arguments, const char* name, const char* origin,
                bool utc) {
    CBuiltinArguments args(arguments, name, origin);
    const CTimeT time = args.takeTime();
    const std::string format = args.takeText();
    args.finish();
    CVariant value{CVariantType(CVariantType::String)};
    value.set(utc ? time.formatUTC(format.c_str()) : time.formatLocal(format.c_str()));
    results.push_back(value);
}

} // namespace

// The text form is the locale's date. The integer form is year, month and day joined into one
// number.
void CExpEval::_date(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    clock(results, arguments, "DATE", "CExpEval::_date", "%x", "%Y%m%d", true);
}

// The text form is the locale's time. The integer form is hours and minutes joined into one
// number.
void CExpEval::_time(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    clock(results, arguments, "TIME", "CExpEval::_time", "%X", "%H%M", false);
}

// The weekday name, or as an integer the day of the month.
void CExpEval::_day(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    clock(results, arguments, "DAY", "CExpEval::_day", "%A", "%d", false);
}

// The month name, or as an integer the month number.
void CExpEval::_month(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    clock(results, arguments, "MONTH", "CExpEval::_month", "%B", "%m", false);
}

// Both forms use %Y; the integer form gives the year as a number instead of text.
void CExpEval::_year(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    clock(results, arguments, "YEAR", "CExpEval::_year", "%Y", "%Y", false);
}

void CExpEval::_timeUTC(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    // Takes no arguments. The result is the current time as a time value, unlike the formatted
    // text of the clock built-ins.
    CBuiltinArguments args(arguments, "TIME.UTC", "CExpEval::_timeUTC");
    args.finish();
    results.push_back(CVariant(CTimeT::now()));
}

void CExpEval::_timeFormatUTC(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    formatTime(results, arguments, "TIME.FORMAT.UTC", "CExpEval::_timeFormatUTC", true);
}

void CExpEval::_timeFormatLocal(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    formatTime(results, arguments, "TIME.FORMAT.LOCAL", "CExpEval::_timeFormatLocal", false);
}

void CExpEval::_usleep(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "USLEEP", "CExpEval::_usleep");
    // The count is converted to an integer and narrowed to 32 bits. The built-in always gives
    // true.
    CVariant count = args.take();
    count.convert(CVariantType(CVariantType::Integer), CVariantSubType(CVariantSubType::General));
    args.finish();
    // The sleep waits 0 for a negative count rather than for an undefined time.
    CSleep::usleep(static_cast<int32_t>(count.integer()));
    results.push_back(CVariant(true));
}

} // namespace tav
