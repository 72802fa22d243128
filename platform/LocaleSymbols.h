#pragma once
// The symbols of the current default locale that number and date texts use, fetched
// once per locale and kept until QLocale::setDefault changes the locale.

#include <QLocale>
#include <QString>

namespace platform {

struct LocaleSymbols {
    QLocale locale;
    QString decimal;   // decimal separator, the locale's whole string
    QString group;     // digit-group separator
    QString dateSeparator;
    QString timeSeparator;
    QString am, pm;    // the locale's 12-hour designators
    QString monthShort[13], monthLong[13]; // 1..12
    QString dayShort[8], dayLong[8];       // 1 = Sunday .. 7 = Saturday
    QString shortDateFormat, longDateFormat, longTimeFormat; // QLocale format strings
};

// A locale's long time format (QLocale::timeFormat) without its time-zone name, and
// without the brackets or the comma some locales write around the zone.
QString longTimeWithoutZone(QString format);

// The symbols of QLocale() as it is now (per thread; refreshed when the default changes).
const LocaleSymbols& localeSymbols();

} // namespace platform
