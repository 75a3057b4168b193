/*
 * Feeds command texts to the parser one row at a time and compares the outcome with what the row
 * expects. A refused text must yield no value and also fill the error string. An accepted one is
 * flattened into lists of strings, so that command names, argument order and empty arguments are
 * all compared at once.
 */
#include "ProgmanCommand.h"

#include "RowName.h"

#include <gtest/gtest.h>

namespace {

// The name becomes part of the test's name through RowName, so it must be unique and hold only
// letters, digits or underscores. Since an empty list means refusal, a row cannot ask for a
// successful parse that yields no commands.
struct ParseCase {
    const char* name;
    const char* text;
    // Each command as its name followed by its arguments; empty when the text must be refused.
    std::vector<QStringList> expected;
};

class ProgmanCommandTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ProgmanCommandTest, Parses) {
    QString error;
    const auto parsed = ProgmanCommand::Parse(QString::fromUtf8(GetParam().text), error);
    if (GetParam().expected.empty()) {
        EXPECT_FALSE(parsed.has_value());
        EXPECT_FALSE(error.isEmpty());
        return;
    }
    ASSERT_TRUE(parsed.has_value()) << error.toStdString();
    std::vector<QStringList> got;
    for (const ProgmanCommand& command : *parsed) {
        // The name goes first, so [ShowGroup( A ,1 )] becomes ShowGroup, A, 1, with the blanks
        // around unquoted arguments gone.
        got.push_back(QStringList{command.name} + command.arguments);
    }
    EXPECT_EQ(got, GetParam().expected);
}

// Two adjacent commas stand for an empty argument, which must keep its place: NOTEPAD.EXE,, -1
// gives NOTEPAD.EXE, an empty string, then -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgmanCommandTest,
    ::testing::Values(ParseCase{"OneArgument", "[DeleteGroup(QUARN)]", {{"DeleteGroup", "QUARN"}}},
                      ParseCase{"NoArguments", "[ExitProgman]", {{"ExitProgman"}}},
                      ParseCase{"AddItemWithEmptyIndex",
                                "[AddItem(NOTEPAD README.TXT, README, NOTEPAD.EXE,, -1, -1, /q)]",
                                {{"AddItem", "NOTEPAD README.TXT", "README", "NOTEPAD.EXE", "",
                                  "-1", "-1", "/q"}}},
                      ParseCase{"SeveralCommandsWithBlanksBetween",
                                " [CreateGroup(A)] \n[ShowGroup( A ,1 )]",
                                {{"CreateGroup", "A"}, {"ShowGroup", "A", "1"}}},
                      ParseCase{"QuotedArgumentKeepsDelimiters",
                                "[AddItem(\"a, (b) [c]\" , t)]",
                                {{"AddItem", "a, (b) [c]", "t"}}},
                      ParseCase{"QuotedBlanksStay",
                                "[CreateGroup(\" MY APPS \")]",
                                {{"CreateGroup", " MY APPS "}}},
                      ParseCase{"Unterminated", "[CreateGroup(A)", {}},
                      ParseCase{"UnterminatedQuote", "[CreateGroup(\"A)]", {}},
                      ParseCase{"TextOutsideBrackets", "CreateGroup(A)", {}},
                      ParseCase{"BracketInsideUnquotedArgument", "[CreateGroup(A]B)]", {}},
                      ParseCase{"GarbageAfterQuote", "[CreateGroup(\"A\"B)]", {}},
                      ParseCase{"Empty", "  ", {}}, ParseCase{"NoName", "[(A)]", {}}),
    RowName<ParseCase>);

} // namespace
