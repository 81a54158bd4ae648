/*
 * Turns the clock's text into hundredths of a second and judges them against measured moments.
 * Each moment is a span, so the time passed has a lower and an upper bound, and the reading must
 * lie between them, widened by the tolerances.
 */
#include "clock_reading.h"

#include "constants.h"

#include <QRegularExpression>

#include <iomanip>
#include <sstream>

namespace
{

// How far a reading may lag behind the time that passed: the press's and the picture's way through
// the desktop (a tenth of a second) and one tick of the clock.
constexpr std::chrono::milliseconds Behind {100 + TickInterval};

std::string inSeconds(std::chrono::steady_clock::duration duration)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(3)
         << std::chrono::duration_cast<std::chrono::milliseconds>(duration).count() / 1000.0 << " s";
    return text.str();
}

} // namespace

std::optional<int> hundredthsShown(const std::string &text, const std::string &prefix, char decimal)
{
    // Prefix and decimal character are escaped, as a plain "." would match any character.
    const QRegularExpression shape(QStringLiteral("^%1(\\d{1,3})%2(\\d\\d) Sekunden$")
                                       .arg(QRegularExpression::escape(QString::fromStdString(prefix)),
                                           QRegularExpression::escape(QString(QLatin1Char(decimal)))));
    const QRegularExpressionMatch match = shape.match(QString::fromStdString(text));
    if (!match.hasMatch())
        return std::nullopt;
    // "1,28" gives 1 * 100 + 28 = 128.
    return match.captured(1).toInt() * 100 + match.captured(2).toInt();
}

::testing::AssertionResult fitsTimeBetween(
    int hundredths, const Moment &start, const Moment &end, std::chrono::milliseconds ahead)
{
    const std::chrono::milliseconds shown {hundredths * 10};
    // The shortest possible time runs from the latest start to the earliest end. A start within 0
    // to 0.02 s and an end within 5 to 5.05 s give 4.98 to 5.05 s.
    const auto least = end.earliest - start.latest;
    const auto most = end.latest - start.earliest;
    if (shown >= least - Behind && shown <= most + ahead)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shows " << inSeconds(shown) << " where between "
                                         << inSeconds(least) << " and " << inSeconds(most) << " passed";
}
