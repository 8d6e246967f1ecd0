#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

// JSON that keeps every number as it was written: the settings file is
// edited by hand, and a number the program did not change must go back to
// the file digit for digit, even one beyond a double's range.
namespace pimbrel::json_text {

using Value = nlohmann::ordered_json;

// The implicit move is noexcept, as nlohmann's own is; clang-tidy finds a
// throw among the functions that nlohmann's move calls.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct Document
{
    // Numbers beyond a double's range read as plus or minus infinity.
    Value value;
    // The same shape as `value`, with each number's original text in its
    // place and null for every other leaf.
    Value number_texts;
};

// The document, or nothing when `text` is not one JSON value or nests
// deeper than `max_depth`.
std::optional<Document> parse(std::string_view text, int max_depth);

// Appends `value` laid out as nlohmann's dump with `indent` blanks per
// level, starting at nesting `level`; numbers that have a text in
// `number_texts` are written with it. Texts that are not valid UTF-8 get
// U+FFFD in place of the bad bytes.
void write(std::string& out, const Value& value, const Value& number_texts, int indent, int level = 0);

// +1 or -1 when `number`, a decimal number with an optional sign and
// exponent, lies beyond a double's range; 0 otherwise (numbers too small
// read as zero).
int overflow_sign(std::string_view number);

} // namespace pimbrel::json_text
