// The first difference between two call lists, with context.
#include "expect_calls.h"

#include <algorithm>
#include <cstddef>
#include <sstream>

namespace {

// Calls shown before and after the first difference.
constexpr std::size_t CONTEXT = 3;

// Prints calls `from` up to but not including `to`, numbered from 1. `to` may lie past the end:
// the loop then stops at the last call, and the closing line gives the list's length.
void show(std::ostringstream& out, const char* label, const std::vector<std::string>& calls,
          std::size_t from, std::size_t to) {
    out << "  " << label << ":\n";
    for (std::size_t i = from; i < to && i < calls.size(); ++i) {
        out << "    " << (i + 1) << ". " << calls[i] << '\n';
    }
    if (to >= calls.size()) {
        out << "    (end, " << calls.size() << " calls)\n";
    }
}

}  // namespace

testing::AssertionResult same_calls(const char* recorded_text, const char* expected_text,
                                    const std::vector<std::string>& recorded,
                                    const std::vector<std::string>& expected) {
    if (recorded == expected) {
        return testing::AssertionSuccess();
    }
    const std::size_t shorter = std::min(recorded.size(), expected.size());
    std::size_t first = 0;
    // If one list is a prefix of the other, this stops at the shorter length, and the message says
    // "no further call" for the list that ran out.
    while (first < shorter && recorded[first] == expected[first]) {
        ++first;
    }
    std::ostringstream out;
    out << recorded_text << " differs from " << expected_text << " at call " << (first + 1)
        << ": expected ";
    out << (first < expected.size() ? expected[first] : "no further call") << ", recorded ";
    out << (first < recorded.size() ? recorded[first] : "no further call") << '\n';
    // The test keeps the unsigned subtraction from wrapping near the start. With `first` 5, `from`
    // is 2 and the end 9, so both lists show calls 3 to 9 around call 6.
    const std::size_t from = first > CONTEXT ? first - CONTEXT : 0;
    show(out, "expected", expected, from, first + CONTEXT + 1);
    show(out, "recorded", recorded, from, first + CONTEXT + 1);
    return testing::AssertionFailure() << out.str();
}
