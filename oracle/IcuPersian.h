#pragma once
// ICU's Persian calendar as an independent oracle for the engine, for the benchmarks and the
// fuzz target: one reused icu::Calendar for "fa_IR@calendar=persian" in GMT. Not part of the
// program, which depends on nothing beyond the standard library.

#include "GregorianDate.h"
#include "SolarHijri.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/ucal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace zelvato {

class IcuPersian {
public:
    IcuPersian() {
        UErrorCode status = U_ZERO_ERROR;
        calendar_.reset(icu::Calendar::createInstance(
            icu::TimeZone::getGMT()->clone(), icu::Locale("fa_IR@calendar=persian"), status));
        if (U_FAILURE(status) || !calendar_) {
            std::fprintf(stderr, "ICU Persian calendar unavailable: %s\n", u_errorName(status));
            std::exit(1);
        }
    }

    TSolarHijriDate FromGregorian(const GregorianYmd& g) {
        UErrorCode status = U_ZERO_ERROR;
        calendar_->setTime(
            static_cast<UDate>(EncodeDate(g.Year, g.Month, g.Day).time_since_epoch().count()) *
                U_MILLIS_PER_DAY,
            status);
        return {calendar_->get(UCAL_YEAR, status), calendar_->get(UCAL_MONTH, status) + 1,
                calendar_->get(UCAL_DATE, status)};
    }

    GregorianYmd ToGregorian(const TSolarHijriDate& sh) {
        UErrorCode status = U_ZERO_ERROR;
        calendar_->clear();
        calendar_->set(sh.Year, sh.Month - 1, sh.Day);
        const UDate millis = calendar_->getTime(status);
        return DecodeDate(
            std::chrono::sys_days{std::chrono::days{static_cast<int>(millis / U_MILLIS_PER_DAY)}});
    }

private:
    std::unique_ptr<icu::Calendar> calendar_;
};

} // namespace zelvato
