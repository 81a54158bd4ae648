// The table's verdicts rest on two things: the interval drawn from the runs, and how it is held
// against the target. A fault in either turns noise into a "met" or a "NOT met" that the next run
// takes back.
#include "statistics.h"
#include "verdict.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

struct JudgeCase {
    const char *name;
    Interval interval;
    Verdict expected;
};

class JudgeAtMost : public testing::TestWithParam<JudgeCase>
{
};

TEST_P(JudgeAtMost, HoldsTheWholeIntervalAgainstTheLimit)
{
    EXPECT_EQ(judgeAtMost(GetParam().interval, 1.0), GetParam().expected);
}

// "At or below the peer" is a limit of 1.0: an interval ending on it is met, one starting on it is
// not yet beyond it.
INSTANTIATE_TEST_SUITE_P(Verdicts, JudgeAtMost,
    testing::Values(JudgeCase {"wholly_below", {0.90, 0.97}, Verdict::met},
        JudgeCase {"ending_on_the_limit", {0.95, 1.00}, Verdict::met},
        JudgeCase {"a_point_on_the_limit", {1.00, 1.00}, Verdict::met},
        JudgeCase {"straddling", {0.98, 1.03}, Verdict::undecided},
        JudgeCase {"starting_on_the_limit", {1.00, 1.04}, Verdict::undecided},
        JudgeCase {"wholly_above", {1.01, 1.20}, Verdict::notMet}),
    [](const testing::TestParamInfo<JudgeCase> &info) { return std::string(info.param.name); });

TEST(VerdictText, ReadsAsTheTableSaysIt)
{
    EXPECT_EQ(verdictText(Verdict::met), "met");
    EXPECT_EQ(verdictText(Verdict::notMet), "NOT met");
    EXPECT_EQ(verdictText(Verdict::undecided), "undecided");
}

TEST(BootstrapInterval, IsThePointItselfForRunsThatNeverVary)
{
    const Interval interval = bootstrapInterval({3.0, 3.0, 3.0, 3.0, 3.0}, median);
    EXPECT_DOUBLE_EQ(interval.low, 3.0);
    EXPECT_DOUBLE_EQ(interval.high, 3.0);
}

TEST(BootstrapInterval, SpansTheFigureAndIsTheSameForTheSameRuns)
{
    const std::vector<double> runs {9.1, 10.4, 9.8, 10.9, 9.5, 10.1, 12.0, 9.9, 10.2, 8.7, 10.6};
    const Interval interval = bootstrapInterval(runs, median);
    EXPECT_LT(interval.low, median(runs));
    EXPECT_GT(interval.high, median(runs));
    EXPECT_GE(interval.low, 8.7);
    EXPECT_LE(interval.high, 12.0);
    const Interval again = bootstrapInterval(runs, median);
    EXPECT_EQ(again.low, interval.low);
    EXPECT_EQ(again.high, interval.high);
}

// The machine's load swings from round to round, and both programs of a round feel it alike. Drawn
// by rounds, the ratio keeps what the rounds agree on.
TEST(PairedRatioInterval, KeepsTheRatioThatEveryRoundShows)
{
    const std::vector<double> reference {1.0, 4.0, 2.0, 8.0, 1.5, 6.0, 3.0};
    std::vector<double> game;
    for (const double run : reference)
        game.push_back(run * 0.8);

    const Interval paired = pairedRatioInterval(game, reference, median);
    EXPECT_NEAR(paired.low, 0.8, 1e-12);
    EXPECT_NEAR(paired.high, 0.8, 1e-12);
    EXPECT_EQ(judgeAtMost(paired, 1.0), Verdict::met);
}

TEST(Intervals, RefuseRunsTheyCannotDrawFrom)
{
    EXPECT_THROW(bootstrapInterval({}, median), std::invalid_argument);
    EXPECT_THROW(pairedRatioInterval({}, {}, median), std::invalid_argument);
    EXPECT_THROW(pairedRatioInterval({1.0, 2.0}, {1.0}, median), std::invalid_argument);
}

// The table prints two places and judges what it prints: an interval reaching just past the limit
// must not print as ending on it.
TEST(RoundedOutward, HoldsTheComputedIntervalAndKeepsValuesOnAStep)
{
    const Interval widened = roundedOutward({0.9949, 1.0001}, 2);
    EXPECT_DOUBLE_EQ(widened.low, 0.99);
    EXPECT_DOUBLE_EQ(widened.high, 1.01);
    EXPECT_EQ(judgeAtMost(widened, 1.0), Verdict::undecided);

    const Interval onSteps = roundedOutward({0.29, 1.0}, 2);
    EXPECT_DOUBLE_EQ(onSteps.low, 0.29);
    EXPECT_DOUBLE_EQ(onSteps.high, 1.0);

    const Interval p99 = roundedOutward({1.9684, 2.0003}, 3);
    EXPECT_DOUBLE_EQ(p99.low, 1.968);
    EXPECT_DOUBLE_EQ(p99.high, 2.001);
}

TEST(Percentile, TakesTheNearestRank)
{
    std::vector<double> hundred;
    for (int i = 1; i <= 100; ++i)
        hundred.push_back(i);
    EXPECT_EQ(percentile(hundred, 99), 99.0);
    EXPECT_EQ(percentile(hundred, 2.5), 3.0);
    EXPECT_EQ(percentile(hundred, 97.5), 98.0);
    EXPECT_EQ(percentile({7.0}, 99), 7.0);
}

} // namespace
