#include "game/ClockRandomSource.h"
#include "game/Draws.h"

#include <QtTest>
#include <array>
#include <chrono>
#include <thread>

namespace {

constexpr std::uint64_t kSeed = 20060606;
constexpr int kDraws = 100000;

// Pearson's statistic for counts that should all be equal.
template <std::size_t Cells> double chiSquareAgainstUniform(const std::array<long, Cells>& counts) {
    long total = 0;
    for (long count : counts)
        total += count;
    const double expected = static_cast<double>(total) / Cells;
    double statistic = 0.0;
    for (long count : counts)
        statistic += (count - expected) * (count - expected) / expected;
    return statistic;
}

template <std::size_t Cells> QString countsText(const std::array<long, Cells>& counts) {
    QStringList parts;
    for (long count : counts)
        parts.append(QString::number(count));
    return parts.join(QLatin1Char(' '));
}

std::vector<float> draws(ClockRandomSource& source, int count) {
    std::vector<float> values(static_cast<std::size_t>(count));
    for (float& value : values)
        value = source.next();
    return values;
}

} // namespace

class RandomSourceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void digitsAndDirectionsAreUniform();
    void successiveDigitsAreIndependent();
    void sameSeedSameSequence();
    void sourcesSeededAMomentApartDiffer();
};

// All statistics are tested at a significance of 0.001: a sound source fails one seed in a
// thousand, and the seed is fixed, so the verdict is the same on every run.
void RandomSourceTest::digitsAndDirectionsAreUniform() {
    ClockRandomSource source;
    source.seed(kSeed);
    std::array<long, 10> digits{};
    std::array<long, 4> directions{};
    for (float value : draws(source, kDraws)) {
        const int digit = digitFrom(value);
        const int direction = directionFrom(value);
        QVERIFY(digit >= 0 && digit <= 9);
        QVERIFY(direction >= 1 && direction <= 4);
        ++digits[static_cast<std::size_t>(digit)];
        ++directions[static_cast<std::size_t>(direction - 1)];
    }

    // Ten digits: 9 degrees of freedom, critical value 27.877 at 0.001.
    const double digitStatistic = chiSquareAgainstUniform(digits);
    QVERIFY2(digitStatistic < 27.877,
             qPrintable(QStringLiteral("digits 0..9 counted %1: chi-square %2")
                            .arg(countsText(digits))
                            .arg(digitStatistic)));
    // Four directions: 3 degrees of freedom, critical value 16.266 at 0.001.
    const double directionStatistic = chiSquareAgainstUniform(directions);
    QVERIFY2(directionStatistic < 16.266,
             qPrintable(QStringLiteral("directions 1..4 counted %1: chi-square %2")
                            .arg(countsText(directions))
                            .arg(directionStatistic)));
}

// A round draws the player's digit and then the computer's from consecutive values; a source
// whose next value leans on the last would make ties, or one side, more likely.
void RandomSourceTest::successiveDigitsAreIndependent() {
    ClockRandomSource source;
    source.seed(kSeed + 1);
    std::array<long, 100> pairs{};
    const std::vector<float> values = draws(source, kDraws);
    for (std::size_t index = 0; index + 1 < values.size(); index += 2) {
        const int player = digitFrom(values[index]);
        const int computer = digitFrom(values[index + 1]);
        ++pairs[static_cast<std::size_t>(10 * player + computer)];
    }
    // A hundred pairs of digits: 99 degrees of freedom, critical value 148.230 at 0.001.
    const double statistic = chiSquareAgainstUniform(pairs);
    QVERIFY2(statistic < 148.230, qPrintable(QStringLiteral("digit pairs counted %1: chi-square %2")
                                                 .arg(countsText(pairs))
                                                 .arg(statistic)));
}

// The soak and abuse tests rely on this to replay a run.
void RandomSourceTest::sameSeedSameSequence() {
    ClockRandomSource first, second;
    first.seed(kSeed);
    second.seed(kSeed);
    QCOMPARE(draws(first, 1000), draws(second, 1000));
}

void RandomSourceTest::sourcesSeededAMomentApartDiffer() {
    ClockRandomSource first, second;
    first.seedFromClock();
    // A moment, as between two starts of the program; far longer than the clock's resolution,
    // far shorter than a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    second.seedFromClock();
    QVERIFY(draws(first, 20) != draws(second, 20));
}

QTEST_APPLESS_MAIN(RandomSourceTest)
#include "tst_randomsource.moc"
