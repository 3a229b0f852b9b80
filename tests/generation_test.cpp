// Drawing exercises: the order of draws, the rejected factor, the letter table, and
// what a long run of clock-seeded draws covers.
#include "exercise.h"
#include "named_cases.h"
#include "scripted_random.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using ::PrintTo; // the cases print by name (named_cases.h)

// The seven fields, comparable and printable in one go.
auto Fields(const TExercise& e) {
    // The three numbers are one-byte fields, so they are widened to int to compare with plain int
    // literals and to print as numbers in a failure message.
    return std::make_tuple(int(e.Factor), int(e.FirstNumber), int(e.SecondNumber), e.LetterOnFirst, e.IsAddition,
                           e.Sign, e.Letter);
}

// Taken during static initialisation, before any test can draw.
const TExercise ExerciseAtStart = Exercise;

// Reads the copy taken at start-up and not Exercise itself, which a test that ran earlier in the
// same process may have overwritten. The result therefore does not depend on the order of tests.
TEST(CurrentExercise, IsAllZeroBeforeTheFirstDraw) {
    EXPECT_EQ(Fields(ExerciseAtStart), std::make_tuple(0, 0, 0, false, false, '\0', '\0'));
}

TEST(CurrentExercise, HasSevenOneByteFieldsInOrder) {
    // Together with the offsets 0 to 6 below, a total of 7 leaves room for exactly one byte per
    // field and no padding.
    EXPECT_EQ(sizeof(TExercise), 7u);
    EXPECT_EQ(offsetof(TExercise, Factor), 0u);
    EXPECT_EQ(offsetof(TExercise, FirstNumber), 1u);
    EXPECT_EQ(offsetof(TExercise, SecondNumber), 2u);
    EXPECT_EQ(offsetof(TExercise, LetterOnFirst), 3u);
    EXPECT_EQ(offsetof(TExercise, IsAddition), 4u);
    EXPECT_EQ(offsetof(TExercise, Sign), 5u);
    EXPECT_EQ(offsetof(TExercise, Letter), 6u);
}

TEST(NewExercise, WorkedExampleGivesSevenTimesThreeXMinusTwo) {
    // Each pair is the bound asked for and the number given back. Draw 0 makes a factor of 1,
    // which is rejected; 6 makes 7, 2 makes 3 and 1 makes 2. Coin 0 puts the letter on the first
    // number, coin 1 means no addition, and letter 5 is 'x'.
    TScriptedRandom random({{11, 0}, {11, 6}, {11, 2}, {11, 1}, {2, 0}, {2, 1}, {8, 5}});
    NewExercise();
    EXPECT_EQ(Fields(Exercise), Fields(MakeExercise(7, 3, 2, true, '-', 'x')));
    EXPECT_EQ(InstructionText(), "7(3x-2)");
    // An empty queue proves that the code made all the scripted draws, the one for the rejected
    // factor included.
    EXPECT_TRUE(random.Pending.empty());
}

TEST(NewExercise, EveryRejectedFactorUsesUpADraw) {
    // Three factors of 1 are rejected; the first number is the draw after the 4.
    TScriptedRandom random({{11, 0}, {11, 0}, {11, 0}, {11, 4}, {11, 8}, {11, 10}, {2, 1}, {2, 0}, {8, 0}});
    NewExercise();
    EXPECT_EQ(Fields(Exercise), Fields(MakeExercise(5, 9, 11, false, '+', 'a')));
    EXPECT_TRUE(random.Pending.empty());
}

TEST(NewExercise, LetterTableMapsEachDraw) {
    const std::string letters = "abcdtxyz";
    TScriptedRandom random;
    for (unsigned draw = 0; draw < letters.size(); ++draw) {
        // Draw 1 gives factor 2, the smallest one accepted, so no draw is rejected and each round
        // takes exactly these six.
        random.Queue({{11, 1}, {11, 0}, {11, 0}, {2, 0}, {2, 0}, {8, draw}});
        NewExercise();
        EXPECT_EQ(Exercise.Letter, letters[draw]) << "draw " << draw;
    }
}

TEST(NewExercise, OverwritesAllSevenValues) {
    TScriptedRandom random(DrawsFor(MakeExercise(11, 11, 11, true, '+', 'z')));
    NewExercise();
    // Differs from the first exercise in every field, so a value left over from it would show in
    // one of the two checks below.
    random.Queue(DrawsFor(MakeExercise(2, 1, 1, false, '-', 'a')));
    NewExercise();
    EXPECT_EQ(InstructionText(), "2(1-a)");
    EXPECT_FALSE(Exercise.IsAddition);
}

struct TSingleDrawCase {
    // Becomes the last part of the test's name.
    const char* Name;
    unsigned Value;
    unsigned Expected;
};

class DrawNumberTest : public testing::TestWithParam<TSingleDrawCase> {};

TEST_P(DrawNumberTest, IsOneDrawBelowElevenPlusOne) {
    TScriptedRandom random({{11, GetParam().Value}});
    EXPECT_EQ(DrawNumber(), GetParam().Expected);
}

// clang-format off: one case a line
INSTANTIATE_TEST_SUITE_P(Draws, DrawNumberTest,
                         testing::Values(TSingleDrawCase{"lowest", 0, 1}, TSingleDrawCase{"middle", 6, 7},
                                         TSingleDrawCase{"highest", 10, 11}),
                         [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

TEST(DrawCoin, IsTrueExactlyWhenTheDrawGivesZero) {
    // A bound of 2 with the two possible answers covers the whole range of the coin.
    TScriptedRandom random({{2, 0}, {2, 1}});
    EXPECT_TRUE(DrawCoin());
    EXPECT_FALSE(DrawCoin());
}

TEST(RandomSource, RandomizeSeedsTheSourceInUse) {
    TScriptedRandom random;
    Randomize();
    EXPECT_EQ(random.Seeds, 1);
}

TEST(RandomSource, ClockSeededRunCoversEveryValueOfEveryField) {
    UseRandomSource(nullptr);
    Randomize();
    std::set<int> factors, firsts, seconds;
    std::set<char> letters;
    std::set<std::pair<bool, bool>> sidesAndSigns;
    // With even draws, a value that comes up once in eleven is missed by all 20000 rounds with
    // probability (10/11)^20000, which is practically zero, so the test does not fail by chance.
    for (int i = 0; i < 20000; ++i) {
        NewExercise();
        ASSERT_EQ(Exercise.Sign, Exercise.IsAddition ? '+' : '-');
        factors.insert(Exercise.Factor);
        firsts.insert(Exercise.FirstNumber);
        seconds.insert(Exercise.SecondNumber);
        letters.insert(Exercise.Letter);
        sidesAndSigns.insert({Exercise.LetterOnFirst, Exercise.IsAddition});
    }
    // 1 is absent because a factor of 1 is drawn again.
    EXPECT_EQ(factors, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    const std::set<int> oneToEleven{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_EQ(firsts, oneToEleven);
    EXPECT_EQ(seconds, oneToEleven);
    EXPECT_EQ(letters, (std::set<char>{'a', 'b', 'c', 'd', 't', 'x', 'y', 'z'}));
    // Two independent coins give 2 x 2 = 4 pairs. Fewer would mean that one coin follows the
    // other.
    EXPECT_EQ(sidesAndSigns.size(), 4u);
}

// Two runs of the program, started at different times, give the pupil different
// series: the seed comes from the clock, not from a constant.
TEST(RandomSource, ClockSeedsAtDifferentTimesDrawDifferentSeries) {
    UseRandomSource(nullptr);
    auto seriesOfTwenty = [] {
        // Seeds anew on each call, so the two series differ by their seed and not by their place
        // in one long run.
        Randomize();
        std::vector<std::string> series;
        for (int i = 0; i < 20; ++i) {
            NewExercise();
            series.push_back(InstructionText());
        }
        return series;
    };
    const std::vector<std::string> first = seriesOfTwenty();
    // Lets the clock move on between the two seedings; equal readings would give equal seeds and
    // the same twenty exercises.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_NE(seriesOfTwenty(), first);
}

TEST(RandomSource, ClockSourceDrawsStayInRange) {
    UseRandomSource(nullptr);
    Randomize();
    // 2, 8 and 11 are the bounds an exercise uses. 1 is the edge case, where 0 is the one result
    // allowed.
    for (unsigned n : {1u, 2u, 8u, 11u})
        for (int i = 0; i < 1000; ++i)
            ASSERT_LT(Random(n), n);
}

} // namespace
