// Compares a recording with the calls a test expects. On a mismatch it
// names the first call that differs, by its number, with a few calls of
// context on each side, rather than printing both lists whole:
//
//   EXPECT_CALLS(recorded_calls(), expected);
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

testing::AssertionResult same_calls(const char* recorded_text, const char* expected_text,
                                    const std::vector<std::string>& recorded,
                                    const std::vector<std::string>& expected);

#define EXPECT_CALLS(recorded, expected) EXPECT_PRED_FORMAT2(same_calls, recorded, expected)
