#include "game/ClockRandomSource.h"
#include "game/Draws.h"

#include <QtTest>
#include <chrono>
#include <thread>

namespace {

constexpr std::uint64_t kSeed = 20060606;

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
    void everyValueMakesItsShareOfDigitsAndDirections();
    void sameSeedSameSequence();
    void sourcesSeededAMomentApartDiffer();
};

// The source makes each of its 2^24 values, multiples of 2^-24 below one, from as many outputs
// of its engine, and the game makes of a value r the whole parts of 10r and 4r + 1. Worked
// exactly here over every value, so that no rounding anywhere gives one digit or direction more
// than its share: each digit comes from a tenth of the values, to one value, each direction
// from exactly a quarter.
void RandomSourceTest::everyValueMakesItsShareOfDigitsAndDirections() {
    constexpr std::uint64_t kValues = 1u << 24;
    std::vector<bool> made(kValues);
    for (std::uint64_t top = 0; top < kValues; ++top) {
        // The engine's output with these top bits, and the low bits set: the source ignores them.
        const float value =
            ClockRandomSource::valueFrom(static_cast<std::uint32_t>(top << 8 | 0xFF));
        const double steps = static_cast<double>(value) * kValues; // exact: a float has 24 bits
        const auto step = static_cast<std::uint64_t>(steps);
        if (value < 0.0f || steps != static_cast<double>(step) || step >= kValues || made[step])
            QFAIL(qPrintable(
                QStringLiteral("the output %1 makes %2").arg(top << 8 | 0xFF).arg(value)));
        made[step] = true;
        const auto digit = static_cast<int>(10 * step / kValues);
        const auto direction = static_cast<int>(4 * step / kValues) + 1;
        if (digitFrom(value) != digit || directionFrom(value) != direction)
            QFAIL(qPrintable(
                QStringLiteral("%1 makes the digit %2 and the direction %3, not %4 and %5")
                    .arg(value, 0, 'g', 9)
                    .arg(digitFrom(value))
                    .arg(directionFrom(value))
                    .arg(digit)
                    .arg(direction)));
    }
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
